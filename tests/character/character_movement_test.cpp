// The runner's movement primitives in the shipped scene: jumps, rolls, gravity, lane changes and the
// stuck-while-teleporting kill switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "character/character.h"
#include "character/running.h"
#include "core/game.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "tests/app/game_fixture.h"
#include "track/track.h"

namespace {

using game_test::kFrame;

// A run state that holds the character still: its routine only yields.
class StandStill : public CharacterState {
  public:
    // The endless yield keeps this state from ever finishing, so a character under it stays where
    // it is until the test changes the state again.
    Routine Begin() override {
        for (;;) co_yield nullptr;
    }
};

// One reported stumble, without the vertical part of the hit, which no test here looks at. The
// name is held as a string of its own, so a record stays valid after the callback returns.
struct StumbleRecord {
    Character_StumbleType type;
    Character_StumbleHorizontalHit horizontal;
    std::string collider;
};

class CharacterMovement : public game_test::GameFixture {
  protected:
    void SetUp() override {
        // A fatal assertion in the base set-up returns from that function alone, so the failure
        // has to be checked here before the character is touched.
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        Listen();
    }
    // Boots a fresh game and listens to its character.
    void Reboot() {
        // The records are emptied and the callbacks subscribed after the boot, so a case in a
        // table test sees nothing of the case before it.
        Boot();
        if (HasFatalFailure()) return;
        stumbles.clear();
        trackChanges.clear();
        Listen();
    }
    void Listen() {
        // The callbacks write into the fixture's lists in the order the events arrive. A test that
        // counts events clears the lists once its own preparation is done.
        character->OnStumble.Subscribe([this](Character_StumbleType t, Character_StumbleHorizontalHit h,
                                              Character_StumbleVerticalHit, const std::string& name) {
            stumbles.push_back({t, h, name});
        });
        character->OnChangeTrack.Subscribe(
            [this](Character_OnChangeTrackDirection d) { trackChanges.push_back(d); });
    }

    // A run past the stumble every run starts with, so that a side stumble does not end it.
    void StartRunningPastTheStartStumble() {
        StartRunningSettled();
        // The wait is bounded at 600 frames, so a stumble that never ends fails here instead of
        // hanging the test.
        ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
        Step(5);
    }

    // The swipe goes straight to the running state's handler and acts within the call. Tests can
    // therefore check a jump, a roll or a refused lane change before stepping a frame.
    void Swipe(SwipeDir dir) { running->HandleSwipe(dir); }
    // No lane change running or queued (a change refused at the wall keeps its direction recorded).
    [[nodiscard]] bool LaneChangeIdle() const { return character->scheduler().Empty(); }
    // Frames until the running lane change (and any queued one) has finished.
    int StepUntilLaneChangeEnds(int maxFrames = 120) {
        // A frame is stepped before the first check, so a success returns at least 1 and a timeout
        // returns -1. Callers assert on the result, because a timeout would otherwise pass as a
        // frame count.
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (LaneChangeIdle()) return i;
        }
        return -1;
    }
    [[nodiscard]] float LaneChangeSeconds() const {
        // Distance over speed gives the duration of one lane change at the current speed, so tests
        // read it just before the swipe they measure.
        return running->characterChangeTrackLength / game->currentSpeed;
    }

    // Puts the character in the air above where it runs (an upward move leaves the controller ungrounded).
    void Lift(float height) {
        controller()->Move(Vec3::up * height);
        ASSERT_FALSE(controller()->isGrounded());
    }

    std::vector<StumbleRecord> stumbles;
    std::vector<Character_OnChangeTrackDirection> trackChanges;
};

TEST_F(CharacterMovement, TakeOffSpeedAndJumpLengthFollowFromGravityAndHeight) {
    // The expected numbers below hold for exactly this gravity and height, so a change in the
    // scene's settings stops the test here rather than in the formulas.
    ASSERT_EQ(character->gravity, 200.0f);
    ASSERT_EQ(character->jumpHeight, 20.0f);
    // Take-off speed is sqrt(2 * gravity * height): sqrt(2 * 200 * 20) = sqrt(8000) = 89.4427.
    EXPECT_NEAR(character->CalculateJumpVerticalSpeed(), 89.4427f, 1e-3f);
    // The jump lasts 2 * 89.4427 / 200 = 0.8944 s, and at a speed of 110 that covers 98.387 units.
    // The length grows linearly with the running speed, so 220 gives twice as much.
    EXPECT_NEAR(character->JumpLength(110.0f, 20.0f), 98.387f, 1e-2f);
    EXPECT_NEAR(character->JumpLength(220.0f, 20.0f), 2.0f * 98.387f, 2e-2f);
    // A height passed in takes the place of the character's own: sqrt(2 * 200 * 40) = 126.491.
    EXPECT_NEAR(character->CalculateJumpVerticalSpeed(40.0f), 126.491f, 1e-2f);
}

