// The chasing guard in the shipped scene: its distance behind the character, closing in and falling
// back, mimicking jumps, rolls and lane changes after the delay it needs to reach the spot, and the catch.
#include "character/following_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "character/character.h"
#include "core/game.h"
#include "platform/animation.h"
#include "platform/character_controller.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "powerups/spring_jump.h"
#include "progression/tasks_manager.h"
#include "tests/app/game_fixture.h"

namespace {

using game_test::kFrame;

// Runs to its first yield as soon as it is started, then adds one per frame, so a routine left
// alone for 3 frames reads 4 and one stopped before the next frame stays at 1. It never ends by
// itself and writes through the reference, so the caller's counter must outlive the stepping.
Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_yield nullptr;
    }
}

// Looks the guard up in the booted scene and gives the tests their view of it: clips, figures and
// time in whole frames. A test that calls Boot() again must fetch the guard again before using it.
class FollowingGuardTest : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        guard = FollowingGuard::Instance();
        ASSERT_NE(guard, nullptr);
        ASSERT_NE(guard->guardAnimation, nullptr);
    }

    // A clip the animation does not know counts as not playing, so an EXPECT_FALSE on it also
    // passes for a misspelt name.
    [[nodiscard]] bool Playing(const char* clip) const {
        const AnimationState* s = guard->guardAnimation->GetState(clip);
        return s && s->enabled;
    }
    // Reads each figure's own active flag, not its parents', and is true for an empty renderer
    // list.
    [[nodiscard]] bool FiguresShown() const {
        return std::all_of(guard->enemyRenderers.begin(), guard->enemyRenderers.end(),
                           [](MeshRenderer* r) { return r->gameObject().activeSelf(); });
    }
    // Rounds to the nearest frame, because the division can land just under a whole number and a
    // plain cast would then lose a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
    // The smoothstep curve the expected distances and volumes are worked out with: 0 at 0, 1 at 1,
    // and 0.25 * 2 = 0.5 at the halfway point.
    [[nodiscard]] static float Eased(float t) { return t * t * (3.0f - 2.0f * t); }

    FollowingGuard* guard = nullptr;
};

TEST_F(FollowingGuardTest, ARestartPutsTheGuardCloseOrFarBehindTheCharacter) {
    StartRunningSettled();
    const struct {
        bool close;
        float distance;
    } cases[] = {{true, 10.0f}, {false, 50.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.close ? "close" : "far");
        guard->Restart(c.close);
        EXPECT_EQ(guard->closeToCharacter, c.close);
        // Compared exactly and before any frame has passed: a restart sets the distance outright
        // instead of easing to it.
        EXPECT_EQ(guard->distanceToCharacter, c.distance);
        Step();
        // Close behind, the guard is drawn as far back as it takes to keep the runner in sight.
        EXPECT_GE(guard->DrawnDistance(), c.distance);
        EXPECT_NEAR(guard->transform().position().z,
                    character->transform().position().z - guard->DrawnDistance(), 1e-3f);
        if (!c.close) {
            EXPECT_EQ(guard->DrawnDistance(), c.distance);
        }
        EXPECT_TRUE(guard->isShowing);
    }
}

TEST_F(FollowingGuardTest, FollowsTheCharactersLaneWithASmoothedSidewaysMotion) {
    StartRunningSettled();
    EXPECT_NEAR(guard->transform().position().x, character->transform().position().x, 0.05f) << "not behind";
    running->HandleSwipe(SwipeDir::Right);
    Step(2);  // the lane change moves the character from the frame after the swipe
    // Right is towards larger x, so a guard that lags behind the move is still at the smaller x
    // here; one glued to the character would be level with it.
    EXPECT_LT(guard->transform().position().x, character->transform().position().x)
        << "the guard jumped sideways";
    StepSeconds(1.0f);
    EXPECT_NEAR(guard->transform().position().x, character->transform().position().x, 0.05f);
}

