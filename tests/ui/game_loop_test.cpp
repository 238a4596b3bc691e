// The whole loop through the screens in the real game: run, crash, the save-me offer declined or paid,
// the game-over screen's count-up and its one payout, all driven by pressing buttons by name.
#include <gtest/gtest.h>

#include "core/revive.h"
#include "core/save_me_manager.h"
#include "platform/application.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "tests/app/game_fixture.h"
#include "tests/support/expect_log.h"
#include "ui/game_over_screen.h"
#include "ui/ingame_screen.h"
#include "ui/pause_screen.h"
#include "ui/save_me_button.h"
#include "ui/save_me_cancel_button.h"
#include "ui/save_me_popup.h"
#include "ui/ui_message_helper.h"
#include "ui/ui_powerup_handler.h"
#include "ui/ui_screen_controller.h"
#include "ui/ui_slider_in_controller.h"

namespace {

// Carries the game from the menu through a run, a crash and the save-me offer to the game-over
// screen, pressing buttons by name and stepping frames until the expected screen or state arrives.
// PlayFromMenu comes first and CrashUntilSaveMe second; after that saveMe and gameOver fetch the
// live screens from the controller's cache. Tests about payouts set the run's coins themselves, so
// the sum paid is known. The save-me price and the late-advert count are static, and SetUp resets
// them for each test.
class GameLoop : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The price doubles with each revive and is static, so without the reset a test could
        // start at 4 or 8 keys instead of 2.
        SaveMeManager::Reset();
        SaveMeButton::ignoredLateAdverts = 0;
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        // PlayButton belongs to the main screen, so no test may begin before that screen is on
        // top.
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
    }
    // False means the press did not take effect, for instance because the button is hidden or not
    // yet clickable; several tests rely on that answer.
    bool Press(const char* button) { return UIScreenController::PressButton(button); }
    // Play on the main screen, then run until the running state is current.
    void PlayFromMenu() {
        ASSERT_TRUE(Press("PlayButton"));
        // The in-run screen is on top at once, but the running state comes only after further
        // frames, hence the separate wait.
        EXPECT_EQ(ui->GetTopScreenName(), "IngameUI");
        ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    }
    // A crash into a train, then frames until the save-me popup shows.
    void CrashUntilSaveMe() {
        // Half a second of running comes before the hit. The crash is reported straight to the
        // game, so no train has to be on the track, and the popup follows only some frames later.
        Step(30);
        game->OnCriticalHit(Character_CriticalHitType::Train);
        ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentPopupName() == "SaveMePopup"; }, 600));
    }
    // Null when the popup was never built or is of another type. The controller's cache keeps the
    // screen, so the caller must not delete it.
    [[nodiscard]] SaveMePopup* saveMe() const {
        return dynamic_cast<SaveMePopup*>(ui->GetScreenFromCache("SaveMePopup"));
    }
    [[nodiscard]] GameOverScreen* gameOver() const {
        return dynamic_cast<GameOverScreen*>(ui->GetScreenFromCache("GameoverUI"));
    }
    UIScreenController* ui = nullptr;
};

TEST_F(GameLoop, RunCrashDeclineGameOverPaysTheCoinsOnceAndSavesThem) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int coinsBefore = profile.GetAmountOfCoins();
    PlayFromMenu();
    CrashUntilSaveMe();
    // Set after the crash, so coins picked up while running cannot change the 37 that the payout
    // is checked against.
    GameStats::Instance().SetCoins(37);
    // The cancel button does nothing during the offer's first second (and looks it).
    EXPECT_FALSE(Press("CancelButton"));
    // Calls the handler directly, past the button's clickable state, to show that the handler
    // itself also refuses during the first second.
    saveMe()->Find<SaveMeCancelButton>("CancelButton")->OnClick();
    EXPECT_EQ(ui->GetCurrentPopupName(), "SaveMePopup");
    // The offer's clock starts at 10, so a value below 9 means that the first second is over.
    ASSERT_TRUE(StepUntil([this] { return saveMe()->timeLeft < 9.0f; }, 120));
    Step();  // the button comes on with the frame
    EXPECT_TRUE(Press("CancelButton"));
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 60));
    GameOverScreen* over = gameOver();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->payouts(), 1);
    EXPECT_EQ(over->lastPayout(), 37);
    EXPECT_EQ(profile.GetAmountOfCoins(), coinsBefore + 37);
    EXPECT_FALSE(profile.dirty()) << "the payout is saved at once";
    // The count-up runs on real time and ends on the totals.
    const UILabel* coins = over->Find<UILabel>("CoinsLabel");
    ASSERT_NE(coins, nullptr);
    Step(20);
    EXPECT_TRUE(over->countingUp());
    // A third of a second in, the label must still be short of the total; giftEnable then marks
    // the end of the count-up.
    EXPECT_NE(coins->text, "37");
    ASSERT_TRUE(StepUntil([over] { return over->giftEnable(); }, 200));
    EXPECT_EQ(coins->text, "37");
    // The score ends with the coins' bonus added.
    EXPECT_EQ(over->scoreTo(), GameStats::Instance().score() + GameStats::CoinToScoreConversion(37));
    EXPECT_EQ(over->Find<UILabel>("ScoreLabel")->text, std::to_string(over->scoreTo()));
    // A second set-up of the same run pays nothing more.
    over->SetupBeforeChest();
    over->SetupAfterChest();
    // The payout belongs to the run and not to the set-up call, so running both halves again
    // leaves the count at one and the coins unchanged.
    EXPECT_EQ(over->payouts(), 1);
    EXPECT_EQ(profile.GetAmountOfCoins(), coinsBefore + 37);
    // A fresh profile read from the data directory holds the coins.
    PlayerInfo::ResetInstance();
    // With the instance dropped, this call has to load the profile from disk. The reference taken
    // at the top is not used from here on.
    EXPECT_EQ(PlayerInfo::Instance().GetAmountOfCoins(), coinsBefore + 37);
}

