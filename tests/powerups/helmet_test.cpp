// The helmet board in the shipped scene: a crash absorbed (the stumble ends, the way ahead is cleared, a
// small jump after the particle wait, the run goes on), a second crash during that sequence, the board
// running out on the ground and in the air, its custom-set abilities and how each is undone however the
// board ends, the double tap and the helmet button, and the teleporting board's stall kill switch.
#include "powerups/helmet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogues/helmet_themes.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet_manager.h"
#include "powerups/super_shoes.h"
#include "presentation/character_model.h"
#include "presentation/helmet_crash_effect.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"
#include "tests/support/expect_log.h"
#include "track/track.h"
#include "track/tutorial.h"
#include "ui/ingame_screen.h"
#include "ui/ui_screen_controller.h"

namespace {

using game_test::kFrame;
using Ability = Helmet::HelmAbility;
using HelmType = Helmets_HelmType;

// Test double for the long magnet that the jumper and glider boards switch on. `on` remembers the
// last Activate or Deactivate call, and `keep` is what ShouldBeActive answers, so a test decides
// whether the magnet has a reason of its own to stay on.
class FakeLongMagnet : public LongMagnetControl {
  public:
    void Activate() override { on = true; }
    void Deactivate() override { on = false; }
    [[nodiscard]] bool ShouldBeActive() const override { return keep; }
    bool on = false;
    bool keep = false;
};

// Shared set-up for the board tests. `helmet` points into the running game's attachments, so a
// test that calls Boot() again must fetch it again. `gameOvers` counts the game-over events of the
// game made in SetUp; the tests that boot again do not renew that subscription and do not read the
// counter.
class HelmetBoard : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so it has to be checked
        // here before `game` is used.
        if (HasFatalFailure()) return;
        helmet = &game->Attachment().helmet();
        game->OnGameOver.Subscribe([this](GameStats&) { ++gameOvers; });
    }
    void TearDown() override {
        // The fake magnets are locals of the test bodies and are gone by now, even when an
        // assertion left the test early. The pointer is cleared before the game is torn down.
        // `helmet` is still null if SetUp stopped early.
        if (helmet) helmet->longMagnet = nullptr;
        GameFixture::TearDown();
    }
    [[nodiscard]] int Boards() const { return PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet); }
    // Puts the runner on a board as the double tap does and lets its first step run.
    void StartBoard() {
        running->HandleDoubleTap();
        Step();
    }
    // The board's only custom set, of the given ability, for the equipped helmet.
    void GiveBoardAbility(Ability ability) {
        // Replaces the helmet's selection with a single entry, so it has to run before StartBoard.
        // With one custom set there is only index 0 to take, and themes switched on in the profile
        // cannot add a second ability.
        Helmet::HelmetSelection s;
        s.helmType = PlayerInfo::Instance().currentHelmet();
        s.helmetTemplate = helmet->helmetThatMatchHelmType[s.helmType];
        Helmet::CustomSet set;
        set.ability = ability;
        s.customSets.push_back(set);
        // A failure here leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(helmet->Create({s}));
    }

    Helmet* helmet = nullptr;
    int gameOvers = 0;
};

// The real track: a crash clears the obstacles just ahead.
class HelmetBoardOnTrack : public HelmetBoard {
  protected:
    // Set in the constructor because GoogleTest builds the fixture before it calls SetUp, so the
    // flag is in place when the game is set up.
    HelmetBoardOnTrack() { withTrack = true; }
    // Obstacles standing on the track (not parked below it) whose front lies between z0 and z1.
    static int Standing(float z0, float z1) {
        static const char* const kObstacleTags[] = {"HitTrain",    "HitMovingTrain", "JumpTrain",
                                                    "RollBarrier", "JumpBarrier",    "JumpHighBarrier"};
        int n = 0;
        for (Collider* c : Collider::All()) {
            if (!c->gameObject().activeInHierarchy()) continue;
            bool obstacle = false;
            for (const char* tag : kObstacleTags) obstacle = obstacle || c->gameObject().tag == tag;
            const Bounds b = c->bounds();
            // Both limits are exclusive and only the front edge is compared: an obstacle that
            // begins behind z0 is not counted even if it reaches past it. The count is of
            // colliders, not of whole obstacles, which is enough for a comparison with zero.
            if (obstacle && b.max().y > -500.0f && b.min().z > z0 && b.min().z < z1) ++n;
        }
        return n;
    }
};