TEST_F(FollowingGuardTest, ACatchUpWhileCloseChangesNothing) {
    StartRunningSettled();
    guard->Restart(true);
    // Neither the near distance of 10 nor the far one of 50, so both a snap and an ease would show
    // up as a changed value.
    guard->distanceToCharacter = 13.0f;
    int frames = 0;
    guard->StartCoroutine(CountFrames(frames));
    const float volume = guard->proximityLoopVolume;
    const bool loop = guard->proximityLoopPlaying;
    guard->CatchUp();
    Step(3);
    EXPECT_EQ(frames, 4) << "the guard's routines were stopped";
    EXPECT_EQ(guard->distanceToCharacter, 13.0f);
    EXPECT_FALSE(Playing("Guard_CatchUp"));
    EXPECT_EQ(guard->proximityLoopPlaying, loop);
    EXPECT_EQ(guard->proximityLoopVolume, volume);
}

TEST_F(FollowingGuardTest, ACatchUpFromFarEasesInWithTheProximityLoop) {
    StartRunningSettled();
    guard->Restart(false);
    // Hidden by hand after the restart, so that the checks below prove the catch-up itself brings
    // the figures back.
    guard->ShowEnemies(false);
    int frames = 0;
    guard->StartCoroutine(CountFrames(frames));
    guard->CatchUp();
    EXPECT_TRUE(guard->closeToCharacter);
    EXPECT_TRUE(guard->isShowing);
    EXPECT_TRUE(FiguresShown());
    EXPECT_TRUE(Playing("Guard_CatchUp"));
    EXPECT_TRUE(guard->proximityLoopPlaying);
    Step(21);  // halfway through the 0.7 s
    // The single count comes from the start of the routine; it was stopped before any frame could
    // resume it.
    EXPECT_EQ(frames, 1) << "the catch-up did not stop the guard's routines";
    // Halfway the ease gives 50 - 40 * 0.5 = 30, and the volume below 0.9 * 0.5 = 0.45. The
    // tolerances leave room for a frame counted either way.
    EXPECT_NEAR(guard->distanceToCharacter, 50.0f + (10.0f - 50.0f) * Eased(0.5f), 0.5f);
    EXPECT_NEAR(guard->proximityLoopVolume, 0.9f * Eased(0.5f), 0.02f);
    // 43 frames in all, one more than the 42 that 0.7 s takes, so the ease has ended and must sit
    // exactly on its target.
    Step(22);
    EXPECT_EQ(guard->distanceToCharacter, 10.0f);
    EXPECT_NEAR(guard->proximityLoopVolume, 0.9f, 1e-5f);
}

TEST_F(FollowingGuardTest, AFallBackEasesOutAndHidesTheGuardUnlessTheRunIsOver) {
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        Boot();
        if (HasFatalFailure()) return;
        guard = FollowingGuard::Instance();
        StartRunningSettled();
        guard->Restart(true);
        // Switched on by hand, since a restart close behind is not relied on to start the loop;
        // its going off later marks the end of the fade.
        guard->proximityLoopPlaying = true;
        // Only the flag is set, without a real death, so the fall back is the same in both cases
        // and just its ending differs.
        game->isDead = dead;
        guard->ResetCatchUp();  // 1.5 s
        EXPECT_FALSE(guard->closeToCharacter);
        StepSeconds(0.75f);
        EXPECT_NEAR(guard->distanceToCharacter, 10.0f + 40.0f * Eased(0.5f), 0.5f);
        // 1.55 s in total, just past the 1.5 s of the distance ease but well short of the 3 s
        // fade. The next step brings it to 3.15 s, past both.
        StepSeconds(0.8f);
        EXPECT_EQ(guard->distanceToCharacter, 50.0f);
        EXPECT_TRUE(guard->proximityLoopPlaying) << "the loop fades out over twice the time";
        StepSeconds(1.6f);
        EXPECT_FALSE(guard->proximityLoopPlaying);
        EXPECT_EQ(guard->isShowing, dead);
        EXPECT_EQ(FiguresShown(), dead);
        game->isDead = false;
    }
}

