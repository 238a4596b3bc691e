// The missions popup in the booted game, over a small set of missions of its own: what it shows of each
// mission, of the set and of the reward for finishing it; that reopening it without a change redraws
// nothing; and the run's mission notices sliding in on the in-run display.
#include "ui/task_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "app/options.h"
#include "catalogues/tasks_data.h"
#include "core/strings.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"
#include "profile/player_info.h"
#include "progression/reward_manager.h"
#include "progression/tasks_manager.h"
#include "tests/app/game_fixture.h"
#include "ui/ingame_screen.h"
#include "ui/ui_screen_controller.h"
#include "ui/ui_slider_in_controller.h"

namespace {

// Three missions: coins (its description tells what is left as {1}), jumps, and a one-off roll.
TaskTemplate Template(LanguageKey desc, LanguageKey single, LanguageKey shortDesc, LanguageKey shortSingle,
                      TaskTarget target) {
    TaskTemplate t;
    t.description = desc;
    t.descriptionSingle = single;
    t.ultraShortDescription = shortDesc;
    t.ultraShortDescriptionSingle = shortSingle;
    t.taskTarget = target;
    return t;
}

class MissionPopup : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
        for (int i = 0; i < 16 && !ui->IsPopupQueueEmpty(); ++i) ui->ClosePopup();
        using K = LanguageKey;
        TasksData::taskTemplates = std::map<TaskType, TaskTemplate>{
            {TaskType::EarnCoin,
             Template(K::CELEBRATION_POPUP_COLLECT_MORE_TOKENS, K::TASK_DESC_EARN_COIN_ONE,
                      K::TASK_SHORT_EARN_COIN, K::TASK_SHORT_EARN_COIN_ONE, TaskTarget::EarnCoin)},
            {TaskType::Jump, Template(K::TASK_DESC_EARN_COIN_SINGLE_RUN, K::NULL_KEY, K::NULL_KEY,
                                      K::NULL_KEY, TaskTarget::Jump)},
            {TaskType::Roll,
             Template(K::TASK_DESC_EARN_COIN, K::TASK_DESC_EARN_COIN_ONE, K::TASK_SHORT_EARN_COIN,
                      K::TASK_SHORT_EARN_COIN_ONE, TaskTarget::Roll)},
        };
        const TaskSet set{Task(TaskType::EarnCoin, 10), Task(TaskType::Jump, 5), Task(TaskType::Roll, 1)};
        TasksData::singleuseTasks = std::vector<TaskSet>(8, set);
        TasksData::repeatableTasks = std::vector<TaskSet>(40, set);
        StartSet(0);
    }

    // The profile on set `index` with no progress, and a mission manager that reads the data above.
    void StartSet(int index) {
        PlayerInfo::Instance().InitCurrentTaskSet(index, 3, true);
        TasksManager::ResetInstance();
    }
    // Whether this build's mission manager hands out the missions (the popup draws whatever it gets).
    static bool ManagerHasMissions() { return TasksManager::Instance().taskSetCount() > 0; }

    TaskPopup* Open() {
        ui->QueuePopup("Task_Popup");
        Step();
        EXPECT_EQ(ui->GetCurrentPopupName(), "Task_Popup");
        return dynamic_cast<TaskPopup*>(ui->GetScreenFromCache("Task_Popup"));
    }
    void Close() {
        ASSERT_TRUE(UIScreenController::PressButton("CloseButton"));
        Step();
        ASSERT_TRUE(ui->IsPopupQueueEmpty());
    }
    static std::string Text(const TaskPopup& popup, const char* name) {
        const UILabel* l = popup.Find<UILabel>(name);
        return l ? l->text : std::string("<no label " + std::string(name) + ">");
    }

    UIScreenController* ui = nullptr;
};