TEST_F(HelmetBoardOnTrack, ACrashBreaksTheBoardClearsTheWayAndJumpsAfterTheParticleWait) {
    StartRunningSettled();
    ASSERT_TRUE(StepUntil([this] { return character->z > 450.0f; }, 600));
    // Taken before the tap, because the board is paid for when it is put on and not when it
    // breaks.
    const int owned = Boards();
    StartBoard();
    ASSERT_TRUE(helmet->isActive);
    EXPECT_EQ(Boards(), owned - 1);
    CharacterModel* model = character->characterModel;
    ASSERT_NE(model, nullptr);
    ASSERT_NE(helmet->helm(), nullptr) << "no board under the runner";
    EXPECT_TRUE(helmet->helm()->activeInHierarchy());
    EXPECT_EQ(helmet->helm(), model->BoardModel(PlayerInfo::Instance().currentHelmet()));

    // The runner is made to stumble first, so that the check after the hit shows the crash ending
    // a stumble that was really there.
    character->StartStumble();
    game->OnCriticalHit(Character_CriticalHitType::Barrier);
    const float crash = Time::time();
    // These checks come before any step: the hit itself must spare the run and end the stumble.
    // The board's own state is read one step later.
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_FALSE(character->IsStumbling());
    Step();
    EXPECT_FALSE(helmet->isActive);
    EXPECT_TRUE(helmet->isInCooldown);
    EXPECT_EQ(helmet->crashesAbsorbed, 1);
    EXPECT_EQ(helmet->helm(), nullptr);
    ASSERT_NE(character->helmetCrashParticleSystem, nullptr);
    EXPECT_TRUE(character->helmetCrashParticleSystem->gameObject().activeInHierarchy()) << "no pieces flying";

    // The clearing jump comes after the particle wait, and the way ahead is clear then.
    character->SetIsJumping(false);
    ASSERT_TRUE(StepUntil([this] { return character->IsJumping(); }, 120));
    // Time moves in whole steps and the jump is noticed only after the step that starts it, hence
    // a tolerance of two and a half frames.
    EXPECT_NEAR(Time::time() - crash, helmet->WaitForParticlesDelay, 2.5f * kFrame);
    // The expected launch speed is the one for a jump 10 units high. The slack of 8 leaves room
    // for speed already lost by the time the jump is seen.
    EXPECT_NEAR(character->verticalSpeed, character->CalculateJumpVerticalSpeed(10.0f), 8.0f);
    const float z = character->z;
    // The cleared stretch grows with the game speed. At a normalized speed of 1 the check covers z
    // + 1 to z + 245, at 1.2 it covers z + 1 to z + 295. The 5 units taken off keep an obstacle at
    // the very edge from deciding the result.
    EXPECT_EQ(Standing(z + 1.0f, z + 250.0f * game->NormalizedGameSpeed() - 5.0f), 0);
    EXPECT_TRUE(game->IsRunningStateCurrent());
    EXPECT_FALSE(game->isDead);

    // The sequence runs on for the slow-motion distance, then the effect goes.
    ASSERT_TRUE(
        StepUntil([this] { return !character->helmetCrashParticleSystem->gameObject().activeSelf(); }, 240));
    // Two different states: `isActive` went false at the crash, while the attachment stayed active
    // in the collection until the sequence was over.
    EXPECT_FALSE(game->Attachment().IsActive(*helmet));
    EXPECT_TRUE(helmet->isInCooldown) << "the run statistics end the cool-down";
}

