// The screen controller's stack and queue rules and the back key, on the shipped templates of the game.
#include "ui/ui_screen_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "profile/player_info.h"
#include "progression/reward_manager.h"
#include "tests/app/game_fixture.h"
#include "tests/support/expect_log.h"
#include "ui/ui_base_screen.h"

namespace {

// Drives the booted game's UIScreenController and compares the screen stack, the popup queue, what
// is on display and the profile with what each rule asks for. SetUp waits for FrontUI to be on
// top, so every test starts from the main screen and reaches the controller through the shared ui
// pointer. Stack and queue calls take effect at once and are checked straight away, while key
// presses, state changes of the run and the rising text need frames to be stepped first. Within a
// test the steps build on each other, so their order matters.
class ScreenController : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        // The wait is bounded, so a boot that does not reach FrontUI fails here, and the fatal
        // failure keeps the test body from running on a wrong start screen.
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
    }
    // A screen counts as shown when the cache holds it, it is active itself and its game object is
    // active in the hierarchy. A screen missing from the cache reads as not shown, so a test can
    // ask about one that was never opened.
    [[nodiscard]] bool Shown(const char* name) const {
        const UIBaseScreen* s = ui->GetScreenFromCache(name);
        return s && s->isActive() && s->gameObject().activeInHierarchy();
    }
    // Press and release each get a frame of their own, so the press is seen while the key is down
    // and the next call starts from a released key.
    void BackKey() {
        Input::KeyEvent(Key::Escape, true);
        Step();
        Input::KeyEvent(Key::Escape, false);
        Step();
    }
    UIScreenController* ui = nullptr;
};