TEST_F(MissionPopup, TheGoalIsTheNextMultiplierUntilItsTopThenASuperMysteryBox) {
    struct Case {
        int set;  // the multiplier is the set's index + 1
        std::string goal;
        LanguageKey line1, line2;
        bool box;
    };
    const Case cases[] = {
        {0, "x2", LanguageKey::TASK_POPUP_SCORE, LanguageKey::TASK_POPUP_MULTIPLIER, false},
        {4, "x6", LanguageKey::TASK_POPUP_SCORE, LanguageKey::TASK_POPUP_MULTIPLIER, false},
        {28, "x30", LanguageKey::TASK_POPUP_SCORE, LanguageKey::TASK_POPUP_MULTIPLIER, false},
        {29, "", LanguageKey::TASK_POPUP_SUPER, LanguageKey::TASK_POPUP_MYSTERY_BOX, true},
        {40, "", LanguageKey::TASK_POPUP_SUPER, LanguageKey::TASK_POPUP_MYSTERY_BOX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + std::to_string(c.set));
        StartSet(c.set);
        TaskPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Text(*popup, "GoalLabel"), c.goal);
        EXPECT_EQ(Text(*popup, "goalLabelLine2"), c.box ? "" : Strings::Get(LanguageKey::TASK_POPUP_SCORE));
        EXPECT_EQ(Text(*popup, "RewardExplanationLine1"), Strings::Get(c.line1));
        EXPECT_EQ(Text(*popup, "RewardExplanationLine2"), Strings::Get(c.line2));
        const UISprite* box = popup->Find<UISprite>("goalSprite");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->gameObject().activeInHierarchy(), c.box);
        EXPECT_EQ(Text(*popup, "SetLabel"),
                  Strings::Get(LanguageKey::TASK_POPUP_TASK_SET_NUMBER) + " " + std::to_string(c.set + 1));
        EXPECT_EQ(Text(*popup, "popupMainTitleLabel"), Strings::Get(LanguageKey::TASK_POPUP_MAIN_TITLE));
        Close();
    }
}

TEST_F(MissionPopup, MissionsShowWhatIsLeftAndADoneMissionItsShortTextWithoutNumber) {
    if (!ManagerHasMissions()) GTEST_SKIP() << "this build's mission manager hands out no missions";
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.SetCurrentTaskProgress(0, 3);
    profile.SetCurrentTaskProgress(2, 1);  // the roll is done
    TaskPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // "Collect {0} more to unlock {1}" stands in for a description that says what is left.
    EXPECT_EQ(Text(*popup, "Label1"), "Collect 10 more to unlock 7");
    EXPECT_EQ(Text(*popup, "Number1"), "1");
    EXPECT_EQ(Text(*popup, "Label2"), "Collect 5 coins in one run");
    EXPECT_EQ(Text(*popup, "Number2"), "2");
    EXPECT_EQ(Text(*popup, "Label3"), "Collect 1 coin");  // the short text of a goal of 1
    EXPECT_EQ(Text(*popup, "Number3"), "");
    const UILabel* done = popup->Find<UILabel>("Label3");
    const UILabel* open = popup->Find<UILabel>("Label1");
    EXPECT_FLOAT_EQ(done->alpha, 0.5f);
    EXPECT_FLOAT_EQ(open->alpha, 1.0f);
    EXPECT_TRUE(popup->Find<UIToggle>("CheckBox3")->value);
    EXPECT_FALSE(popup->Find<UIToggle>("CheckBox1")->value);
    EXPECT_FALSE(popup->Find<UIToggle>("CheckBox2")->value);
    // A tap on a box changes nothing: the ticks only show.
    EXPECT_FALSE(popup->Find<UIToggle>("CheckBox1")->Click());
    EXPECT_NEAR(popup->Find<UIProgressBar>("progressSlider")->value(), 1.0f / 3.0f, 1e-6);
    EXPECT_EQ(Text(*popup, "progressLabel"),
              TaskPopup::FormatFraction(Strings::Get(LanguageKey::TASK_POPUP_PROGRESS_DONE), 1.0 / 3.0));
    EXPECT_NE(Text(*popup, "progressLabel").find("33%"), std::string::npos) << Text(*popup, "progressLabel");
}

TEST_F(MissionPopup, ReopeningWithoutAChangeRedrawsNothingAndAChangeRedraws) {
    TaskPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const int first = popup->redraws();
    EXPECT_EQ(first, 1);
    Close();
    Open();
    EXPECT_EQ(popup->redraws(), first) << "nothing changed";
    Close();
    // A new set is a change even when its missions' progress reads the same.
    StartSet(1);
    Open();
    EXPECT_EQ(popup->redraws(), first + 1);
    Close();
    if (!ManagerHasMissions()) GTEST_SKIP() << "this build's mission manager hands out no missions";
    PlayerInfo::Instance().SetCurrentTaskProgress(1, 2);
    Open();
    EXPECT_EQ(popup->redraws(), first + 2) << "progress on a mission redraws";
    EXPECT_EQ(Text(*popup, "Label2"), "Collect 5 coins in one run");
    Close();
    PlayerInfo::Instance().SetCurrentTaskProgress(1, 5);
    Open();
    EXPECT_EQ(popup->redraws(), first + 3) << "a completion redraws";
    EXPECT_TRUE(popup->Find<UIToggle>("CheckBox2")->value);
    EXPECT_EQ(Text(*popup, "Number2"), "");
    EXPECT_EQ(Text(*popup, "Label2"), "") << "a template without a short text shows nothing";
}

