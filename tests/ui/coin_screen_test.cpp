// The coin shop in the booted game: what its rows show, that a pack pressed buys nothing and says so, the
// free-keys video's cool-down, and the ways into the shop.
#include "ui/coin_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs.h"
#include "platform/sprite_sheet.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_list.h"
#include "platform/ui/ui_sprite.h"
#include "profile/date_time.h"
#include "profile/player_info.h"
#include "store/in_app_data.h"
#include "store/purchase_handler.h"
#include "tests/app/game_fixture.h"
#include "ui/not_enough_curency_popup.h"
#include "ui/ui_screen_controller.h"

namespace {

// Opens the coin shop in a booted game and works it through its widgets: Open pushes the screen
// and hands back the cached instance, Text and Row find labels and buttons by object name, and the
// tests press and then compare labels, profile and stored preferences. Time comes from DateTime's
// test clock, so a cool-down of minutes passes without stepping its frames. That clock is shared
// by the whole process, which is why TearDown clears it.
class CoinShop : public game_test::GameFixture {
  protected:
    void TearDown() override {
        // The override is static and would outlive the test, leaving the next one at a pinned
        // noon. Clearing it does no harm where no clock was set.
        DateTime::SetClockForTests(std::nullopt);
        GameFixture::TearDown();
    }
    // Uses EXPECT rather than ASSERT, since the ASSERT macros cannot be used in a function that
    // returns a value. The cast gives null for a screen that is absent or of another type, so
    // callers check the pointer first.
    CoinScreen* Open() {
        UIScreenController* ui = UIScreenController::Instance();
        ui->PushScreen("CoinsUI_shop");
        Step(2);
        EXPECT_EQ(ui->GetTopScreenName(), "CoinsUI_shop");
        return dynamic_cast<CoinScreen*>(ui->GetScreenFromCache("CoinsUI_shop"));
    }
    // Searches in two steps, because label names such as "TitleLabel" repeat from row to row. A
    // failed search returns text like "<missing 002/Price>", so a label expected to be empty
    // cannot pass by being absent.
    static std::string Text(CoinScreen& screen, const char* row, const char* label) {
        Transform* r = UIBaseScreen::FindObject(screen.transform(), row);
        Transform* l = r ? UIBaseScreen::FindObject(*r, label) : nullptr;
        UILabel* found = l ? l->gameObject.GetComponent<UILabel>() : nullptr;
        return found ? found->text : "<missing " + std::string(row) + "/" + label + ">";
    }
    static UIButton* Row(CoinScreen& screen, const char* row) { return screen.Find<UIButton>(row); }
    // A fixed, valid civil time, so the optional can be dereferenced directly. Offsets from it
    // give exact values: 75 seconds on is 12:01:15.
    static DateTime Noon() { return *DateTime::FromCivil(2026, 6, 1, 12, 0, 0); }
};

TEST_F(CoinShop, ListsTheVideoTheTitleAndEveryPackInOrder) {
    CoinScreen* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->table(), nullptr);
    // The names are gathered in child order, so the one vector comparison catches a missing, an
    // extra and a misplaced row.
    std::vector<std::string> names;
    for (Transform* row : shop->table()->transform().children()) names.push_back(row->gameObject.name);
    const std::vector<std::string> expected = {"000", "001", "002", "003", "004", "005",
                                               "006", "007", "008", "009", "010"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(Text(*shop, "001", "TitleLabel"), "Coin Shop");
    struct Case {
        const char* row;
        const char* title;
        const char* amount;
        const char* price;
        const char* icon;
    };
    // The samples take in both currencies and the step between them: 006 is still coins, 007
    // already keys. 005 and 006 share an icon, so an icon alone does not identify a pack.
    const Case cases[] = {
        {"002", "Stack of Coins", "7,500 Coins", "$0.99", "jinbi"},
        {"005", "Chest of Coins", "45,000 Coins", "$4.99", "jinbi3"},
        {"006", "Vault of Coins", "100,000 Coins", "$9.99", "jinbi3"},
        {"007", "Bunch of Keys", "10 Keys", "$0.99", "diamond1"},
        {"010", "Crate of Keys", "300 Keys", "$19.99", "diamond4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Text(*shop, c.row, "TitleLabel"), c.title);
        EXPECT_EQ(Text(*shop, c.row, "Description"), c.amount);
        EXPECT_EQ(Text(*shop, c.row, "Price"), c.price);
        Transform* row = UIBaseScreen::FindObject(shop->transform(), c.row);
        ASSERT_NE(row, nullptr);
        UISprite* icon = UIBaseScreen::FindObject(*row, "Icon")->gameObject.GetComponent<UISprite>();
        EXPECT_EQ(icon->spriteIndex(), SpriteSheet::Shared().Find(c.icon)) << c.icon;
        // Had neither the row nor the sheet a sprite of this name, two equal negative indices
        // would satisfy the comparison above; this asks for a real one.
        EXPECT_GE(icon->spriteIndex(), 0) << c.icon;
    }
}

TEST_F(CoinShop, APackPressedChangesNothingAndSaysPurchasesAreNotAvailable) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins = 1234;
    profile.amountOfKeys = 7;
    // Writes out whatever the set-up changed, so that dirty() further down speaks only of the
    // presses.
    profile.SaveIfDirty();
    CoinScreen* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->notice(), "");
    for (const char* row : {"002", "006", "007", "010"}) {
        SCOPED_TRACE(row);
        ASSERT_NE(Row(*shop, row), nullptr);
        // Click must succeed: the pack stays pressable, and the refusal comes as the notice rather
        // than as a dead button.
        EXPECT_TRUE(Row(*shop, row)->Click());
        Step(1);
        EXPECT_EQ(shop->notice(), "Purchases are not available in this version");
        EXPECT_EQ(profile.GetAmountOfCoins(), 1234);
        EXPECT_EQ(profile.GetAmountOfKeys(), 7);
        EXPECT_FALSE(profile.dirty());
        EXPECT_EQ(PurchaseHandler::Instance().purchasesMade, 0);
    }
    // The line goes again after a while.
    Step(static_cast<int>(CoinScreen::kNoticeSeconds * 60.0f) + 10);
    // The wait converts the notice's seconds to frames at 60 a second and adds 10 to spare; a
    // 3-second notice would get 190 frames.
    EXPECT_EQ(shop->notice(), "");
}

