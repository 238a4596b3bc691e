// The daily screens in the real game: the main menu offers the daily rewards popup once per launch after
// the first finished run, the popup's button pays the day once, and a letter on the track is collected by
// running through it.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_stats.h"
#include "powerups/daily_letter_pickup.h"
#include "profile/date_time.h"
#include "profile/player_info.h"
#include "progression/daily_landing_awards.h"
#include "tests/app/game_fixture.h"
#include "ui/daily_landing_popup.h"
#include "ui/get_free_reward_popup.h"
#include "ui/ui_screen_controller.h"

namespace {
class DailyScreens : public game_test::GameFixture {
  protected:
    void SetUp() override {
        DateTime::SetClockForTests(DateTime::FromCivil(2026, 5, 10, 12));
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
        Step(60);  // the menu's groups settle and release what they hold back
    }
    void TearDown() override {
        GameFixture::TearDown();
        DateTime::SetClockForTests(std::nullopt);
    }
    void Revisit() {
        ui->PushScreen("TopRunUI");
        ui->BackToPrevious();
        Step(60);
    }
    int Offers() const {
        int n = 0;
        for (const std::string& p : ui->popupQueue()) n += p == "DailyRewardsPopup";
        return n;
    }
    UIScreenController* ui = nullptr;
};

TEST_F(DailyScreens, TheMenuOffersTheDailyRewardsOnceAfterTheFirstFinishedRunAndTheButtonPaysOnce) {
    PlayerInfo& profile = PlayerInfo::Instance();
    Revisit();
    EXPECT_EQ(Offers(), 0) << "offered before any run";
    profile.RunCompleted();
    Revisit();
    ASSERT_EQ(ui->GetCurrentPopupName(), "DailyRewardsPopup");
    auto* popup = dynamic_cast<DailyLandingPopup*>(ui->GetScreenFromCache("DailyRewardsPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->helps.size(), DailyLandingAwards::awards.size());
    ASSERT_NE(popup->receiveGo, nullptr);
    ASSERT_NE(popup->waitTomorrowGo, nullptr);
    EXPECT_TRUE(popup->receiveGo->activeSelf());
    EXPECT_FALSE(popup->waitTomorrowGo->activeSelf());

    const int coins = profile.GetAmountOfCoins();
    ASSERT_TRUE(UIScreenController::PressButton("ReceiveButton"));
    popup->OnReceiceClick();  // a second press, whichever way it comes
    // The award is handed over through the free-reward popup: taking it there pays it, once.
    auto* gift = dynamic_cast<GetFreeRewardPopup*>(ui->GetScreenFromCache("GetFreeRewardPopup"));
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(StepUntil([gift] { return gift->ready(); }, 60));
    EXPECT_EQ(profile.GetAmountOfCoins(), coins) << "nothing is paid before the gift is taken";
    ASSERT_TRUE(UIScreenController::PressButton("GetButton"));
    EXPECT_FALSE(UIScreenController::PressButton("GetButton"));
    gift->GetBtnOnClick();
    ASSERT_TRUE(StepUntil([gift] { return !gift->gameObject().activeSelf(); }, 60));
    const DailyLandingAward& first = DailyLandingAwards::awards.front();
    EXPECT_EQ(profile.GetAmountOfCoins(), coins + first.Amount)
        << "the first day pays the table's first row once";
    EXPECT_EQ(profile.dailyLandingInRow(), 1);
    EXPECT_FALSE(popup->receiveGo->activeSelf());
    EXPECT_TRUE(popup->waitTomorrowGo->activeSelf());

    for (int i = 0; i < 8 && !ui->IsPopupQueueEmpty(); ++i) ui->ClosePopup();
    profile.RunCompleted();
    Revisit();
    EXPECT_EQ(Offers(), 0) << "offered twice in one launch";
}

TEST_F(DailyScreens, RunningThroughALetterCollectsItAndTheNextLetterFollowsAfterAPause) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.InitDailyWord("TRACK", 3600);
    DailyLetterPickupManager* manager = DailyLetterPickupManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->letter, 'T');
    ASSERT_FALSE(manager->pickups.empty()) << "the track's spawn points hold letter pickups";
    DailyLetterPickup& pickup = *manager->pickups.front();
    pickup.Activate();
    EXPECT_TRUE(pickup.CanPickup());
    StartRunningSettled();
    const int score = GameStats::Instance().score();
    pickup.NotifyPickup(nullptr);
    pickup.NotifyPickup(nullptr);  // one contact reported twice
    EXPECT_EQ(profile.dailyWordUnlockedMask(), 0b1);
    EXPECT_EQ(GameStats::Instance().letterPickups(), 1);
    EXPECT_GE(GameStats::Instance().score(), score);
    EXPECT_FALSE(pickup.CanPickup());
    EXPECT_EQ(manager->letter, 'T') << "the next letter waits a moment";
    Step(130);
    EXPECT_EQ(manager->letter, 'R');
    for (const DailyLetterPickup* p : manager->pickups) EXPECT_EQ(p->letter, 'R');

    // With the word complete, letters neither show nor can be taken.
    for (char c : std::string("RACK")) profile.PickedupLetter(c);
    manager->UpdateLetter();
    EXPECT_EQ(manager->letter, 0);
    DailyLetterPickup& other = *manager->pickups.back();
    other.Activate();
    EXPECT_FALSE(other.CanPickup());
}
}  // namespace
