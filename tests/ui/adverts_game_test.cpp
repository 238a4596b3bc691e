// Adverts in the real game: a revive video on the save-me offer, the game-over screen's double coins, the
// free-gift popup and the main menu's three-minute gift, all through the buttons a player presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/adverts.h"
#include "platform/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "profile/date_time.h"
#include "profile/player_info.h"
#include "store/advert_bridge.h"
#include "store/brume_sdk_listener.h"
#include "store/reward_ids.h"
#include "tests/app/game_fixture.h"
#include "ui/advert_overlay.h"
#include "ui/game_over_screen.h"
#include "ui/get_free_reward_popup.h"
#include "ui/main_screen.h"
#include "ui/save_me_button.h"
#include "ui/save_me_popup.h"
#include "ui/ui_screen_controller.h"

namespace {

// Plays through the advert rewards with a fixed clock and a built-in advert service whose videos
// last a second. A typical test fills the service, reaches an offer through the menu or a forced
// crash, presses its button, steps frames until the overlay has gone, then compares the profile's
// coins and keys with amounts read beforehand. Finish reports a video's end straight to the
// listener, for reports that come late or twice. The clock, the advert service and the payment
// ledger are reached through static calls, so tests set the clock before booting and compare
// against earlier readings.
DateTime Noon() {
    return *DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
}

// Brings each test to a quiet main menu, with no popup waiting that could take the button presses
// meant for the menu. The helpers contain ASSERTs, which end only the helper they stand in.
class AdvertsInGame : public game_test::GameFixture {
  protected:
    void SetUp() override {
        // The clock is fixed before the base SetUp boots the game, so gift times worked out during
        // start-up already count from noon.
        DateTime::SetClockForTests(Noon());
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
        while (!ui->IsPopupQueueEmpty()) ui->ClosePopup();
        Step(30);
    }
    void TearDown() override {
        GameFixture::TearDown();
        // Clears the fixed time only after the game is torn down; left in place, it would carry
        // over into whichever test runs next in the process.
        DateTime::SetClockForTests(std::nullopt);
    }
    // The built-in service with adverts to give, and a video loaded.
    void Fill(AdvertFill fill = AdvertFill::Always) {
        DesktopAdverts::Settings s;
        s.fill = fill;
        // Short times keep the frame counts low. If a frame is a sixtieth of a second, the 20
        // steps at the end last a third of a second, longer than this load.
        s.loadSeconds = 0.2f;
        s.videoSeconds = 1.0f;
        s.interstitialSeconds = 0.5f;
        // The service is swapped first so that listening and starting below apply to the new one.
        Adverts::UseDesktop(s);
        AdvertBridge::Listen();
        AdvertBridge::StartAD();
        Step(20);
    }
    // The result matters as much as the press: tests expect false when a button is covered, still
    // moving in or already hiding.
    bool Press(const char* button) { return UIScreenController::PressButton(button); }
    void PlayFromMenu() {
        ASSERT_TRUE(Press("PlayButton"));
        ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    }
    void CrashUntilSaveMe() {
        Step(30);
        // Reports the hit directly, so the crash does not depend on what the track has laid in
        // front of the player.
        game->OnCriticalHit(Character_CriticalHitType::Train);
        ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentPopupName() == "SaveMePopup"; }, 600));
        Step(50);  // a look at the offer
    }
    void DeclineToGameOver() {
        // Calls Decline on the popup itself, so the step does not depend on the cancel button
        // being pressable.
        dynamic_cast<SaveMePopup*>(ui->GetScreenFromCache("SaveMePopup"))->Decline();
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 120));
    }
    [[nodiscard]] GameOverScreen* gameOver() const {
        return dynamic_cast<GameOverScreen*>(ui->GetScreenFromCache("GameoverUI"));
    }
    [[nodiscard]] GetFreeRewardPopup* giftPopup() const {
        return dynamic_cast<GetFreeRewardPopup*>(ui->GetScreenFromCache("GetFreeRewardPopup"));
    }
    [[nodiscard]] static bool Covering() {
        // An overlay that does not exist counts as not covering, so waits for an advert to end
        // also pass when none was ever shown.
        return AdvertOverlay::Instance() && AdvertOverlay::Instance()->covering();
    }
    static void Finish(int rewardId) {
        BrumeSdkListener::OnAdEvent(BrumeSdk::AdEventType::RewardAdShowFinished, rewardId, "");
    }
    UIScreenController* ui = nullptr;
};