TEST_F(CharacterMovement, AJumpRisesToItsHeightAndLandsAfterTwiceTheTakeOffOverGravity) {
    StartRunningSettled();
    const float ground = Height();
    int landings = 0;
    character->OnLanding.Subscribe([&](Transform&) { ++landings; });
    Swipe(SwipeDir::Up);
    EXPECT_TRUE(character->IsJumping());
    EXPECT_NEAR(character->verticalSpeed, 89.4427f, 1e-3f);
    float peak = ground;
    int frames = 0;
    // The peak is sampled once per frame until the landing event, and the frame cap ends the loop
    // if that event never comes.
    while (landings == 0 && frames < 200) {
        Step();
        ++frames;
        peak = std::max(peak, Height());
    }
    ASSERT_EQ(landings, 1);
    const float airSeconds = frames * kFrame;
    // Rising and falling take 89.4427 / 200 s each, about 0.894 s together. The landing is noticed
    // in whole frames, hence the tolerance of three.
    EXPECT_NEAR(airSeconds, 2.0f * 89.4427f / 200.0f, 3 * kFrame);
    EXPECT_NEAR(peak - ground, 20.0f, 1.5f);
    EXPECT_NEAR(Height(), ground, 0.1f) << "landed back on the ground";
    EXPECT_FALSE(character->IsJumping());
    EXPECT_TRUE(character->IsGrounded.Value());
}

TEST_F(CharacterMovement, AJumpWhileFallingIsBufferedAndTakenOnLanding) {
    StartRunningSettled();
    Lift(30.0f);
    // A fall at 40 is too fast for a late take-off, so the swipe has to be remembered instead of
    // acted on. Speed and flag are set by hand to get that fall without playing one out.
    character->verticalSpeed = -40.0f;
    character->isFalling = true;
    Swipe(SwipeDir::Up);
    EXPECT_TRUE(character->inAirJump);
    EXPECT_FALSE(character->IsJumping()) << "jumped in mid-air";
    EXPECT_EQ(character->verticalSpeed, -40.0f);

    int frames = 0;
    while (!controller()->isGrounded() && frames < 120) {
        Step();
        ++frames;
        if (!controller()->isGrounded()) {
            // A jump taken too early would show as a positive speed. The check skips the frame
            // that touches the ground, since that frame already carries the new take-off speed.
            EXPECT_LE(character->verticalSpeed, 0.0f) << "rose before landing";
        }
    }
    ASSERT_TRUE(controller()->isGrounded());
    // The landing frame itself takes the buffered jump.
    EXPECT_FALSE(character->inAirJump);
    EXPECT_TRUE(character->IsJumping());
    EXPECT_NEAR(character->verticalSpeed, 89.4427f, 1e-3f);
    Step(3);
    // A few frames later the controller itself has left the ground, so the buffered jump moved the
    // character and did not just set its flag.
    EXPECT_FALSE(controller()->isGrounded());
}

TEST_F(CharacterMovement, JumpFromTheAirDependsOnTheVerticalSpeedAndTheTransitionFromHeight) {
    // Just off an edge (between -30 and 0) the character may still take off; faster falls are buffered,
    // and so is every in-air jump while the camera eases down from a flight.
    const struct {
        // Each row gives the state before the jump and what must come of it. A speed of -29 still
        // takes off and -31 is buffered, while -10 is buffered once the transition flag is set.
        // The last row, still rising at 5, neither jumps nor buffers.
        float verticalSpeed;
        bool transitionFromHeight;
        bool jumpsNow;
        bool buffered;
    } cases[] = {
        {0.0f, false, true, false},   {-10.0f, false, true, false}, {-29.0f, false, true, false},
        {-31.0f, false, false, true}, {-40.0f, false, false, true}, {-10.0f, true, false, true},
        {5.0f, false, false, false},
    };
    StartRunningSettled();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "vertical speed " << c.verticalSpeed << " transition " << c.transitionFromHeight);
        Lift(3.0f);
        // The case before may have left a jump running or buffered, so the flags are cleared
        // before the next speed is set. No frame is stepped inside this loop, so gravity does not
        // alter the speeds under test.
        character->isJumping = false;
        character->isFalling = false;
        character->inAirJump = false;
        character->verticalSpeed = c.verticalSpeed;
        running->transitionFromHeight = c.transitionFromHeight;
        character->Jump();
        EXPECT_EQ(character->IsJumping(), c.jumpsNow);
        EXPECT_EQ(character->inAirJump, c.buffered);
        // A jump replaces the vertical speed with the full take-off speed, whatever the fall was.
        // A buffered or ignored one must leave the speed untouched.
        if (c.jumpsNow)
            EXPECT_NEAR(character->verticalSpeed, 89.4427f, 1e-3f);
        else
            EXPECT_EQ(character->verticalSpeed, c.verticalSpeed);
        running->transitionFromHeight = false;
        // Moving down further than the lift puts the character back on the ground, so the lifts do
        // not add up from case to case.
        controller()->Move(Vec3::down * 10.0f);
    }
}