TEST_F(CoinShop, TheVideoButtonAsksOnceAndThenWaitsOutItsCoolDown) {
    DateTime::SetClockForTests(Noon());
    int requests = 0;
    static_cast<Event<>&>(RestorePurchaseHelper::onVideoRequested).Subscribe([&] { ++requests; });
    CoinScreen* shop = Open();
    ASSERT_NE(shop, nullptr);
    UIButton* video = Row(*shop, "000");
    ASSERT_NE(video, nullptr);
    // Kept to show at the end that asking for a video pays no keys by itself.
    const int keys = PlayerInfo::Instance().GetAmountOfKeys();
    EXPECT_EQ(Text(*shop, "000", "FreeDelayTime"), "");

    struct Press {
        int secondsLater;  // from the first press
        int requestsAfter;
        const char* label;
    };
    // The cool-down is 180 seconds, so 100 seconds in leaves 80, shown as 01:20. Its last second
    // is inclusive: at 180 the label reads 00:00 and the press is still refused, while at 181 a
    // new request goes out. That one runs to 181 + 180 = 361, the time stored at the end.
    const Press presses[] = {
        {0, 1, "CD 03:00"},   {1, 1, "CD 02:59"},   {100, 1, "CD 01:20"},
        {180, 1, "CD 00:00"}, {181, 2, "CD 03:00"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.secondsLater);
        DateTime::SetClockForTests(Noon().AddSeconds(p.secondsLater));
        video->Click();
        // The label is read only after a frame has run with the moved clock.
        Step(1);
        EXPECT_EQ(requests, p.requestsAfter);
        EXPECT_EQ(Text(*shop, "000", "FreeDelayTime"), p.label);
    }
    EXPECT_EQ(shop->notice(), "No videos are available in this version");
    EXPECT_EQ(PlayerInfo::Instance().GetAmountOfKeys(), keys);
    // The end of the cool-down is kept for the next session.
    EXPECT_EQ(PlayerPrefs::GetString(RestorePurchaseHelper::kPrefsKey), Noon().AddSeconds(361).ToString());
}