TEST_F(AdvertsInGame, ARunRevivedByAVideoThenItsCoinsDoubledByAnother) {
    Fill();
    PlayerInfo& profile = PlayerInfo::Instance();
    // With no keys in the profile, a revive cannot have been paid for with them; the check for
    // zero further down confirms that none were taken.
    profile.SetAmountOfKeys(0);
    const int coinsBefore = profile.GetAmountOfCoins();
    PlayFromMenu();
    CrashUntilSaveMe();
    auto* offer = dynamic_cast<SaveMePopup*>(ui->GetScreenFromCache("SaveMePopup"));
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->watchVideoShown());
    EXPECT_FALSE(offer->useKeysShown()) << "the first save-me offers the video alone";
    ASSERT_TRUE(Press("WatchVideoButton"));
    ASSERT_TRUE(Covering());
    // Read once the video already covers the offer, and compared on the first frame after it has
    // gone, so any time counted during the video would show as a difference.
    const float clockAtStart = offer->timeLeft;
    EXPECT_FALSE(Press("CancelButton")) << "the advert covers the offer";
    ASSERT_TRUE(StepUntil([] { return !Covering(); }, 120));
    EXPECT_FLOAT_EQ(offer->timeLeft, clockAtStart) << "the clock stood still while the video played";
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 120));
    EXPECT_EQ(profile.GetAmountOfKeys(), 0);
    // The revive by video leaves the key price at 4, although no key was spent.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
    EXPECT_EQ(BrumeSdk::Instance().ledger.paid["revives"], 1);

    // The next crash is declined; the game-over screen offers the video once its count-up has ended.
    CrashUntilSaveMe();
    // Set between the crash and the decline so that the game-over screen banks a known amount: 37
    // on arrival, then another 37 from the video, 74 in all.
    GameStats::Instance().SetCoins(37);
    DeclineToGameOver();
    GameOverScreen* over = gameOver();
    ASSERT_TRUE(StepUntil([over] { return over->giftEnable(); }, 300));
    ASSERT_TRUE(StepUntil([] { return !Covering(); }, 120));  // the level-passed interstitial
    ASSERT_TRUE(over->doubleOffered());
    EXPECT_EQ(profile.GetAmountOfCoins(), coinsBefore + 37);
    ASSERT_TRUE(Press("DoubleCoinsButton"));
    EXPECT_FALSE(over->doubleOffered()) << "pressed once, the offer is gone for this visit";
    ASSERT_TRUE(StepUntil([] { return !Covering(); }, 120));
    EXPECT_EQ(profile.GetAmountOfCoins(), coinsBefore + 74);
    EXPECT_FALSE(profile.dirty()) << "the doubled coins are saved at once";
    // A second report of the same video (another result handler) pays nothing more.
    Finish(ToInt(RewardId::DoubleCoins));
    EXPECT_EQ(profile.GetAmountOfCoins(), coinsBefore + 74);
    EXPECT_EQ(over->doublePayouts(), 1);
    // Gives the label time to reach its final figure before its text is read.
    Step(60);
    const UILabel* coins = over->Find<UILabel>("CoinsLabel");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->text, "74");
}