TEST_F(GameLoop, ASaveMeOfferThatCannotBeBuiltEndsTheRunWhichIsPaid) {
    // The template goes after start-up (start-up refuses a folder without it).
    ui->popupsFolder = "ui/no_popups_here";
    PlayerInfo& profile = PlayerInfo::Instance();
    const int coinsBefore = profile.GetAmountOfCoins();
    PlayFromMenu();
    LogCapture log;
    // Declared before the crash, because the failed build logs its error while the frames below
    // are stepping.
    ExpectLogError expect("no template for the screen or popup 'SaveMePopup'");
    Step(30);
    // Set before the hit here: with no popup to stop at, the run goes straight on to its payout.
    GameStats::Instance().SetCoins(23);
    game->OnCriticalHit(Character_CriticalHitType::Train);
    // Nothing is pressed in this wait. The run has to end by itself when the offer cannot be
    // shown.
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 900))
        << "the run never ended";
    EXPECT_EQ(gameOver()->lastPayout(), 23);
    EXPECT_EQ(profile.GetAmountOfCoins(), coinsBefore + 23);
    EXPECT_FALSE(profile.dirty());
    EXPECT_TRUE(log.Contains("no template for the screen or popup 'SaveMePopup'"));
}

TEST_F(GameLoop, AGameOverScreenThatCannotBeBuiltStillPaysTheRunAndReturnsToTheMenu) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int coinsBefore = profile.GetAmountOfCoins();
    PlayFromMenu();
    // Changed only once the run is under way, when the menu and in-run screens already exist. The
    // popups folder is left alone, so the save-me offer still appears and only the game-over
    // screen fails.
    ui->screensFolder = "ui/no_screens_here";
    CrashUntilSaveMe();
    GameStats::Instance().SetCoins(41);
    LogCapture log;
    ExpectLogError noTemplate("no template for the screen or popup 'GameoverUI'");
    ExpectLogError unpaidScreen("no game-over screen; the run's coins are paid without it");
    // Declines on the popup itself, which spares the wait for the cancel button. Both expected
    // errors are registered first, since this call sets them off.
    saveMe()->Decline();
    // With no game-over screen to stop at, the session has to return to the menu without a press.
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 600))
        << "the session stalled";
    EXPECT_EQ(profile.GetAmountOfCoins(), coinsBefore + 41);
    EXPECT_FALSE(profile.dirty()) << "the payout is saved at once";
    EXPECT_TRUE(log.Contains("no game-over screen; the run's coins are paid without it"));
    // The next run starts from the menu as usual.
    PlayFromMenu();
}