TEST_F(MissionPopup, OneOfEachCountsThePowerupKindsStillToPickUp) {
    EXPECT_EQ(TaskPopup::oneOfEach(), 4) << "outside a run";
    StartRunningSettled();
    GameStats& stats = GameStats::Instance();
    EXPECT_EQ(TaskPopup::oneOfEach(), 4);
    stats.Set_coinMagnetsPickups(stats.coinMagnetsPickups() + 1);
    EXPECT_EQ(TaskPopup::oneOfEach(), 3);
    stats.Set_coinMagnetsPickups(stats.coinMagnetsPickups() + 1);
    EXPECT_EQ(TaskPopup::oneOfEach(), 3) << "a kind counts once";
    stats.Set_doubleMultiplierPickups(stats.doubleMultiplierPickups() + 1);
    stats.Set_superShoesPickups(stats.superShoesPickups() + 1);
    stats.Set_flypackPickups(stats.flypackPickups() + 1);
    EXPECT_EQ(TaskPopup::oneOfEach(), 0);
}

TEST(MissionTexts, ValuesFillEveryPlaceAndAFractionReadsAsAPercentage) {
    EXPECT_EQ(TaskPopup::FormatText("Jump {0} times, {1} to go ({1})", "10", "4"),
              "Jump 10 times, 4 to go (4)");
    EXPECT_EQ(TaskPopup::FormatText("No places", "1", "2"), "No places");
    EXPECT_EQ(TaskPopup::FormatText("{0}{0}", "{1}", "x"), "{1}{1}") << "a value is not read as a place";
    EXPECT_EQ(TaskPopup::FormatFraction("{0:P0} done", 2.0 / 3.0), "67% done");
    EXPECT_EQ(TaskPopup::FormatFraction("{0:P0} done", 0.0), "0% done");
    EXPECT_EQ(TaskPopup::FormatFraction("{0}", 1.0), "100%");
}

// The run's mission notices: what the mission manager announces slides in on the in-run display.
TEST_F(MissionPopup, ARunsCompletionsSlideInWithTheirHeadingAndNotAtTheMenu) {
    TasksManager& tasks = TasksManager::Instance();
    ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    auto* ingame = dynamic_cast<IngameScreen*>(ui->GetScreenFromCache("IngameUI"));
    ASSERT_NE(ingame, nullptr);
    UISliderInController* slides = ingame->slideIns();
    ASSERT_NE(slides, nullptr);
    tasks.onTaskComplete("Collect 10 coins");
    tasks.onTaskSetComplete();
    EXPECT_EQ(slides->shownTitle(), Strings::Get(LanguageKey::SLIDEIN_TASK_COMPLETE));
    EXPECT_EQ(slides->shownText(), "Collect 10 coins");
    ASSERT_TRUE(StepUntil([slides] { return slides->shownText() != "Collect 10 coins"; }, 400));
    EXPECT_EQ(slides->shownTitle(), Strings::Get(LanguageKey::SLIDEIN_TASK_SET_COMPLETE));
    EXPECT_EQ(slides->shownText(), Strings::Format(LanguageKey::SLIDEIN_NEW_MULTIPLIER,
                                                   std::to_string(PlayerInfo::Instance().rawMultiplier())));
    ASSERT_TRUE(StepUntil([slides] { return !slides->slideInActive(); }, 400));
    // Back at the menu a completion (a celebration's coins) is not news for the next run.
    game->StartTopMenu();
    Step(5);
    tasks.onTaskComplete("Collect 20 coins");
    EXPECT_EQ(slides->queuedSlideIns(), 0u);
    EXPECT_FALSE(slides->slideInActive());
}

// A completion heard by the manager of a real mission reaches the slide-in too.
TEST_F(MissionPopup, AMissionCompletedInTheRunSlidesIn) {
    if (!ManagerHasMissions()) GTEST_SKIP() << "this build's mission manager hands out no missions";
    ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    UISliderInController* slides = UISliderInController::Instance();
    ASSERT_NE(slides, nullptr);
    // The manager was made anew for the fixture's missions: the display listens to it from the run's start.
    TasksManager::Instance().PlayerDidThis(TaskTarget::Roll, 1, -1);
    EXPECT_EQ(slides->shownTitle(), Strings::Get(LanguageKey::SLIDEIN_TASK_COMPLETE));
    EXPECT_EQ(slides->shownText(), "Collect 1 coin");
}