TEST_F(CharacterMovement, NoJumpInsideAnUnderpass) {
    StartRunningSettled();
    // A trigger volume around the run ahead, tagged as an underpass: the contact step reports it.
    GameObject& underpass = app_->scene()->CreateObject("Underpass");
    underpass.tag = "Underpass";
    // The centre lies 500 ahead and the box is 1100 long, so it reaches from 50 behind the
    // character to 1050 ahead. The character is inside from the start and is still inside after
    // the frames stepped below.
    underpass.transform().SetPosition(character->transform().position() + Vector3(0.0f, 5.0f, 500.0f));
    auto& box = underpass.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vector3(120.0f, 40.0f, 1100.0f);
    Step(2);
    ASSERT_TRUE(character->IsInsideUnderpass());
    Swipe(SwipeDir::Up);
    EXPECT_FALSE(character->IsJumping());
    // The swipe must not be buffered either, or the jump would come later, on a landing.
    EXPECT_FALSE(character->inAirJump);
    Step(10);
    EXPECT_TRUE(controller()->isGrounded());
    // A grounded character may still carry the speed gravity adds in one frame, so the tolerance
    // is that amount and not zero.
    EXPECT_NEAR(character->verticalSpeed, 0.0f, 200.0f * kFrame + 1e-3f);
}

TEST_F(CharacterMovement, ARestartLeavesNoUnderpassBehind) {
    StartRunningSettled();
    // An underpass entered but never left (the run ended inside it).
    GameObject& underpass = app_->scene()->CreateObject("Underpass");
    underpass.tag = "Underpass";
    underpass.transform().SetPosition(Vector3(0.0f, -500.0f, -5000.0f));  // far from everything
    auto& box = underpass.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // The box is far from the track, so the contact is reported by hand. No exit will follow from
    // the physics, which leaves the restart as the thing that has to clear it.
    character->OnCharacterColliderEnter(box);
    ASSERT_TRUE(character->IsInsideUnderpass());

    game->StartTopMenu();
    Step(3);
    StartRunningSettled();
    EXPECT_FALSE(character->IsInsideUnderpass()) << "the new run starts inside the old run's underpass";
    EXPECT_TRUE(character->underpassColliders.empty());
    // An underpass refuses jumps, so a jump that starts shows that the new run is really free of
    // the old contact.
    Swipe(SwipeDir::Up);
    EXPECT_TRUE(character->IsJumping());
}

TEST_F(CharacterMovement, ARollInTheAirSlamsTheCharacterDown) {
    // A roll in the air replaces the rising speed with a downward one. Normally that is the
    // take-off speed negated, and with the transition flag set it is a fixed -250.
    const struct {
        bool transitionFromHeight;
        float expected;
    } cases[] = {{false, -89.4427f}, {true, -250.0f}};
    StartRunningSettled();
    for (const auto& c : cases) {
        Lift(30.0f);
        character->verticalSpeed = 20.0f;  // still rising
        running->transitionFromHeight = c.transitionFromHeight;
        character->Roll();
        running->transitionFromHeight = false;
        EXPECT_NEAR(character->verticalSpeed, c.expected, 1e-3f) << "transition " << c.transitionFromHeight;
        EXPECT_TRUE(character->IsRolling());
        // A roll is ignored while another one runs, so this one has to end before the next case
        // can start its own.
        character->EndRoll();
        controller()->Move(Vec3::down * 40.0f);
    }
}