TEST_F(FollowingGuardTest, AFallBackWhileFarEndsAtOnce) {
    StartRunningSettled();
    guard->Restart(false);
    // A value between near and far: a fall back that ran anyway would have carried it to 50 and
    // hidden the guard within the 3.5 s below.
    guard->distanceToCharacter = 30.0f;
    guard->ResetCatchUp();
    StepSeconds(3.5f);
    EXPECT_EQ(guard->distanceToCharacter, 30.0f);
    EXPECT_TRUE(guard->isShowing);
}

TEST_F(FollowingGuardTest, MimicsJumpsAndRollsAfterTheTimeToReachTheSpot) {
    const struct {
        const char* what;
        bool close;
        bool roll;
        // Negative for the roll, which throws the guard downwards at the full take-off speed.
        float speedFactor;  // of the character's take-off speed
        bool reported;
    } cases[] = {
        {"jump from close", true, false, 0.7f, true},
        {"jump from far", false, false, 0.7f, false},
        {"roll from close", true, true, -1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        if (HasFatalFailure()) return;
        guard = FollowingGuard::Instance();
        StartRunningSettled();
        Step(30);
        guard->Restart(c.close);
        Step(30);
        TasksManager::Instance().SetRecording(true);
        // Zero marks "nothing mimicked yet": the loop below waits for the first frame that changes
        // it, so any leftover speed would end the wait at once.
        guard->verticalSpeed = 0.0f;
        game->currentSpeed = 110.0f;
        // The time to cover the gap at the current speed. From close it is 10 / 110 = 0.091 s, or
        // 5.45 frames, so the move comes on frame 6; from far 50 / 110 = 0.455 s, or 27.3 frames,
        // so on frame 28.
        const float delay = guard->distanceToCharacter / 110.0f;
        if (c.roll)
            character->OnRoll();
        else
            character->OnJump();
        const auto& reports = TasksManager::Instance().reports();
        const bool reported = std::any_of(reports.begin(), reports.end(), [](const TasksManager::Report& r) {
            return r.target == TaskTarget::GuardJump;
        });
        // Checked before any step: the report is made when the character jumps, not when the guard
        // follows.
        EXPECT_EQ(reported, c.reported);
        int frames = 0;
        // The cap keeps a guard that never moves from hanging the test; it then reads 2 s and
        // fails the upper bound below.
        while (guard->verticalSpeed == 0.0f && frames < 120) {
            Step();
            ++frames;
        }
        const float seconds = frames * kFrame;
        EXPECT_GE(seconds, delay - 1e-4f);
        EXPECT_LT(seconds, delay + kFrame);
        EXPECT_NEAR(guard->verticalSpeed, c.speedFactor * character->CalculateJumpVerticalSpeed(), 1e-2f);
        if (!c.roll) {
            EXPECT_TRUE(Playing("Guard_Jump"));
        }
    }
}

TEST_F(FollowingGuardTest, ALaneChangePlaysADodgeClipOnlyOnTheGround) {
    const struct {
        const char* what;
        bool inAir;
        Character_OnChangeTrackDirection direction;
        const char* clip;
    } cases[] = {
        {"left on the ground", false, Character_OnChangeTrackDirection::Left, "Guard_DodgeLeft"},
        {"right on the ground", false, Character_OnChangeTrackDirection::Right, "Guard_DodgeRight"},
        {"left in the air", true, Character_OnChangeTrackDirection::Left, "Guard_DodgeLeft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, so a dodge clip enabled by an earlier one cannot be
        // mistaken for this one's.
        Boot();
        if (HasFatalFailure()) return;
        guard = FollowingGuard::Instance();
        StartRunningSettled();
        if (c.inAir) {
            // Lifts the controller clear of the ground without a jump, which would bring in the
            // guard's own jump clip and delay.
            controller()->Move(Vec3::up * 30.0f);
            ASSERT_FALSE(controller()->isGrounded());
        }
        character->OnChangeTrack(c.direction);
        EXPECT_EQ(Playing(c.clip), !c.inAir);
        if (!c.inAir) {
            EXPECT_FLOAT_EQ(guard->guardAnimation->GetState(c.clip)->speed, game->NormalizedGameSpeed());
        }
    }
}

TEST_F(FollowingGuardTest, TheCatchDoesNothingDuringASpringJump) {
    StartRunningSettled();
    int catches = 0;
    guard->OnCatchPlayer.Subscribe([&](const std::string&, float, float) { ++catches; });
    ASSERT_NE(game->springJump, nullptr);
    game->characterState = game->springJump;
    guard->CatchPlayer(character->z);
    EXPECT_FALSE(guard->caught);
    EXPECT_EQ(catches, 0);
    // The same call in the running state must go through, which shows that the spring jump alone
    // held it back.
    game->characterState = running;
    guard->CatchPlayer(character->z);
    EXPECT_TRUE(guard->caught);
    EXPECT_EQ(catches, 1);
}

TEST_F(FollowingGuardTest, TheCatchVariantIsTheDebugChoiceWhenValidElseRandom) {
    StartRunningSettled();
    // The cases below count on exactly two variants after the push: 0 and 1 are valid choices,
    // while -1 and 2 lie just outside on either side.
    ASSERT_EQ(guard->caughtLeft.size(), 1u);
    FollowingGuard::CatchAnimationSet second;
    second.avatar = "caught2";
    second.guard = "Guard_Catch";
    second.catchAvatarAnimationPlayOffset = 20.0f;
    second.waitTimeBeforeScreen = 2.0f;
    guard->caughtLeft.push_back(second);
    std::set<std::string> avatars;
    float lastTime = 0.0f, lastWait = 0.0f;
    guard->OnCatchPlayer.Subscribe([&](const std::string& avatar, float t, float wait) {
        avatars.insert(avatar);
        lastTime = t;
        lastWait = wait;
    });
    const struct {
        int debug;
        std::set<std::string> seen;
    } cases[] = {
        {1, {"caught2"}}, {0, {"caught1"}}, {-1, {"caught1", "caught2"}}, {2, {"caught1", "caught2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debug);
        guard->debugCatchAnimationToPlay = c.debug;
        avatars.clear();
        // Enough draws for a random choice to show both variants: with even odds, 40 draws miss
        // one of them about twice in 2^40 tries.
        for (int i = 0; i < 40; ++i) guard->CatchPlayer(character->z);
        EXPECT_EQ(avatars, c.seen);
    }
    guard->debugCatchAnimationToPlay = 1;
    guard->CatchPlayer(character->z);
    // 20 frames / 25 = 0.8 s. The wait is passed on in seconds as it stands.
    EXPECT_FLOAT_EQ(lastTime, 20.0f / 25.0f) << "the play offset is in frames at 25 per second";
    EXPECT_FLOAT_EQ(lastWait, 2.0f);
}

TEST_F(FollowingGuardTest, EmptyClipListsPlayNothingAndAreReportedOnce) {
    StartRunningSettled();
    guard->defaultAnimations = FollowingGuard::DefaultAnimations{};
    // Stops whatever the start of the run left playing, so that a clip found enabled at the end
    // must have been started below.
    guard->guardAnimation->Stop();
    LogCapture log;
    guard->Restart(false);
    guard->CatchUp();
    character->OnChangeTrack(Character_OnChangeTrackDirection::Left);
    character->OnChangeTrack(Character_OnChangeTrackDirection::Right);
    character->OnRollGuard();
    character->OnJump();
    // Long enough for the 0.7 s catch-up to finish with no clip to play.
    StepSeconds(0.8f);
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("FollowingGuard") != std::string::npos) ++warnings;
    // Several different lists were asked for a clip, yet the warning comes once for them all, not
    // once per list.
    EXPECT_EQ(warnings, 1);
    for (const char* clip :
         {"Guard_CatchUp", "Guard_DodgeLeft", "Guard_DodgeRight", "Guard_Roll", "Guard_Jump", "Guard_Intro"})
        EXPECT_FALSE(Playing(clip)) << clip;
    EXPECT_EQ(guard->distanceToCharacter, 10.0f) << "the catch-up itself still ran";
}

// Whether the straight line from a to b passes through the box [lo, hi] (slab test).
bool SegmentHitsBox(const Vector3& a, const Vector3& b, const Vector3& lo, const Vector3& hi) {
    // The part of the line, as fractions of its length, that lies inside every slab so far. For a
    // line from 0 to 10 on one axis, a box from 4 to 6 narrows it to 0.4..0.6, while a box from 12
    // to 14 gives a start of 1.2, past the end at 1, and so a miss.
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = b[i] - a[i];
        // Parallel to this pair of faces, where the division below would blow up: the line is
        // either outside them for its whole length or not limited by them.
        if (std::abs(d) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - a[i]) / d, tb = (hi[i] - a[i]) / d;
        // On a line running towards smaller values the far face is met first, so the two are put
        // in order of entry and exit.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // Equal values pass, so a line that only grazes the box counts as hitting it.
        if (t0 > t1) return false;
    }
    return true;
}

// Adds a line-of-sight check from the camera to the runner, to be made on every frame of a scene
// instead of only at its end.
class GuardFraming : public FollowingGuardTest {
  protected:
    // The points of the runner the player must see: its feet, its middle and its head.
    [[nodiscard]] bool RunnerHidden(std::string& why) const {
        if (!guard->isShowing) return false;
        const Vector3 eye = camera->transform().position();
        const Vector3 feet = character->transform().position();
        for (float up : {0.5f, 4.0f, 8.0f}) {
            const Vector3 point = feet + Vector3(0.0f, up, 0.0f);
            for (MeshRenderer* r : guard->enemyRenderers) {
                // Takes the parents into account too, since a figure under an inactive parent is
                // not drawn.
                if (!r->gameObject().activeInHierarchy()) continue;
                // Starts inside out, so the first corner sets both bounds.
                Vector3 lo(1e9f), hi(-1e9f);
                const Vector3 half = r->size * 0.5f;
                // The three bits of k choose the side on x, y and z, which gives all eight
                // corners: k = 5 is +x, -y, +z.
                for (int k = 0; k < 8; ++k) {
                    const Vector3 local =
                        r->offset + Vector3((k & 1) ? half.x : -half.x, (k & 2) ? half.y : -half.y,
                                            (k & 4) ? half.z : -half.z);
                    // The corners are turned into world space before the bounds are taken. For a
                    // turned figure the upright box is larger than the figure itself, so the check
                    // errs towards calling the runner hidden.
                    const Vector3 w = r->transform().TransformPoint(local);
                    lo = glm::min(lo, w);
                    hi = glm::max(hi, w);
                }
                if (SegmentHitsBox(eye, point, lo, hi)) {
                    why = r->gameObject().name + " covers the runner " + std::to_string(up) + " up, guard " +
                          std::to_string(feet.z - guard->transform().position().z) + " behind";
                    return true;
                }
            }
        }
        return false;
    }
    // Steps the frames, failing on the first one where the guard stands in front of the runner.
    void ExpectRunnerInSight(int frames, const char* phase) {
        // Looks before it steps, so frame 0 is the state the caller left, and the state after the
        // last step is only seen by the next call.
        for (int i = 0; i < frames; ++i) {
            std::string why;
            if (RunnerHidden(why)) {
                ADD_FAILURE() << phase << ", frame " << i << ": " << why;
                return;
            }
            Step();
        }
    }
};

TEST_F(GuardFraming, TheRunnerStaysInSightInTheMenuAtTheStartAndThroughRollsAndJumps) {
    ExpectRunnerInSight(30, "the menu");
    EXPECT_FALSE(guard->isShowing) << "the menu is the runner's alone";
    game->StartNewRun(false);
    Step();
    EXPECT_TRUE(guard->isShowing) << "the guard comes on with the intro";
    EXPECT_TRUE(guard->closeToCharacter);
    ExpectRunnerInSight(150, "the start of the run");
    ASSERT_TRUE(game->IsRunningStateCurrent());
    ASSERT_TRUE(character->IsStumbling()) << "the run starts with the guard close behind";
    running->HandleSwipe(SwipeDir::Down);
    ExpectRunnerInSight(40, "a roll");
    running->HandleSwipe(SwipeDir::Up);
    ExpectRunnerInSight(60, "a jump");
    running->HandleSwipe(SwipeDir::Left);
    ExpectRunnerInSight(30, "a lane change");
    // The guard chases at its own distance: its jumps come as late as ever, only its figure stands back.
    EXPECT_EQ(guard->distanceToCharacter, guard->distanceToCharacterMin);
    game->StartTopMenu();
    ExpectRunnerInSight(30, "back in the menu");
    EXPECT_FALSE(guard->isShowing);
}

TEST_F(GuardFraming, TheRunnerStaysInSightThroughJumpsRollsAndStumblesInQuickSuccession) {
    // The guard mimics each move late: the runner may be down again while the guard is still in the air,
    // or the guard may close in on a stumble while the runner jumps.
    const struct {
        const char* name;
        // None stands for a pause: no swipe is made, but its 24 frames still pass.
        std::vector<SwipeDir> swipes;
        bool stumble;
    } cases[] = {
        {"jump after jump",
         {SwipeDir::Up, SwipeDir::None, SwipeDir::Up, SwipeDir::None, SwipeDir::Up},
         false},
        {"roll out of a jump",
         {SwipeDir::Up, SwipeDir::Down, SwipeDir::None, SwipeDir::Up, SwipeDir::Down},
         false},
        {"jumps while the guard closes in",
         {SwipeDir::Up, SwipeDir::None, SwipeDir::Up, SwipeDir::Left},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRunningSettled();
        // The stumble case has to start far away, because a catch-up while already close changes
        // nothing.
        guard->Restart(!c.stumble);
        if (c.stumble) guard->CatchUp();
        for (SwipeDir dir : c.swipes) {
            if (dir != SwipeDir::None) running->HandleSwipe(dir);
            ExpectRunnerInSight(24, c.name);
        }
        // Another 1.5 s for the guard's late copies of the last moves to play out.
        ExpectRunnerInSight(90, c.name);
    }
}

TEST_F(GuardFraming, ACameraTooLowToSeeOverTheGuardLeavesItBehindTheCamera) {
    StartRunningSettled();
    guard->Restart(true);
    Step();
    const float usual = guard->DrawnDistance();
    EXPECT_GT(usual, guard->distanceToCharacterMin) << "the usual camera would look into the guard's back";
    const float behind = character->transform().position().z - camera->position.z;
    camera->position.y = guard->figureTop() * 0.8f;  // a tunnel's dip
    // Read without a step in between: the drawn distance follows the camera's present height at
    // once.
    EXPECT_GT(guard->DrawnDistance(), behind)
        << "the guard stayed in front of a camera it hides the runner from";
    // The camera is still low here, so the plain far distance shows that the extra room is for a
    // close guard only.
    guard->Restart(false);
    EXPECT_EQ(guard->DrawnDistance(), guard->distanceToCharacterMax) << "far away it needs no room";
}

TEST_F(FollowingGuardTest, EveryRunStartsWithTheGuardsIntro) {
    // The second run starts after a return to the top menu, so an intro that played only once per
    // scene would fail here.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        game->StartNewRun(false);
        Step();
        EXPECT_TRUE(Playing("Guard_Intro"));
        const AnimationState* intro = guard->guardAnimation->GetState("Guard_Intro");
        ASSERT_NE(intro, nullptr);
        StepSeconds(intro->length + 0.3f);
        EXPECT_TRUE(Playing("Guard_Run")) << "the run clip follows the intro";
        game->StartTopMenu();
        Step(2);
    }
}

}  // namespace