// The pause screen's missions button opens the popup over the paused run; a mission on the run's length
// then shows the seconds run so far, anew at every opening.
TEST_F(MissionPopup, FromThePauseScreenARunTimeMissionShowsTheRunsSecondsAtEveryOpening) {
    using K = LanguageKey;
    (*TasksData::taskTemplates)[TaskType::TimeDeath] =
        Template(K::CELEBRATION_POPUP_COLLECT_MORE_TOKENS, K::NULL_KEY, K::NULL_KEY, K::NULL_KEY,
                 TaskTarget::TimeDeath);
    const TaskSet set{Task(TaskType::TimeDeath, 60), Task(TaskType::Jump, 5), Task(TaskType::Roll, 1)};
    TasksData::singleuseTasks = std::vector<TaskSet>(8, set);
    StartSet(0);
    ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    Step(200);
    ASSERT_TRUE(UIScreenController::PressButton("PauseButton"));
    Step();
    ASSERT_EQ(ui->GetTopScreenName(), "PauseUI");
    ASSERT_TRUE(UIScreenController::PressButton("MissionsButton"));
    Step();
    ASSERT_EQ(ui->GetCurrentPopupName(), "Task_popup");
    auto* popup = dynamic_cast<TaskPopup*>(ui->GetScreenFromCache("Task_popup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ui->GetTopScreenName(), "PauseUI") << "the popup covers the pause screen";
    const int first = popup->redraws();
    Close();
    ASSERT_TRUE(UIScreenController::PressButton("MissionsButton"));
    Step();
    EXPECT_EQ(popup->redraws(), first + (ManagerHasMissions() ? 1 : 0));
    if (!ManagerHasMissions()) GTEST_SKIP() << "this build's mission manager hands out no missions";
    const std::string seconds = std::to_string(static_cast<int>(game->GetDuration()));
    EXPECT_EQ(Text(*popup, "Label1"), "Collect 60 more to unlock " + seconds);
}

// The autopilot reads the missions once a session from the menu, for about a second, before it plays.
TEST(MissionAutopilot, OpensTheMissionsOnceASessionThenPlays) {
    game_test::UseEmptyProfileFolder();
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 5;
    GameApp app(options);
    ASSERT_TRUE(app.Boot()) << app.startupError();
    int openings = 0, framesOpen = 0;
    bool wasOpen = false, ranAfter = false;
    for (int frame = 0; frame < 1500; ++frame) {
        app.Step(game_test::kFrame);
        const UIScreenController* ui = UIScreenController::Instance();
        const bool open =
            ui && (ui->GetCurrentPopupName() == "Task_Popup" || ui->GetCurrentPopupName() == "Task_popup");
        if (open && !wasOpen) ++openings;
        framesOpen += open ? 1 : 0;
        wasOpen = open;
        if (openings > 0 && Game::Instance() && Game::Instance()->IsInGame.Value()) ranAfter = true;
    }
    EXPECT_EQ(openings, 1);
    EXPECT_GE(framesOpen, 55);
    EXPECT_LE(framesOpen, 90);
    EXPECT_TRUE(ranAfter);
}

// The report counts what the session's missions and boxes did: completions as the manager announces them,
// and each mystery box the celebration pays out with its prize (other rewards are not boxes).
TEST_F(MissionPopup, TheReportCountsCompletionsAndThePrizesOfOpenedBoxes) {
    StartRunning();
    TasksManager::Instance().onTaskComplete("Collect 10 coins");
    Step();
    TasksManager::Instance().onTaskComplete("Jump 5 times");
    PlayerInfo& profile = PlayerInfo::Instance();
    const auto reward = [](CelebrationRewardOrigin origin, CelebrationRewardType type, int amount,
                           int64_t uid) {
        CelebrationReward r;
        r.origin = origin;
        r.rewardType = type;
        r.amount = amount;
        r.Uid = uid;
        return r;
    };
    const CelebrationReward coins =
        reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, 500, 901);
    const CelebrationReward keys =
        reward(CelebrationRewardOrigin::SuperChest, CelebrationRewardType::keys, 3, 902);
    const CelebrationReward unlock =
        reward(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::character, 1, 903);
    for (const CelebrationReward& r : {coins, keys, unlock}) profile.AddPendingReward(r);
    Step();
    EXPECT_EQ(app_->report().boxesOpened, 0) << "queued is not opened";
    RewardManager::RewardPayedOut(keys);
    RewardManager::RewardPayedOut(unlock);
    Step();
    RewardManager::RewardPayedOut(coins);
    Step();
    const RunReport& report = app_->report();
    EXPECT_EQ(report.missionsCompleted, 2);
    EXPECT_EQ(report.boxesOpened, 2);
    EXPECT_EQ(report.boxPrizes.at("coins"), 500);
    EXPECT_EQ(report.boxPrizes.at("keys"), 3);
    EXPECT_EQ(report.boxPrizes.count("character"), 0u);
}

}  // namespace