TEST_F(CharacterMovement, ARollSqueezesTheCollidersUntilTheRollClipEnds) {
    StartRunningSettled();
    CapsuleCollider* trigger = character->characterCollider;
    ASSERT_NE(trigger, nullptr);
    const float controllerHeight = controller()->height;
    const Vector3 controllerCenter = controller()->center;
    const float triggerHeight = trigger->height;
    const Vector3 triggerCenter = trigger->center;
    // Both colliders must be taller than the squeezed height of 4, or the squeeze could not be
    // told from the normal shape.
    ASSERT_GT(controllerHeight, 4.0f);
    ASSERT_GT(triggerHeight, 4.0f);

    Swipe(SwipeDir::Down);
    ASSERT_TRUE(character->IsRolling());
    EXPECT_EQ(controller()->height, 4.0f);
    // With a height of 4 and its centre at 2, the controller's capsule still starts at 0 and keeps
    // its feet on the ground. The depth offset stays as it was.
    EXPECT_EQ(controller()->center, Vector3(0.0f, 2.0f, controllerCenter.z));
    EXPECT_EQ(trigger->height, 4.0f);
    EXPECT_EQ(trigger->center, Vector3(0.0f, 4.0f, triggerCenter.z));
    Swipe(SwipeDir::Down);  // rolling again while rolling changes nothing
    EXPECT_TRUE(character->SqueezeCollider().Value());

    int frames = 0;
    while (character->IsRolling() && frames < 300) {
        Step();
        ++frames;
    }
    ASSERT_FALSE(character->IsRolling()) << "the roll never ended";
    // The roll lasts the roll clip (0.6 s in the scene's clip table).
    EXPECT_NEAR(frames * kFrame, 0.6f, 2 * kFrame);
    // The second swipe during the roll must not leave a squeeze of its own behind, so one ended
    // roll restores the exact sizes saved above.
    EXPECT_FALSE(character->SqueezeCollider().Value());
    EXPECT_EQ(controller()->height, controllerHeight);
    EXPECT_EQ(controller()->center, controllerCenter);
    EXPECT_EQ(trigger->height, triggerHeight);
    EXPECT_EQ(trigger->center, triggerCenter);
    EXPECT_TRUE(controller()->isGrounded());
}

TEST_F(CharacterMovement, TwoQuickLeftSwipesTakeTheQueueToTheFarLane) {
    StartRunningPastTheStartStumble();
    // The test starts from lane 2 because two left changes need two free lanes, 2 to 1 and then 1
    // to 0.
    Swipe(SwipeDir::Right);
    ASSERT_GT(StepUntilLaneChangeEnds(), 0);
    ASSERT_EQ(character->TrackIndex(), 2);
    trackChanges.clear();

    const float seconds = LaneChangeSeconds();
    Swipe(SwipeDir::Left);
    Step();
    Swipe(SwipeDir::Left);
    // The queue holds a direction, -1 for left, and not a lane. The target stays at lane 1 until
    // the running change is done.
    EXPECT_EQ(character->trackMovementNext, -1) << "the second swipe is queued";
    EXPECT_EQ(character->trackIndexTarget, 1) << "the queued change waits for the running one";
    // The added 1 is the frame stepped between the two swipes. A timeout of -1 would make the sum
    // 0, which the next assertion catches.
    int frames = 1 + StepUntilLaneChangeEnds();
    ASSERT_GT(frames, 1);
    EXPECT_EQ(character->TrackIndex(), 0);
    // The comparison is exact because a finished change must end on the lane's own position, with
    // no leftover from the stepping.
    EXPECT_EQ(character->x, Track::GetTrackX(0));
    EXPECT_NEAR(frames * kFrame, 2.0f * seconds, 3 * kFrame) << "two lane changes back to back";
    EXPECT_EQ(trackChanges.size(), 2u);
    EXPECT_TRUE(stumbles.empty());
}

TEST_F(CharacterMovement, TwoQuickLeftSwipesFromTheCentreEndInTheLeftLane) {
    StartRunningPastTheStartStumble();
    ASSERT_EQ(character->TrackIndex(), 1);
    Swipe(SwipeDir::Left);
    // Both swipes come within one frame. The first heads for lane 0, so the queued one asks for a
    // lane left of it that does not exist.
    Swipe(SwipeDir::Left);
    ASSERT_GT(StepUntilLaneChangeEnds(), 0);
    EXPECT_EQ(character->TrackIndex(), 0);
    EXPECT_EQ(character->x, Track::GetTrackX(0));
    // The queued change ran into the wall beside the left lane.
    ASSERT_EQ(stumbles.size(), 1u);
    EXPECT_EQ(stumbles[0].type, Character_StumbleType::Side);
    EXPECT_EQ(stumbles[0].horizontal, Character_StumbleHorizontalHit::Left);
    // A third swipe the same way finds that refused change and is dropped.
    Swipe(SwipeDir::Left);
    Step(30);
    EXPECT_EQ(stumbles.size(), 1u);
    EXPECT_FALSE(game->isDead);
}