TEST_F(CoinShop, AStoredCoolDownIsReadBackAndABogusOneIsHeldToOneCoolDown) {
    struct Case {
        const char* what;
        std::string stored;
        const char* label;
    };
    // What is stored is the moment the cool-down ends. A past or unreadable value counts as no
    // cool-down, and one too far ahead is cut to the full three minutes, so a clock that was put
    // back cannot block the video for a day.
    const Case cases[] = {
        {"running", Noon().AddSeconds(75).ToString(), "CD 01:15"},
        {"over", Noon().AddSeconds(-5).ToString(), ""},
        {"not a date", "soon", ""},
        {"a day ahead (the clock was put back)", Noon().AddDays(1).ToString(), "CD 03:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty data directory, cleared before the boot that reads it.
        // The value is stored after that boot and before Open, because the label is checked as
        // soon as the shop is up.
        game_test::ClearTestDataDir();
        Boot();
        DateTime::SetClockForTests(Noon());
        PlayerPrefs::SetString(RestorePurchaseHelper::kPrefsKey, c.stored);
        CoinScreen* shop = Open();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Text(*shop, "000", "FreeDelayTime"), c.label);
    }
}

TEST_F(CoinShop, TheMenuAndTheNotEnoughPopupLeadToTheShop) {
    UIScreenController* ui = UIScreenController::Instance();
    ASSERT_TRUE(UIScreenController::PressButton("ShopButton"));
    Step(2);
    EXPECT_EQ(ui->GetTopScreenName(), "CoinsUI_shop");
    ASSERT_TRUE(UIScreenController::PressButton("BackButton"));
    Step(2);
    EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");

    // A purchase the player cannot afford offers the shop.
    PlayerInfo::Instance().amountOfCoins = 10;
    // The failed purchase queues the popup itself; the test only steps frames until it shows.
    EXPECT_EQ(PurchaseHandler::Instance().PurchaseUpgrade(PropType::flypack), PurchaseResult::NotEnough);
    Step(2);
    ASSERT_EQ(ui->GetCurrentPopupName(), "NotEnoughCurencyPopup");
    ASSERT_TRUE(UIScreenController::PressButton("GetButton"));
    Step(2);
    // The popup has to leave the queue as the shop opens, or it would stay in front of it.
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    EXPECT_EQ(ui->GetTopScreenName(), "CoinsUI_shop");
    EXPECT_EQ(PlayerInfo::Instance().GetAmountOfCoins(), 10);
}

// Mid-run the shop can do nothing for the run: the popup offers only to close.
TEST_F(CoinShop, DuringARunTheNotEnoughPopupOffersNoShop) {
    StartRunningSettled();
    UIScreenController* ui = UIScreenController::Instance();
    NotEnoughCurencyPopup::SetupNativePopup(5, true);
    Step(2);
    ASSERT_EQ(ui->GetCurrentPopupName(), "NotEnoughCurencyPopup");
    UIBaseScreen* popup = ui->GetScreenFromCache("NotEnoughCurencyPopup");
    ASSERT_NE(popup, nullptr);
    // Checked in the hierarchy, so a button hidden through its parent counts as hidden too. The
    // press by name must then fail as well.
    EXPECT_FALSE(popup->Find<UIWidget>("GetButton")->gameObject().activeInHierarchy());
    EXPECT_FALSE(UIScreenController::PressButton("GetButton"));
    EXPECT_NE(ui->GetTopScreenName(), "CoinsUI_shop");
}

}  // namespace