TEST_F(ScreenController, ScreenStackRules) {
    enum Op { Push, Switch, Back };
    struct Step_ {
        Op op;
        // Not read for Back, which takes no screen name.
        const char* name;
    };
    const struct {
        const char* what;
        std::vector<Step_> steps;
        std::vector<std::string> stack;
        // The line the case has to log, or null where the log is not checked.
        const char* logged;
    } cases[] = {
        {"pushing stacks",
         {{Push, "CharacterScreen"}, {Push, "TopRunUI"}},
         {"FrontUI", "CharacterScreen", "TopRunUI"},
         nullptr},
        {"a screen deeper in the stack drops those above",
         {{Push, "CharacterScreen"}, {Push, "TopRunUI"}, {Push, "CharacterScreen"}},
         {"FrontUI", "CharacterScreen"},
         nullptr},
        {"the top screen only shows again",
         {{Push, "CharacterScreen"}, {Push, "CharacterScreen"}},
         {"FrontUI", "CharacterScreen"},
         nullptr},
        {"switching replaces the top",
         {{Push, "CharacterScreen"}, {Switch, "TopRunUI"}},
         {"FrontUI", "TopRunUI"},
         nullptr},
        {"back goes down one", {{Push, "CharacterScreen"}, {Back, ""}}, {"FrontUI"}, nullptr},
        {"back from the only screen",
         {{Back, ""}},
         {"FrontUI"},
         "Tried to remove the only screen in the stack. You dun goofed."},
        {"a name without a template",
         {{Push, "NoSuchScreen"}},
         {"FrontUI"},
         "no template for the screen or popup 'NoSuchScreen'"},
        {"pause without a run", {{Push, "PauseUI"}}, {"FrontUI"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // FrontUI sits at the bottom of the stack, so pushing it drops everything above and each
        // case starts from a stack of one. After the first case, for instance, FrontUI,
        // CharacterScreen, TopRunUI becomes FrontUI again.
        ui->PushScreen("FrontUI");
        ASSERT_EQ(ui->screenStack(), std::vector<std::string>{"FrontUI"});
        // One capture per case, begun after the reset, so a line logged by an earlier case cannot
        // satisfy this one.
        LogCapture log;
        // Some of the logged lines are warnings; the test checks each is there.
        std::optional<ExpectLogError> logged;
        // MayNotCome leaves it to the Contains check below to demand the line. The optional stays
        // empty for cases without a message and ends with its case.
        if (c.logged) logged.emplace(c.logged, ExpectLogError::Need::MayNotCome);
        for (const Step_& s : c.steps) {
            if (s.op == Push) ui->PushScreen(s.name);
            if (s.op == Switch) ui->SwitchScreen(s.name);
            if (s.op == Back) ui->BackToPrevious();
        }
        // For the switching case the stack goes from FrontUI, CharacterScreen to FrontUI,
        // TopRunUI: its length stays at two and only the last entry changes.
        EXPECT_EQ(ui->screenStack(), c.stack);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // Only the top screen is on display.
        for (const std::string& name : c.stack)
            EXPECT_EQ(Shown(name.c_str()), name == c.stack.back()) << name;
    }
}

TEST_F(ScreenController, PopupQueueRules) {
    // Stays at 0 through all the closings up to the first emptying of the queue, and reaches 1
    // only after the second.
    int lastClosed = 0;
    ui->OnLastPopupClosed.Subscribe([&] { ++lastClosed; });
    // Queued popups wait their turn in order.
    ui->QueuePopup("SettingsPopup");
    ui->QueuePopup("Task_Popup");
    ui->QueuePopup("Task_popup");  // the other spelling reaches the same template
    EXPECT_EQ(ui->GetCurrentPopupName(), "SettingsPopup");
    EXPECT_TRUE(Shown("SettingsPopup"));
    // Only the front of the queue is on display; the others wait hidden.
    EXPECT_FALSE(Shown("Task_Popup"));
    // Goes in at the second place, ahead of the two popups that were already waiting.
    ui->QueuePopupRightAfterCurrentActivePopup("RatingPopup");
    EXPECT_EQ(ui->popupQueue(),
              (std::vector<std::string>{"SettingsPopup", "RatingPopup", "Task_Popup", "Task_popup"}));
    // Closing takes the front entry off and displays the next one without a further call.
    ui->ClosePopup();
    EXPECT_EQ(ui->GetCurrentPopupName(), "RatingPopup");
    EXPECT_FALSE(Shown("SettingsPopup"));
    EXPECT_TRUE(Shown("RatingPopup"));
    // A popup pushed over another keeps it displayed, draws above it and gives focus back on close.
    ui->PushPopup("HelmetPopup");
    // Both are fetched while both are displayed, so that their panel depths can be compared.
    UIBaseScreen* pushed = ui->GetScreenFromCache("HelmetPopup");
    UIBaseScreen* covered = ui->GetScreenFromCache("RatingPopup");
    EXPECT_EQ(ui->GetCurrentPopupName(), "HelmetPopup");
    EXPECT_TRUE(Shown("RatingPopup"));
    // The covered popup's name is kept in parentScreen for as long as the pushed one is open, and
    // is emptied again on close.
    EXPECT_EQ(pushed->parentScreen, "RatingPopup");
    // The lowest panel of the new popup has to lie above the highest of the covered one, otherwise
    // panels of the two would interleave.
    EXPECT_GT(pushed->MinActivePanelDepth(), covered->MaxPanelDepth());
    ui->ClosePopup();
    EXPECT_EQ(ui->GetCurrentPopupName(), "RatingPopup");
    EXPECT_TRUE(pushed->parentScreen.empty());
    // A name without a template is dropped with an error; what is displayed stays.
    {
        LogCapture log;
        ExpectLogError expect("no template for the screen or popup 'NoSuchPopup'");
        ui->PushPopup("NoSuchPopup");
        EXPECT_TRUE(log.Contains("no template for the screen or popup 'NoSuchPopup'"));
        EXPECT_EQ(ui->GetCurrentPopupName(), "RatingPopup");
    }
    // The celebration goes in front of another popup, and not twice. It has a box to show (with nothing
    // to show it closes itself).
    CelebrationReward box;
    box.origin = CelebrationRewardOrigin::Chest;
    box.rewardType = CelebrationRewardType::keys;
    box.amount = 1;
    RewardManager::AddChestToUnlock(box, false);
    ui->QueueChest();
    EXPECT_EQ(ui->GetCurrentPopupName(), "CelebrationPopup");
    ui->QueueChest();
    EXPECT_EQ(std::count(ui->popupQueue().begin(), ui->popupQueue().end(), "CelebrationPopup"), 1);
    // The back key does nothing while the celebration is current.
    BackKey();
    EXPECT_EQ(ui->GetCurrentPopupName(), "CelebrationPopup");
    // Closing the last popup raises OnLastPopupClosed, except once after ignoreLastPopupClosed.
    ui->ignoreLastPopupClosed = true;
    while (!ui->IsPopupQueueEmpty()) ui->ClosePopup();
    // Four popups were closed here: the celebration, RatingPopup and both spellings of the
    // missions popup. None of them raised the event, neither those with others still waiting nor
    // the last one.
    EXPECT_EQ(lastClosed, 0);
    ui->QueuePopup("SettingsPopup");
    ui->ClosePopup();
    // The flag was used up by the first emptying, so this one raises the event without the test
    // clearing it.
    EXPECT_EQ(lastClosed, 1);
}

TEST_F(ScreenController, CelebrationHidesTheScreenBelowUnlessItIsTheGameOverScreen) {
    ui->PushScreen("CharacterScreen");
    ui->QueuePopup("CelebrationPopup");
    EXPECT_FALSE(Shown("CharacterScreen"));
    ui->ClosePopup();
    EXPECT_TRUE(Shown("CharacterScreen"));
    // Puts GameoverUI on top, the one screen here that a celebration leaves on display.
    ui->GameOverTriggered();
    ASSERT_EQ(ui->GetTopScreenName(), "GameoverUI");
    ui->QueuePopup("CelebrationPopup");
    EXPECT_TRUE(Shown("GameoverUI"));
    ui->ClosePopup();
    EXPECT_TRUE(Shown("GameoverUI"));
}

TEST_F(ScreenController, BackKeyRouting) {
    // A menu screen goes back to the main screen; a popup closes first.
    ui->PushScreen("UpgradesUI_shop");
    ui->QueuePopup("SettingsPopup");
    BackKey();
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    // The first press is spent on the popup alone; the screen below changes only with the second.
    EXPECT_EQ(ui->GetTopScreenName(), "UpgradesUI_shop");
    BackKey();
    EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");
    // On the main screen it does nothing.
    BackKey();
    EXPECT_EQ(ui->screenStack(), std::vector<std::string>{"FrontUI"});
    EXPECT_FALSE(Application::quitRequested());
    // In a run it pauses, and on the pause screen it resumes.
    ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
    // The button does not put the game in its running state at once, and the back key is tested
    // here as the pause key of a run under way.
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    BackKey();
    EXPECT_EQ(ui->GetTopScreenName(), "PauseUI");
    BackKey();
    EXPECT_EQ(ui->GetTopScreenName(), "IngameUI");
    // On the save-me offer it declines.
    game->OnCriticalHit(Character_CriticalHitType::Train);
    // The offer comes some time after the hit, so the key is sent only once the popup is current.
    ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentPopupName() == "SaveMePopup"; }, 600));
    BackKey();
    // Declining closes the offer within the frames of the key press, while the game-over screen
    // may take a little longer and is waited for.
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 60));
    // From the game-over screen back to the main menu.
    BackKey();
    EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");
    // The game itself has to be back at the menu, not just the screen on top of the stack.
    EXPECT_TRUE(game->IsInTopMenu.Value());
}