TEST_F(CharacterMovement, ANervousDoubleSwipeIntoTheWallCostsOneStumbleNotTheRun) {
    const struct {
        SwipeDir towardsWall, away;
        int lane;
        Character_StumbleHorizontalHit hit;
        int framesBetween;  // between the two swipes into the wall
    } cases[] = {{SwipeDir::Left, SwipeDir::Right, 0, Character_StumbleHorizontalHit::Left, 0},
                 {SwipeDir::Left, SwipeDir::Right, 0, Character_StumbleHorizontalHit::Left, 6},
                 {SwipeDir::Right, SwipeDir::Left, 2, Character_StumbleHorizontalHit::Right, 0},
                 {SwipeDir::Right, SwipeDir::Left, 2, Character_StumbleHorizontalHit::Right, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lane) + " after " + std::to_string(c.framesBetween) + " frames");
        // Every case boots anew, because a stumble left over from the case before would count
        // towards ending this run.
        Reboot();
        StartRunningPastTheStartStumble();
        Swipe(c.towardsWall);
        ASSERT_GT(StepUntilLaneChangeEnds(), 0);
        ASSERT_EQ(character->TrackIndex(), c.lane);
        const float x = character->x;
        stumbles.clear();
        trackChanges.clear();

        Swipe(c.towardsWall);
        // The refusal is reported within the swipe itself, before any frame is stepped.
        ASSERT_EQ(stumbles.size(), 1u);
        EXPECT_EQ(stumbles[0].type, Character_StumbleType::Side);
        EXPECT_EQ(stumbles[0].horizontal, c.hit);
        EXPECT_EQ(stumbles[0].collider, "side");
        // The refused change must not move the target off the track, so it stays on the wall lane.
        EXPECT_EQ(character->trackIndexTarget, c.lane);
        Step(c.framesBetween);
        Swipe(c.towardsWall);
        EXPECT_EQ(stumbles.size(), 1u) << "the second swipe into the wall stumbled again";
        // Two stumbles would end the run 0.2 s later; one leaves it running in its lane.
        Step(30);
        EXPECT_FALSE(game->isDead);
        EXPECT_TRUE(game->IsRunningStateCurrent());
        EXPECT_EQ(character->x, x);
        // A refused change raises no track change event, so listeners hear of real lane changes
        // alone.
        EXPECT_TRUE(trackChanges.empty());
        // Steering away from the wall is an ordinary lane change.
        Swipe(c.away);
        ASSERT_GT(StepUntilLaneChangeEnds(), 0);
        EXPECT_EQ(character->TrackIndex(), 1);
        EXPECT_EQ(trackChanges.size(), 1u);
        EXPECT_EQ(stumbles.size(), 1u);
    }
}

TEST_F(CharacterMovement, AReversalHeadsBackAtOnceForTheRemainingFraction) {
    StartRunningPastTheStartStumble();
    const float seconds = LaneChangeSeconds();
    Swipe(SwipeDir::Left);
    // The position runs from 1 down to 0 during this change. The wait stops on the first frame at
    // or below 0.6, so the value reached is saved for the sums below.
    ASSERT_TRUE(StepUntil([this] { return character->trackIndexPosition <= 0.6f; }, 60));
    const float p0 = character->trackIndexPosition;
    const float x0 = character->x;
    trackChanges.clear();

    Swipe(SwipeDir::Right);
    EXPECT_EQ(trackChanges,
              (std::vector<Character_OnChangeTrackDirection>{Character_OnChangeTrackDirection::Right}));
    EXPECT_EQ(character->trackIndexTarget, 1);
    Step();
    EXPECT_GT(character->trackIndexPosition, p0) << "did not head back at once";
    // The limit is 5 units in a single frame, which a snap to either lane's end would exceed.
    EXPECT_LT(std::abs(character->x - x0), 20.0f * 0.25f) << "the reversal jumped instead of continuing";
    const int frames = 1 + StepUntilLaneChangeEnds();
    // The way back covers just the part already travelled. From a position of 0.6 that is 0.4 of a
    // full lane change, so a reversal that restarted the whole duration would take too long.
    EXPECT_NEAR(frames * kFrame, (1.0f - p0) * seconds, 1.5f * kFrame);
    EXPECT_EQ(character->TrackIndex(), 1);
    EXPECT_EQ(character->x, Track::GetTrackX(1));
    EXPECT_EQ(character->characterRotation, 0.0f);
}