TEST_F(AdvertsInGame, ARevivesVideoThatFinishesTooLateRevivesNothing) {
    // Only ClosedTheVideo shuts the overlay by hand. The other two share a branch and differ in
    // what follows, as LaterOfferOpen starts another run and crashes again.
    enum class Meanwhile { RanOut, ClosedTheVideo, LaterOfferOpen };
    struct Path {
        const char* what;
        // After the video was asked for on the first offer of the run: what happens before it finishes.
        Meanwhile meanwhile;
        bool expectGameOver;
    };
    const Path paths[] = {
        {"the offer ran out", Meanwhile::RanOut, true},
        {"the player closed the video", Meanwhile::ClosedTheVideo, true},
        {"a later offer is open (the game was in the background)", Meanwhile::LaterOfferOpen, false},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        Boot();
        // Each path boots a new game, so the controller pointer fetched in SetUp has to be fetched
        // again.
        ui = UIScreenController::Instance();
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
        while (!ui->IsPopupQueueEmpty()) ui->ClosePopup();
        Fill();
        PlayFromMenu();
        CrashUntilSaveMe();
        ASSERT_TRUE(Press("WatchVideoButton"));
        if (p.meanwhile == Meanwhile::ClosedTheVideo) {
            ASSERT_TRUE(Covering());
            AdvertOverlay::Instance()->CloseOnClick();
        } else {
            // The video plays on, out of the game's sight.
            Adverts::UseDesktop(DesktopAdverts::Settings{});
        }
        DeclineToGameOver();
        if (p.meanwhile == Meanwhile::LaterOfferOpen) {
            // PlayButton is pressed by name, so this helper also starts a run from the game-over
            // screen.
            PlayFromMenu();
            CrashUntilSaveMe();
        }
        // Read just before the late report, so that only a payment made by that report can change
        // the figure.
        const int revivesBefore = BrumeSdk::Instance().ledger.paid["revives"];
        // The late report itself. By now the offer that asked for the video has been declined,
        // whichever path was taken.
        Finish(ToInt(RewardId::Revive));
        Step(30);
        EXPECT_EQ(BrumeSdk::Instance().ledger.paid["revives"], revivesBefore);
        EXPECT_GE(SaveMeButton::ignoredLateAdverts, 1);
        EXPECT_FALSE(game->IsRunningStateCurrent());
        if (p.expectGameOver)
            EXPECT_EQ(ui->GetTopScreenName(), "GameoverUI");
        else
            EXPECT_EQ(ui->GetCurrentPopupName(), "SaveMePopup")
                << "the open offer is still the player's to take";
    }
}