TEST_F(GameLoop, PayingKeysRevivesTheRunAndDoublesThePrice) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Five keys cover the first price but not the second: 5 - 2 leaves 3, and the next revive
    // costs 4.
    profile.SetAmountOfKeys(5);
    int revives = 0;
    Revive::Instance()->OnRevive.Subscribe([&] { ++revives; });
    PlayFromMenu();
    CrashUntilSaveMe();
    SaveMePopup* popup = saveMe();
    // First save-me of the run, no adverts: only the keys button, on the centre line.
    EXPECT_TRUE(popup->useKeysShown());
    EXPECT_FALSE(popup->watchVideoShown());
    // With the video button hidden, the keys button moves to the middle instead of keeping its
    // place in a pair.
    EXPECT_EQ(popup->Find<UIWidget>("UseKeysButton")->position.x, 0.0f);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 2);
    ASSERT_TRUE(Press("UseKeysButton"));
    EXPECT_EQ(profile.GetAmountOfKeys(), 3);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 60));
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(ui->GetTopScreenName(), "IngameUI");
    // The popup blocks the pause button while it is open; the revived run needs it back.
    EXPECT_TRUE(ui->GetScreenFromCache("IngameUI")->Find<UIButton>("PauseButton")->clickable());
    // The second crash of the run costs 4; with 3 keys the not-enough-keys popup opens instead.
    CrashUntilSaveMe();
    // The press still counts as taken although the keys fall short: the button stays live, and the
    // shortage is answered by the second popup.
    ASSERT_TRUE(Press("UseKeysButton"));
    EXPECT_EQ(profile.GetAmountOfKeys(), 3);
    EXPECT_EQ(ui->GetCurrentPopupName(), "NotEnoughCurencyPopup");
    // The flag stays up while the second popup is open, and the run is not over yet. Closing that
    // popup without buying clears it and lets the run end.
    EXPECT_TRUE(SaveMeManager::IS_PURCHASE_RUNNING_INGAME);
    ASSERT_TRUE(Press("CloseButton"));
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 60));
    EXPECT_FALSE(SaveMeManager::IS_PURCHASE_RUNNING_INGAME);
}

TEST_F(GameLoop, ExactlyThePriceInKeysIsEnoughAndAnAdvertReviveTakesNoKeys) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Exactly the first price, so a check asking for more keys than the price would fail here.
    profile.SetAmountOfKeys(2);
    PlayFromMenu();
    CrashUntilSaveMe();
    ASSERT_TRUE(Press("UseKeysButton"));
    EXPECT_EQ(profile.GetAmountOfKeys(), 0);
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 60));
    // The next offer of the run: an advert that finishes while it is open revives for free, and the
    // price still doubles.
    CrashUntilSaveMe();
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
    // The order is that of a real advert: first the request, then the reward, which arrives while
    // the offer is still open.
    SaveMeButton::RequestReviveVideo();
    SaveMeButton::ReviveGameSuc();
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 60));
    EXPECT_EQ(profile.GetAmountOfKeys(), 0);
    // The price went from 2 to 4 with the paid revive and from 4 to 8 with the free one, so it
    // follows the number of revives and not the keys spent.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 8);
    EXPECT_EQ(SaveMeButton::ignoredLateAdverts, 0);
}

TEST_F(GameLoop, OnlyABetterTotalThanTheBestCountsAsANewBest) {
    // Reports are kept only while recording is on, and the count below reads them.
    TasksManager::Instance().SetRecording(true);
    // Counts every such report so far, so each round compares against a count taken just before
    // its own ending.
    const auto beatReports = [] {
        int n = 0;
        for (const auto& r : TasksManager::Instance().reports())
            n += r.target == TaskTarget::BeatOwnHighscore;
        return n;
    };
    // Offset 0 makes the total equal to the best, which is no new best. Offset -1 puts the best
    // one point below the total, the smallest improvement there is.
    for (const int bestOffset : {0, -1}) {
        SCOPED_TRACE(bestOffset);
        // The second round starts from the game-over screen of the first, so each round goes back
        // to the menu explicitly.
        ui->PushScreen("FrontUI");
        ASSERT_TRUE(StepUntil([this] { return game->IsInTopMenu.Value(); }, 60));
        // After the first finished run the menu offers the daily award; it is not what this test is about.
        while (!ui->IsPopupQueueEmpty()) ui->ClosePopup();
        PlayFromMenu();
        CrashUntilSaveMe();
        GameStats& stats = GameStats::Instance();
        stats.SetCoins(5);
        // The same sum the game-over screen arrives at, score plus the coins' bonus. It is taken
        // after the crash, so that the best can be placed exactly at or one below it.
        const int total = stats.score() + GameStats::CoinToScoreConversion(5);
        // The profile data is replaced as a whole: the lambda copies the current data, changes
        // only the best score and is called on the spot.
        PlayerInfo::Instance().ReplaceData([&] {
            ProfileData d = PlayerInfo::Instance().data();
            d._highestScore = total + bestOffset;
            return d;
        }());
        const int before = beatReports();
        // The back key declines the offer, and unlike the cancel button it does not have to wait
        // out the first second.
        ASSERT_TRUE(ui->HandleBackKey());
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 60));
        EXPECT_EQ(beatReports() - before, bestOffset < 0 ? 1 : 0);
        EXPECT_EQ(gameOver()->newBest(), bestOffset < 0);
    }
}