TEST_F(CharacterMovement, TheLaneChangeYawPeaksHalfwayAndEndsAtZero) {
    StartRunningPastTheStartStumble();
    const float seconds = LaneChangeSeconds();
    std::vector<float> yaw;
    std::vector<float> position;
    Swipe(SwipeDir::Right);
    while (!LaneChangeIdle() && yaw.size() < 120) {
        Step();
        yaw.push_back(character->characterRotation);
        position.push_back(character->trackIndexPosition);
        // The model's root carries the yaw, about the vertical axis only.
        const Vector3 facing = character->characterRoot->localRotation * Vec3::forward;
        EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
        // The angle is recovered from the model's forward vector, which ties the reported yaw to
        // the rotation really applied, sign included.
        EXPECT_NEAR(std::atan2(facing.x, facing.z) * Mathf::Rad2Deg, character->characterRotation, 1e-3f);
    }
    ASSERT_GE(yaw.size(), 8u);
    const size_t peak = static_cast<size_t>(std::max_element(yaw.begin(), yaw.end()) - yaw.begin());
    EXPECT_GT(yaw[peak], 44.0f);
    EXPECT_LE(yaw[peak], 45.0f + 1e-4f);
    // The position runs from 1 to 2, so halfway is 1.5. Samples come once per frame, and the
    // nearest one can be off by half a frame's progress: with 20 frames per change that is 0.05 /
    // 2 = 0.025.
    EXPECT_NEAR(position[peak], 1.5f, 0.5f / (seconds / kFrame) + 1e-3f) << "the peak is not halfway";
    EXPECT_EQ(yaw.back(), 0.0f);
    for (float y : yaw) EXPECT_GE(y, 0.0f) << "a right turn yaws right";

    // The way back from lane 2 to the centre mirrors the first change, so the extreme is now a
    // minimum near -45.
    yaw.clear();
    Swipe(SwipeDir::Left);
    while (!LaneChangeIdle() && yaw.size() < 120) {
        Step();
        yaw.push_back(character->characterRotation);
    }
    EXPECT_LT(*std::min_element(yaw.begin(), yaw.end()), -44.0f) << "a left turn yaws left";
}

TEST_F(CharacterMovement, TheKillSwitchEndsARunStuckWhileTeleporting) {
    // The switch needs both a teleport under way and a game that is not paused. The other two rows
    // stall in the same way and must leave the run alone.
    const struct {
        bool teleporting;
        bool paused;
        bool fires;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "teleporting " << c.teleporting << " paused " << c.paused);
        Reboot();
        StartRunningSettled();
        StandStill still;  // not in the scene: only its routine is used
        character->isTelehelm = c.teleporting;
        const int endedBefore = game->runsEnded;
        // The pause is set before the character is stopped, so no stalled frame passes unpaused.
        if (c.paused) game->TriggerPause(true);
        // The running routine stops; the character makes no more progress from the next frame on.
        game->ChangeState(&still);
        int firedAt = -1;
        // Eleven frames leave five after the expected sixth, enough to catch a switch that fires
        // again on each further frame of the stall.
        for (int frame = 1; frame <= 11; ++frame) {
            Step();
            if (firedAt < 0 && character->killSwitchFired > 0) firedAt = frame;
        }
        if (c.fires) {
            EXPECT_EQ(firedAt, 6) << "fires on the sixth frame without progress";
            EXPECT_EQ(character->killSwitchFired, 1) << "fired again within the same stall";
            // The count is compared with its value before the stall, so the test does not depend
            // on how many runs had ended by then.
            EXPECT_EQ(game->runsEnded, endedBefore + 1) << "the run did not end exactly once";
            EXPECT_TRUE(game->isDead);
        } else {
            EXPECT_EQ(character->killSwitchFired, 0);
            EXPECT_EQ(game->runsEnded, endedBefore);
            EXPECT_FALSE(game->isDead);
        }
        if (c.paused) game->TriggerPause(false);
        // The state lives in this loop body, so the game has to let go of it before it is
        // destroyed at the end of the pass.
        game->ChangeState(nullptr);
        game->StartTopMenu();
        Step();
    }
}

}  // namespace