TEST_F(AdvertsInGame, TheGiftPopupPaysOnceAndOnlyFromItsTakeButton) {
    PlayerInfo& profile = PlayerInfo::Instance();
    struct Case {
        FreeRewardType type;
        const char* message;
        int coins, keys;
        bool closeButton;
    };
    // Messages are compared exactly, leading spaces included. The notset row pays nothing, yet its
    // popup must still open, hide and run its callback once.
    const Case cases[] = {
        {FreeRewardType::viewcoins, " 500 Coins Reward", 500, 0, false},
        {FreeRewardType::viewkeys, "2 Gems Reward", 0, 2, false},
        {FreeRewardType::coins, " 200 Coins Reward", 200, 0, true},
        {FreeRewardType::notset, "", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        int callbacks = 0;
        // Read afresh for each case because the payouts add up in one profile: the third case
        // starts 500 coins and 2 keys above the first.
        const int coins = profile.GetAmountOfCoins(), keys = profile.GetAmountOfKeys();
        FreeRewardManager::Instance().SetFreeRewardType(c.type, [&callbacks] { ++callbacks; });
        ASSERT_EQ(ui->GetCurrentPopupName(), "GetFreeRewardPopup");
        GetFreeRewardPopup* popup = giftPopup();
        ASSERT_NE(popup, nullptr);
        Step();
        EXPECT_FALSE(Press("GetButton")) << "not while the panel comes in";
        ASSERT_TRUE(StepUntil([popup] { return popup->ready(); }, 60));
        EXPECT_EQ(popup->Find<UILabel>("FreeMessageLabel")->text, c.message);
        EXPECT_EQ(popup->Find<UIButton>("CloseButton")->gameObject().activeSelf(), c.closeButton);
        ASSERT_TRUE(Press("GetButton"));
        EXPECT_FALSE(Press("GetButton")) << "the popup is hiding";
        popup->GetBtnOnClick();  // a handler called again by other means
        // No frame has run since the press, so this also shows that payment happens in the press
        // itself and not when the popup has finished hiding.
        EXPECT_EQ(profile.GetAmountOfCoins(), coins + c.coins);
        EXPECT_EQ(profile.GetAmountOfKeys(), keys + c.keys);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(profile.dirty());
        ASSERT_TRUE(StepUntil([popup] { return !popup->gameObject().activeSelf(); }, 60));
        EXPECT_TRUE(ui->IsPopupQueueEmpty());
    }
}

TEST_F(AdvertsInGame, TheMenuGiftComesEveryThreeMinutesOfTheClock) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const UILabel* label = ui->GetScreenFromCache("FrontUI")->Find<UILabel>("FreeDelayTime");
    ASSERT_NE(label, nullptr);
    // Nothing has been stored yet, so there is no time to wait for and the label stays empty.
    EXPECT_TRUE(MainScreen::IsCoolingDownOver()) << "on a first start the gift is there at once";
    EXPECT_EQ(label->text, "");

    // Closed without taking: nothing paid, the gift stays.
    const int coins = profile.GetAmountOfCoins(), keys = profile.GetAmountOfKeys();
    ASSERT_TRUE(Press("FreeGiftButton"));
    ASSERT_TRUE(StepUntil([this] { return giftPopup()->ready(); }, 60));
    ASSERT_TRUE(Press("CloseButton"));
    ASSERT_TRUE(StepUntil([this] { return ui->IsPopupQueueEmpty(); }, 60));
    Step(30);
    EXPECT_EQ(profile.GetAmountOfCoins() + profile.GetAmountOfKeys(), coins + keys);
    EXPECT_TRUE(MainScreen::IsCoolingDownOver());

    ASSERT_TRUE(Press("FreeGiftButton"));
    ASSERT_TRUE(StepUntil([this] { return giftPopup()->ready(); }, 60));
    ASSERT_TRUE(Press("GetButton"));
    const int gotCoins = profile.GetAmountOfCoins() - coins, gotKeys = profile.GetAmountOfKeys() - keys;
    // The menu gift may be either kind, so both outcomes are accepted, but never a mixture or a
    // double payment.
    EXPECT_TRUE((gotCoins == 200 && gotKeys == 0) || (gotCoins == 0 && gotKeys == 1))
        << gotCoins << " " << gotKeys;
    // The clock is still frozen at noon, so the next gift falls at exactly 12:03:00 and the stored
    // text can be compared whole.
    EXPECT_EQ(PlayerPrefs::GetString("NextFreeTimeStr"), Noon().AddSeconds(180).ToString());
    ASSERT_TRUE(StepUntil([this] { return ui->IsPopupQueueEmpty(); }, 60));
    Step(30);

    struct Moment {
        int seconds;  // after the gift was taken
        const char* label;
        bool available;
    };
    // The label shows what is left of 180 seconds: after 100 seconds 80 remain, shown as 01:20. At
    // 180 the label reads 00:00 and the gift is still withheld; it is free only once the time has
    // passed, at 181.
    const Moment moments[] = {{0, "03:00", false},
                              {1, "02:59", false},
                              {100, "01:20", false},
                              {180, "00:00", false},
                              {181, "", true}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.seconds);
        DateTime::SetClockForTests(Noon().AddSeconds(m.seconds));
        const int before = profile.GetAmountOfCoins() + profile.GetAmountOfKeys();
        if (!m.available) {
            // The result is ignored on purpose: whether or not the button accepts the press, no
            // popup may open and nothing may be paid.
            Press("FreeGiftButton");
            EXPECT_TRUE(ui->IsPopupQueueEmpty()) << "no gift while the clock runs";
            EXPECT_EQ(profile.GetAmountOfCoins() + profile.GetAmountOfKeys(), before);
        }
        // The menu needs a frame to rewrite its label after the clock has been moved.
        Step();
        EXPECT_EQ(label->text, m.label);
        EXPECT_EQ(MainScreen::IsCoolingDownOver(), m.available);
    }
}