// Every screen is pushed onto FrontUI alone, because the one before it has been left by its back
// button. Every popup is likewise queued on an empty queue, so it becomes current at once.
TEST_F(ScreenController, EveryNamedScreenAndPopupHasATemplate) {
    const char* screens[] = {"FrontUI",      "CharacterScreen", "HelmScreen",  "UpgradesUI_shop",
                             "CoinsUI_shop", "TopRunUI",        "RankScreen",  "EarnCoinsScreen",
                             "FriendsUI",    "AwardsScreen",    "LeaderhelmUI"};
    const char* popups[] = {"CelebrationPopup",
                            "DailyRewardsPopup",
                            "Task_Popup",
                            "Task_popup",
                            "GetFreeRewardPopup",
                            "NoNetworkPopup",
                            "NotEnoughCurencyPopup",
                            "CoinsUI_quick",
                            "UpgradesUI_quick",
                            "PrizeMBPopup_Keys",
                            "HelmetPopup",
                            "TutorialPopup",
                            "BragPopup",
                            "PrivacyPolicyPopup",
                            "SecretPopup",
                            "RatingPopup",
                            "SettingsPopup",
                            "RankLoadingPopup"};
    // Covers both loops, so an error logged while opening or closing any of them fails the test at
    // the end.
    LogCapture log;
    for (const char* name : screens) {
        ui->PushScreen(name);
        EXPECT_EQ(ui->GetTopScreenName(), name);
        // Each one leads back by its back button.
        if (std::string(name) != "FrontUI") {
            ASSERT_TRUE(UIScreenController::PressButton("BackButton")) << name;
            EXPECT_EQ(ui->GetTopScreenName(), "FrontUI") << name;
        }
    }
    for (const char* name : popups) {
        ui->QueuePopup(name);
        // The name is compared as it was queued: both spellings of the missions popup have to come
        // back unchanged.
        EXPECT_EQ(ui->GetCurrentPopupName(), name);
        ui->ClosePopup();
        EXPECT_TRUE(ui->IsPopupQueueEmpty()) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

namespace {

TEST_F(ScreenController, NonChestRewardsArePaidDroppedFromTheQueueAndSaved) {
    struct Case {
        CelebrationRewardType type;
        // Zeros count too: a reward of one kind must not add to the other two.
        int coins, keys, helmets;  // expected gains
    };
    const Case cases[] = {
        {CelebrationRewardType::coins, 250, 0, 0},
        {CelebrationRewardType::keys, 0, 250, 0},
        {CelebrationRewardType::powerup, 0, 0, 250},
        {CelebrationRewardType::trophy, 0, 0, 0},  // paid by its own celebration, not here
    };
    PlayerInfo& profile = PlayerInfo::Instance();
    // Each case gets a new Uid, from 101 on, so no reward can be mistaken for an earlier one.
    int64_t uid = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CelebrationReward reward;
        reward.origin = CelebrationRewardOrigin::Award;
        reward.rewardType = c.type;
        reward.amount = 250;
        // Set for every type, though only the powerup case is expected to add helmets.
        reward.powerupType = PropType::helmet;
        reward.Uid = ++uid;
        // The reward has to be pending before the payout, or the empty queue checked below would
        // prove nothing.
        profile.AddPendingReward(reward);
        // The amounts are read anew for each case because the profile keeps earlier gains: after
        // the coins case it holds 250 more, yet the keys case still expects a coin gain of 0.
        const int coins = profile.GetAmountOfCoins(), keys = profile.GetAmountOfKeys();
        const int helmets = profile.GetUpgradeAmount(PropType::helmet);
        ui->PayoutCelebrationReward(reward);
        EXPECT_EQ(profile.GetAmountOfCoins() - coins, c.coins);
        EXPECT_EQ(profile.GetAmountOfKeys() - keys, c.keys);
        EXPECT_EQ(profile.GetUpgradeAmount(PropType::helmet) - helmets, c.helmets);
        // Holds for the trophy as well: it adds nothing here but still leaves the queue.
        EXPECT_TRUE(profile.pendingRewards().empty());
        EXPECT_FALSE(profile.dirty()) << "the payout is saved at once";
    }
}

TEST_F(ScreenController, UnlocksQueueTheirCelebrationOnceEach) {
    PlayerInfo& profile = PlayerInfo::Instance();
    ui->ShowUnlockAnimationForCharacter(Characters::CharacterType::quill, 1);
    ui->ShowUnlockAnimationForHelmet(Helmets_HelmType::normal, Helmet_HelmAbility::None);
    ASSERT_EQ(profile.pendingRewards().size(), 2u);
    EXPECT_EQ(profile.pendingRewards()[0].origin, CelebrationRewardOrigin::CharacterUnlock);
    // The theme index passed to the unlock call travels with the reward.
    EXPECT_EQ(profile.pendingRewards()[0].characterThemeIndex, 1);
    EXPECT_EQ(profile.pendingRewards()[1].rewardType, CelebrationRewardType::specialHelm);
    // Different Uids keep the two pending rewards apart.
    EXPECT_NE(profile.pendingRewards()[0].Uid, profile.pendingRewards()[1].Uid);
    // Both unlocks are already saved, so they are not lost if the game ends before the celebration
    // is seen.
    EXPECT_FALSE(profile.dirty());
    // One celebration shows them; the second unlock does not queue another.
    EXPECT_EQ(ui->GetCurrentPopupName(), "CelebrationPopup");
    EXPECT_EQ(std::count(ui->popupQueue().begin(), ui->popupQueue().end(), "CelebrationPopup"), 1);
}

TEST_F(ScreenController, ACollectTextFadesInRisesAndGoesAway) {
    ui->SpawnCollectText(Vector2(200.0f, 400.0f), "+250");
    Transform* text = ui->superPopupAnchor->Find("CollectText");
    ASSERT_NE(text, nullptr);
    UILabel* label = text->gameObject.GetComponentInChildren<UILabel>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "+250");
    // The cast drops any part of a frame, so the steps may fall slightly short of the stated time.
    Step(static_cast<int>(0.5f / game_test::kFrame));
    EXPECT_FLOAT_EQ(label->alpha, 1.0f);
    EXPECT_LT(label->position.y, 400.0f);  // rising: y grows downwards
    Step(static_cast<int>(0.55f / game_test::kFrame));
    // About 1.05 seconds in, the text has finished its rise of 50, from 400 to 350, and has nearly
    // faded out.
    EXPECT_NEAR(label->position.y, 350.0f, 0.01f);
    EXPECT_LT(label->alpha, 0.1f);
    Step(static_cast<int>(0.3f / game_test::kFrame));
    // By about 1.35 seconds the object itself is gone from the anchor, not merely invisible.
    EXPECT_EQ(ui->superPopupAnchor->Find("CollectText"), nullptr);
}

}  // namespace

namespace {

// A tenth of an inch tells a drag from a click on the display the game starts on.
TEST_F(ScreenController, TouchThresholdsFollowTheDisplayDensity) {
    // The threshold is the density divided by ten: 326 gives 32.6 and 96 gives 9.6. A density of 0
    // gives no usable length, and 30 is expected instead.
    for (const auto& [dpi, threshold] : {std::pair{326.0f, 32.6f}, {96.0f, 9.6f}, {0.0f, 30.0f}}) {
        SCOPED_TRACE(dpi);
        Screen::SetDpi(dpi);
        // The density is set before booting, so that the controller made by this boot works out
        // its thresholds from it.
        Boot();
        // Fetched again after each boot, since the ui pointer from SetUp belongs to the boot
        // before.
        UIScreenController* controller = UIScreenController::Instance();
        ASSERT_NE(controller, nullptr);
        EXPECT_NEAR(controller->root()->camera.touchDragThreshold, threshold, 1e-3f);
        EXPECT_NEAR(controller->root()->camera.touchClickThreshold, threshold, 1e-3f);
    }
    // The density is set through a static call and does not go away with the fixture, so the test
    // leaves it at 0.
    Screen::SetDpi(0.0f);
}

}  // namespace