TEST_F(GameLoop, TheClockRunsOutAfterTenSecondsAndALateAdvertIsIgnored) {
    PlayFromMenu();
    CrashUntilSaveMe();
    const float opened = Time::time();
    const UILabel* label = saveMe()->Find<UILabel>("ClockLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "10");
    // 61 frames are just over a second, leaving about 8.98 on the clock. The label reads 8, so it
    // cuts the fraction off rather than rounding.
    Step(61);
    EXPECT_EQ(label->text, "8");
    ASSERT_TRUE(StepUntil([this] { return ui->IsPopupQueueEmpty(); }, 700));
    // Ten seconds of clock and about a fifth of a second more before the popup goes.
    EXPECT_NEAR(Time::time() - opened, 10.2f, 0.05f);
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 60));
    // The advert's reward arrives after the game went to the game-over screen: nothing revives.
    SaveMeButton::ReviveGameSuc();
    Step(5);
    // The late reward is counted and dropped. The price staying at 2 further down confirms it,
    // since a revive would have doubled it.
    EXPECT_EQ(SaveMeButton::ignoredLateAdverts, 1);
    EXPECT_EQ(ui->GetTopScreenName(), "GameoverUI");
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 2);
}

TEST_F(GameLoop, BackKeyPausesTheRunResumeCountsDownAndMenuLeaves) {
    PlayFromMenu();
    // The key is held across one frame so that the game sees it go down, and released afterwards
    // so that the next press is a new one.
    Input::KeyEvent(Key::Escape, true);
    Step();
    Input::KeyEvent(Key::Escape, false);
    EXPECT_EQ(ui->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(game->isPaused());
    ASSERT_TRUE(Press("ResumeButton"));
    EXPECT_EQ(ui->GetTopScreenName(), "IngameUI");
    auto* ingame = dynamic_cast<IngameScreen*>(ui->GetScreenFromCache("IngameUI"));
    // The in-run screen is already back, but the game stays paused until the countdown ends.
    EXPECT_TRUE(ingame->countingDown());
    // 3-2-1 at 1.75 times real time: about 1.7 s.
    int frames = 0;
    // The limit of 300 frames turns a countdown that never ends into a failed check instead of a
    // hang.
    while (game->isPaused() && frames < 300) {
        Step();
        ++frames;
    }
    // 3 / 1.75 is about 1.71 seconds, or 103 frames; the tolerance allows three frames either way.
    EXPECT_NEAR(frames / 60.0f, 3.0f / 1.75f, 0.05f);
    // Back to the menu from the pause screen leaves the run.
    Input::KeyEvent(Key::Escape, true);
    Step();
    Input::KeyEvent(Key::Escape, false);
    ASSERT_TRUE(Press("MainMenuButton"));
    EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");
    EXPECT_FALSE(game->isPaused());
    // The screen changes with the press, while the game's own state needs a frame or two to
    // follow.
    Step(2);
    EXPECT_TRUE(game->IsInTopMenu.Value());
}

TEST_F(GameLoop, ComingBackFromTheBackgroundOpensPauseAndHoldsResumeASecond) {
    PlayFromMenu();
    Application::OnApplicationPause(true);
    // The pause takes hold in the call itself, with no frame in between, as frames may stop in the
    // background.
    EXPECT_TRUE(game->isPaused());
    Application::OnApplicationPause(false);
    Step();
    EXPECT_EQ(ui->GetTopScreenName(), "PauseUI");
    auto* pause = dynamic_cast<PauseScreen*>(ui->GetScreenFromCache("PauseUI"));
    EXPECT_TRUE(pause->IsWaiting());
    EXPECT_FALSE(Press("ResumeButton"));
    // Pushing the screen directly is refused too, so the one-second hold covers more than the
    // button.
    ui->PushScreen("IngameUI");
    EXPECT_EQ(ui->GetTopScreenName(), "PauseUI");
    Step(61);
    EXPECT_FALSE(pause->IsWaiting());
    EXPECT_TRUE(Press("ResumeButton"));
    EXPECT_EQ(ui->GetTopScreenName(), "IngameUI");
}

TEST_F(GameLoop, InRunDisplayPadsTheScoreAndShowsCoinsAndMultiplier) {
    PlayFromMenu();
    IngameScreen* ingame = dynamic_cast<IngameScreen*>(ui->GetScreenFromCache("IngameUI"));
    const UILabel* score = ingame->Find<UILabel>("ScoreLabel");
    const UILabel* coins = ingame->Find<UILabel>("CoinLabel");
    const UILabel* multiplier = ingame->Find<UILabel>("MultiplierLabel");
    GameStats::Instance().SetCoins(1234);
    Step(2);
    ASSERT_EQ(score->text.size(), 6u);
    // The padding is stripped before comparing: "000120" gives "120". An all-zero label has no
    // other digit to find, so the text from index 5 is taken, which leaves "0".
    EXPECT_EQ(std::to_string(GameStats::Instance().score()),
              score->text.substr(score->text.find_first_not_of('0') == std::string::npos
                                     ? 5
                                     : score->text.find_first_not_of('0')));
    EXPECT_EQ(coins->text, "1,234");
    EXPECT_EQ(multiplier->text, "x" + std::to_string(PlayerInfo::Instance().GetScoreMultiplier()));
}

TEST_F(GameLoop, PowerupTimersTakeOneSlotEach) {
    PlayFromMenu();
    auto* ingame = dynamic_cast<IngameScreen*>(ui->GetScreenFromCache("IngameUI"));
    UIPowerupHandler* slots = ingame->Find<UIPowerupHandler>("PowerupSlots");
    ASSERT_NE(slots, nullptr);
    // The slots follow the registered power-ups frame by frame, so each change is given one step
    // before it is counted.
    Step();
    EXPECT_EQ(slots->visibleSlots(), 0);
    GameStats::Instance().RegisterPowerup(PropType::coinmagnet);
    GameStats::Instance().RegisterPowerup(PropType::supershoes);
    Step();
    EXPECT_EQ(slots->visibleSlots(), 2);
    GameStats::Instance().ClearPowerups();
    Step();
    EXPECT_EQ(slots->visibleSlots(), 0);
}

TEST_F(GameLoop, SlideInNoticesShowOneAfterAnother) {
    PlayFromMenu();
    auto* ingame = dynamic_cast<IngameScreen*>(ui->GetScreenFromCache("IngameUI"));
    UISliderInController* slides = ingame->slideIns();
    ASSERT_NE(slides, nullptr);
    slides->OnTaskCompleted("Collect 100 coins");
    slides->OnTaskCompleted("Jump 10 times");
    // A notice of this type is turned away at once: the queue still holds only the "Jump 10 times"
    // notice, and the slide-ins finish without showing it.
    slides->QueueSlideIn({"never shown", 0, UISliderInController::SlideInType::Letters});
    EXPECT_EQ(slides->shownText(), "Collect 100 coins");
    EXPECT_EQ(slides->queuedSlideIns(), 1u);
    ASSERT_TRUE(StepUntil([slides] { return slides->shownText() == "Jump 10 times"; }, 400));
    ASSERT_TRUE(StepUntil([slides] { return !slides->slideInActive(); }, 400));
    EXPECT_EQ(slides->queuedSlideIns(), 0u);
}

TEST_F(GameLoop, TheMessageLabelShowsOnlyWhileTheRunIsPlayedAndNeverOutlivesIt) {
    PlayFromMenu();
    auto* ingame = dynamic_cast<IngameScreen*>(ui->GetScreenFromCache("IngameUI"));
    UISliderInController* slides = ingame->slideIns();
    ASSERT_NE(slides, nullptr);
    const UIMessageHelper* label = slides->messageHelper();
    ASSERT_NE(label, nullptr);
    // The label can disappear in two ways, by its own enabled flag or by an inactive parent, so
    // both have to be on for it to count as visible.
    const auto onScreen = [label] { return label->enabled() && label->gameObject().activeInHierarchy(); };
    slides->QueueMessage("first");
    slides->QueueMessage("second");
    Step();
    ASSERT_TRUE(onScreen());
    EXPECT_EQ(label->text, "first");
    // Paused for longer than a message lasts: hidden meanwhile, and the message waits rather than being lost
    // half way (which used to hold every later message up).
    ASSERT_TRUE(Press("PauseButton"));
    // Ten seconds of pause. The label still reads "first" after the resume, so the message's time
    // stands still while the game is paused.
    Step(600);
    EXPECT_FALSE(onScreen());
    ASSERT_TRUE(Press("ResumeButton"));
    ASSERT_TRUE(StepUntil([this] { return !game->isPaused(); }, 400));
    Step();
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(label->text, "first");
    ASSERT_TRUE(StepUntil([label] { return label->text == "second"; }, 300));
    // Not under the save-me popup, and gone with the run.
    CrashUntilSaveMe();
    Step();
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(label->text, "");
    // Messages that were still waiting are dropped with the run, so none of them turns up in the
    // next one.
    EXPECT_EQ(slides->queuedMessages(), 0u);
}

}  // namespace