TEST_F(AdvertsInGame, TheCoinBoxVideoGivesKeysThenCoinsThroughTheGiftPopup) {
    Fill();
    PlayerInfo& profile = PlayerInfo::Instance();
    struct Gift {
        int coins, keys;
    };
    // The gifts alternate from one video to the next; the third round shows that keys come again
    // after coins.
    for (const Gift& p : {Gift{0, 2}, Gift{500, 0}, Gift{0, 2}}) {
        SCOPED_TRACE(p.coins);
        const int coins = profile.GetAmountOfCoins(), keys = profile.GetAmountOfKeys();
        // The previous round used up the loaded video, so each round waits for the next one.
        ASSERT_TRUE(StepUntil([] { return BrumeSdk::Instance().HasRewardAd(); }, 240));
        auto* menu = dynamic_cast<MainScreen*>(ui->GetScreenFromCache("FrontUI"));
        ASSERT_NE(menu, nullptr);
        menu->FreeCoinsOnClick();
        ASSERT_TRUE(Covering());
        ASSERT_TRUE(StepUntil([] { return !Covering(); }, 120));
        EXPECT_EQ(profile.GetAmountOfCoins(), coins) << "the video pays through the popup, not before";
        // The gift comes a moment after the video.
        ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentPopupName() == "GetFreeRewardPopup"; }, 120));
        ASSERT_TRUE(StepUntil([this] { return giftPopup()->ready(); }, 60));
        // A gift earned by watching offers no way to close it untaken, unlike the free one from
        // the menu.
        EXPECT_FALSE(giftPopup()->Find<UIButton>("CloseButton")->gameObject().activeSelf());
        ASSERT_TRUE(Press("GetButton"));
        EXPECT_EQ(profile.GetAmountOfCoins(), coins + p.coins);
        EXPECT_EQ(profile.GetAmountOfKeys(), keys + p.keys);
        ASSERT_TRUE(StepUntil([this] { return ui->IsPopupQueueEmpty(); }, 60));
    }
}

TEST_F(AdvertsInGame, AStoredGiftTimeIsReadBackAndABogusOneIsHeldToOneCoolDown) {
    struct Case {
        const char* stored;
        double waitSeconds;  // from now
    };
    // A time one minute ahead is kept as it is, one decades ahead is cut to the 180 seconds of a
    // single cool-down, and a past or unreadable one means no wait.
    const Case cases[] = {
        {"06/01/2026 12:01:00", 60.0},
        {"06/01/2099 12:00:00", 180.0},
        {"06/01/2026 11:00:00", 0.0},
        {"not a time", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MainScreen::SetNextFreeTimeStr(c.stored);
        // Setting the text alone is not enough for the check; the reload turns it into the time
        // that NextFreeDTime returns.
        MainScreen::ReloadNextFreeDTime();
        // A past time gives a negative difference: 11:00 is -3600 seconds from noon, which the
        // lower bound turns into no wait.
        const double wait = std::max(0.0, MainScreen::NextFreeDTime().SecondsSince(Noon()));
        EXPECT_DOUBLE_EQ(wait, c.waitSeconds);
        EXPECT_EQ(MainScreen::IsCoolingDownOver(), c.waitSeconds == 0.0);
    }
}

}  // namespace