// Between the break and the end of the sequence the attachment is still active although the board
// is gone. A hit in that window must not end the run; the same hit after it must.
TEST_F(HelmetBoard, ASecondCrashDuringTheSequenceIsAbsorbedToo) {
    StartRunningSettled();
    StartBoard();
    ASSERT_TRUE(helmet->isActive);
    game->OnCriticalHit(Character_CriticalHitType::Barrier);
    Step(5);
    ASSERT_TRUE(game->Attachment().IsActive(*helmet)) << "the sequence has ended already";
    game->OnCriticalHit(Character_CriticalHitType::Train);
    EXPECT_FALSE(game->isDead);
    // Ten more steps, so that a game over raised late would still be seen.
    Step(10);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_TRUE(game->IsRunningStateCurrent());
    // The counter follows boards broken, not hits survived, so the second hit leaves it at 1.
    EXPECT_EQ(helmet->crashesAbsorbed, 1) << "the board breaks once";
    ASSERT_TRUE(StepUntil([this] { return !game->Attachment().IsActive(*helmet); }, 300));
    EXPECT_FALSE(game->isDead);
    // Without a board (still cooling down) the next crash ends the run.
    game->OnCriticalHit(Character_CriticalHitType::Barrier);
    EXPECT_TRUE(game->isDead);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(HelmetBoard, ABoardRunningOutRaisesRunOnTheGroundAndJumpInTheAir) {
    const struct {
        const char* where;
        bool inAir;
        int runs, jumps;
    } cases[] = {{"on the ground", false, 1, 0}, {"in the air", true, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case gets a fresh boot, which is why `helmet` is fetched again and the handlers are
        // subscribed inside the loop.
        Boot();
        helmet = &game->Attachment().helmet();
        StartRunningSettled();
        int runs = 0, jumps = 0, ends = 0;
        helmet->OnRun.Subscribe([&] { ++runs; });
        helmet->OnJump.Subscribe([&] { ++jumps; });
        helmet->OnEndHelmet.Subscribe([&] { ++ends; });
        StartBoard();
        ASSERT_TRUE(helmet->isActive);
        ASSERT_NE(helmet->Powerup, nullptr);
        if (c.inAir) {
            character->Jump();
            Step(3);
            ASSERT_TRUE(character->IsJumping());
        }
        // Cuts the remaining time to a thousandth of a second, so the board runs out within the
        // next two steps and not after its full duration.
        helmet->Powerup->timeLeft = 0.001f;
        Step(2);
        EXPECT_FALSE(helmet->isActive);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(jumps, c.jumps);
        // Run out by its timer, the board is available again at once.
        EXPECT_FALSE(helmet->isInCooldown);
        EXPECT_TRUE(helmet->isAllowed);
        EXPECT_EQ(helmet->helm(), nullptr);
    }
}

// Needs no game, since SelectCustomSets works on its arguments alone. Set 0 is the board's own,
// `on0` adds set 1 and `on1` adds set 2. A taken set with its own model pushes out set 0: for
// `ownModel` with both themes on, {0, 1, 2} becomes {1, 2}.
TEST(HelmetCustomSets, TheSetsTakenFollowTheSwitchedOnThemes) {
    auto set = [](Ability a, bool useDefault = true) {
        Helmet::CustomSet s;
        s.ability = a;
        s.useDefaultmodel = useDefault;
        return s;
    };
    const std::vector<Helmet::CustomSet> three{set(Ability::None), set(Ability::Jumper),
                                               set(Ability::Vanity)};
    const std::vector<Helmet::CustomSet> ownModel{set(Ability::None), set(Ability::Glider, false),
                                                  set(Ability::Vanity)};
    const std::vector<Helmet::CustomSet> four{set(Ability::None), set(Ability::Jumper), set(Ability::Vanity),
                                              set(Ability::Speed)};
    const std::vector<Helmet::CustomSet> one{set(Ability::Teleport)};
    const struct {
        const char* what;
        const std::vector<Helmet::CustomSet>* sets;
        bool on0, on1;
        std::vector<int> taken;
    } cases[] = {
        {"no theme on: the board's own set", &three, false, false, {0}},
        {"the first theme adds set 1", &three, true, false, {0, 1}},
        {"the second theme adds set 2 alone", &three, false, true, {0, 2}},
        {"both themes", &three, true, true, {0, 1, 2}},
        {"a theme with its own model replaces the board's set", &ownModel, true, false, {1}},
        {"that model rules with the second theme on too", &ownModel, true, true, {1, 2}},
        {"a fourth set never counts", &four, true, true, {0, 1, 2}},
        {"a board with one set ignores themes it lacks", &one, true, true, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Helmet::TakenSets t = Helmet::SelectCustomSets(*c.sets, c.on0, c.on1);
        // Only the first `count` entries of `index` belong to the result, so the comparison stops
        // there.
        EXPECT_EQ(std::vector<int>(t.index.begin(), t.index.begin() + t.count), c.taken);
    }
}

// Runs every pairing of 4 endings and 8 abilities, 32 boots in all. Each pass proves first that
// the ability took effect, since otherwise finding it undone would mean nothing.
TEST_F(HelmetBoard, EachAbilityIsUndoneHoweverTheBoardEnds) {
    enum class Ending { Timer, Crash, LeavingTheRun, AllReset };
    const Ending endings[] = {Ending::Timer, Ending::Crash, Ending::LeavingTheRun, Ending::AllReset};
    const Ability abilities[] = {Ability::Jumper,     Ability::Lowrider, Ability::HighSpeed, Ability::Speed,
                                 Ability::DoubleJump, Ability::Glider,   Ability::Teleport,  Ability::Vanity};
    for (const Ending ending : endings)
        for (const Ability ability : abilities) {
            SCOPED_TRACE(std::string(EnumName(ability)) + " ended by " +
                         (ending == Ending::Timer           ? "its timer"
                          : ending == Ending::Crash         ? "a crash"
                          : ending == Ending::LeavingTheRun ? "leaving the run"
                                                            : "all attachments reset"));
            Boot();
            helmet = &game->Attachment().helmet();
            FakeLongMagnet magnet;
            // Has to follow the boot, which is when `helmet` is fetched anew, and is undone at the
            // end of the pass because `magnet` lives only that long.
            helmet->longMagnet = &magnet;
            // The two minimums differ, 160 and 140, so the checks below can tell which speed is in
            // force.
            game->highSpeedInfo = Game::SpeedInfo{160.0f, 320.0f, 200.0f};
            game->hotrodSpeedInfo = Game::SpeedInfo{140.0f, 280.0f, 200.0f};
            GiveBoardAbility(ability);
            StartRunningSettled();
            StartBoard();
            ASSERT_TRUE(helmet->isActive);
            // Waits out the change of speed. The division is cut to a whole number and the 2 extra
            // steps make up for it: a transition of 1 s with frames of 0.02 s would give 50 + 2 =
            // 52 steps.
            Step(static_cast<int>(game->trasitionTime / kFrame) + 2);
            SuperShoes& shoes = game->Attachment().superShoes();
            switch (ability) {
                case Ability::Jumper:
                    EXPECT_TRUE(character->IsJumpingHigher());
                    EXPECT_TRUE(shoes.isPaused);
                    EXPECT_TRUE(magnet.on);
                    break;
                case Ability::Lowrider:
                    EXPECT_TRUE(character->SqueezeCollider().Value());
                    break;
                case Ability::HighSpeed:
                    EXPECT_FLOAT_EQ(game->currentSpeedInfo.min, 160.0f);
                    break;
                case Ability::Speed:
                    EXPECT_FLOAT_EQ(game->currentSpeedInfo.min, 140.0f);
                    break;
                case Ability::DoubleJump:
                    EXPECT_TRUE(helmet->IsDoubleJump());
                    break;
                case Ability::Glider:
                    EXPECT_TRUE(character->IsGliderhelm());
                    EXPECT_TRUE(magnet.on);
                    break;
                case Ability::Teleport:
                    EXPECT_TRUE(character->IsTelehelm());
                    break;
                // Stands for Vanity, which is checked by the helmet's own flag alone. An ability
                // added to the list above without a case of its own would land here and fail.
                default:
                    EXPECT_TRUE(helmet->IsVanity());
                    break;
            }

            if (ending == Ending::Timer) {
                helmet->Powerup->timeLeft = 0.001f;
                Step(2);
            } else if (ending == Ending::Crash) {
                game->OnCriticalHit(Character_CriticalHitType::Barrier);
                ASSERT_FALSE(game->isDead);
                Step();
            } else if (ending == Ending::LeavingTheRun) {
                game->StartTopMenu();
                Step(2);
            } else {
                game->Attachment().ResetAll();
                Step();
            }
            EXPECT_FALSE(helmet->isActive);
            // The speed needs the transition time again to return to normal before its limits are
            // compared with `game->speed`.
            Step(static_cast<int>(game->trasitionTime / kFrame) + 2);
            // Asks for all eight abilities and not just the one given, so a flag set by mistake
            // shows up too.
            EXPECT_FALSE(helmet->IsJumper() || helmet->IsLowrider() || helmet->IsHighSpeedHelm() ||
                         helmet->IsSpeedHelm() || helmet->IsDoubleJump() || helmet->IsGlider() ||
                         helmet->IsTeleporter() || helmet->IsVanity());
            EXPECT_FALSE(character->IsJumpingHigher());
            EXPECT_FALSE(character->IsGliderhelm());
            EXPECT_FALSE(character->IsTelehelm());
            EXPECT_FALSE(character->SqueezeCollider().Value());
            EXPECT_FALSE(shoes.isPaused);
            EXPECT_FALSE(magnet.on);
            EXPECT_FLOAT_EQ(game->currentSpeedInfo.min, game->speed.min);
            EXPECT_FLOAT_EQ(game->currentSpeedInfo.max, game->speed.max);
            EXPECT_TRUE(character->characterModel->modules().empty());
            // The helmet outlives `magnet`, which is destroyed at the end of this pass.
            helmet->longMagnet = nullptr;
        }
}

TEST_F(HelmetBoard, TheLongMagnetStaysWhenItShouldForItsOwnReason) {
    FakeLongMagnet magnet;
    helmet->longMagnet = &magnet;
    GiveBoardAbility(Ability::Glider);
    StartRunningSettled();
    StartBoard();
    ASSERT_TRUE(magnet.on);
    // Set only once the board is on, so the magnet was started by the board and is kept by the
    // answer given when the board ends. With `keep` false, as in the test above, the same ending
    // switches it off.
    magnet.keep = true;
    helmet->Powerup->timeLeft = 0.001f;
    Step(2);
    EXPECT_TRUE(magnet.on);
}

TEST_F(HelmetBoard, TheEquippedHelmetsSwitchedOnThemesAddTheirAbilities) {
    // The normal helmet's first theme is the jumper; owned and switched on, the board jumps higher.
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.SetCurrentHelmet(HelmType::normal);
    const HelmetThemes::ThemeIdentifier first = HelmetThemes::GetThemeIdentifier(HelmType::normal, 0);
    ASSERT_NE(first, HelmetThemes::ThemeIdentifier::none);
    EXPECT_FALSE(HelmetManager::IsCustomSetEquippedForHelm(HelmType::normal, 0));
    profile.UnlockTheme(HelmType::normal, first);
    profile.helmetUserData().SetThemeActive(HelmType::normal, first, true);
    EXPECT_TRUE(HelmetManager::IsCustomSetEquippedForHelm(HelmType::normal, 0));
    // Slots are judged one by one: switching on the theme of slot 0 leaves slot 1 off.
    EXPECT_FALSE(HelmetManager::IsCustomSetEquippedForHelm(HelmType::normal, 1));
    EXPECT_FALSE(HelmetManager::IsCustomSetEquippedForHelm(HelmType::classic, 0))
        << "a helmet without themes";
    std::vector<Ability> started;
    // Subscribed before the board is put on, because that is when the event is raised.
    helmet->OnSwitchToHelmet.Subscribe([&](GameObject*, const std::vector<Ability>& a) { started = a; });
    StartRunningSettled();
    StartBoard();
    // The abilities arrive in set order: set 0 is the board's own with None, then set 1, added by
    // the first theme, with Jumper.
    EXPECT_EQ(started, (std::vector<Ability>{Ability::None, Ability::Jumper}));
    EXPECT_TRUE(helmet->IsJumper());
    EXPECT_FALSE(character->characterModel->modules().empty()) << "the theme's part is on the board";
}

TEST_F(HelmetBoard, EveryHelmetTypeRidesABoardOfItsOwn) {
    CharacterModel* model = character->characterModel;
    std::vector<const GameObject*> seen;
    for (int t = 0; t < static_cast<int>(HelmType::Count); ++t) {
        const GameObject* board = model->BoardModel(static_cast<HelmType>(t));
        ASSERT_NE(board, nullptr) << EnumName(static_cast<HelmType>(t));
        // Boards are compared by address, so two helmet types sharing one object would fail here.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), board), seen.end());
        seen.push_back(board);
        EXPECT_FALSE(board->activeSelf()) << "no board shows before one is put on";
    }
}

TEST_F(HelmetBoard, TwoBoardsForOneHelmetTypeAreRefused) {
    Helmet::HelmetSelection a;
    a.helmType = HelmType::hopper;
    // Must exist before Create runs, as the error it expects is logged during that call.
    ExpectLogError expect("There are more helmets assigned to the helmet selection");
    EXPECT_FALSE(helmet->Create({a, a}));
}

TEST_F(HelmetBoard, ADoubleTapWhileCoolingDownOrNotAllowedUsesNoBoard) {
    StartRunningSettled();
    StartBoard();
    game->OnCriticalHit(Character_CriticalHitType::Barrier);
    // Waits for the crash sequence to end, so that the refusal below comes from the cool-down and
    // not from an attachment that is still active.
    ASSERT_TRUE(StepUntil([this] { return !game->Attachment().IsActive(*helmet); }, 300));
    ASSERT_TRUE(helmet->isInCooldown);
    const int owned = Boards();
    StartBoard();
    EXPECT_FALSE(helmet->isActive);
    EXPECT_EQ(Boards(), owned);
    // A tutorial zone that forbids boards does the same.
    helmet->ResetAvailability();
    // The cool-down has just been cleared, which leaves the tutorial's ban as the reason for the
    // next refusal.
    Tutorial::OnAllowHelmet(false);
    EXPECT_FALSE(helmet->isAllowed);
    StartBoard();
    EXPECT_FALSE(helmet->isActive);
    EXPECT_EQ(Boards(), owned);
    Tutorial::OnAllowHelmet(true);
    StartBoard();
    EXPECT_TRUE(helmet->isActive);
    // One board fewer than after the crash: the two refused taps cost nothing.
    EXPECT_EQ(Boards(), owned - 1);
}

TEST_F(HelmetBoard, SpaceOnTheKeyboardPutsTheRunnerOnABoard) {
    StartRunningSettled();
    // The key is held across one step so that the frame sees it down, then released so that it
    // does not stay pressed.
    Input::KeyEvent(Key::Space, true);
    Step();
    Input::KeyEvent(Key::Space, false);
    Step();
    EXPECT_TRUE(helmet->isActive);
}

TEST_F(HelmetBoard, TheHelmetButtonWorksOnlyWhileRunningWithABoardOwnedAndNoneOn) {
    UIScreenController* ui = UIScreenController::Instance();
    ASSERT_NE(ui, nullptr);
    // Looks the button up afresh on each press and reports whether it was there, so that a missing
    // button is not mistaken for a refused click.
    auto press = [this] {
        UIButton* button = UIButton::Find("HelmetButton");
        if (button) button->Click();
        Step();
        return button != nullptr;
    };
    PlayerInfo& profile = PlayerInfo::Instance();
    StartRunningSettled();
    profile.SetUpgradeAmount(PropType::helmet, 0);
    ASSERT_TRUE(press()) << "no helmet button on the in-run display";
    EXPECT_FALSE(helmet->isActive) << "none owned";
    profile.SetUpgradeAmount(PropType::helmet, 2);
    game->StartSpringJump(false);
    // The check is made only if the spring jump has already taken the runner out of the running
    // state.
    if (game->GetCharacterState() != static_cast<CharacterState*>(running)) {
        IngameScreen* screen = ui->RunScreenOnTop();
        ASSERT_NE(screen, nullptr);
        // Calls the screen's handler directly, so the refusal is tested even if the button itself
        // cannot be found during the jump.
        screen->ThemeBtnClick();
        EXPECT_FALSE(game->Attachment().IsActive(*helmet)) << "not while in the air";
    }
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    press();
    EXPECT_TRUE(helmet->isActive);
    EXPECT_EQ(profile.GetUpgradeAmount(PropType::helmet), 1);
    press();
    // Two were owned and the first press used one; a second press that took another would leave 0.
    EXPECT_EQ(profile.GetUpgradeAmount(PropType::helmet), 1) << "a board that is on is not put on again";
}

TEST_F(HelmetBoard, ATeleportingBoardStalledIsKilledOnceAndTheBoardTakesIt) {
    GiveBoardAbility(Ability::Teleport);
    StartRunningSettled();
    StartBoard();
    ASSERT_TRUE(character->IsTelehelm());
    // Held in place: no forward progress for more than five frames.
    game->currentSpeedInfo.min = game->currentSpeedInfo.max = 0.0f;
    Step(300);
    // At least once, because the runner stays stalled for the rest of the 300 steps. The exact
    // count that matters is the one board broken.
    EXPECT_GE(character->killSwitchFired, 1);
    EXPECT_EQ(helmet->crashesAbsorbed, 1);
    EXPECT_EQ(gameOvers, 0) << "the board absorbed the stall";
    EXPECT_FALSE(game->isDead);
    // Moving again, the crash sequence ends; then, without a board, the flag alone kills the run, once.
    game->currentSpeedInfo = game->speed;
    ASSERT_TRUE(StepUntil([this] { return !game->Attachment().IsActive(*helmet); }, 600));
    ASSERT_FALSE(character->IsTelehelm());
    game->currentSpeedInfo.min = game->currentSpeedInfo.max = 0.0f;
    // Set by hand, with no board on, to show that the runner's flag is enough for the kill switch
    // to act.
    character->isTelehelm = true;
    Step(300);
    // The stall goes on for 300 steps, yet the run may end only once.
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(game->runsEnded, 1);
    // No board set this flag, so no board's ending would clear it.
    character->isTelehelm = false;
}

}  // namespace
