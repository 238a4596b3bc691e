// The upgrade screen in the booted game: a row after a purchase (its tier marks, the next price, "Max" at
// the top tier, the consumables' counts), and taps that must buy nothing: while the list slides in and
// while a purchase is being paid.
#include "ui/upgrade_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "profile/player_info.h"
#include "store/purchase_handler.h"
#include "tests/app/game_fixture.h"
#include "ui/ui_screen_controller.h"

namespace {

// Boots the game to its front screen, opens the upgrades screen through the controller, clicks buy
// buttons and compares what the row shows with what PlayerInfo holds. SetUp supplies the
// controller and Open the screen pointer, so Open must come before any Row call. Purchases go
// through the real button, so a tap's whole effect on coins, tiers, labels and marks is checked
// together.
class UpgradeScreenTest : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
    }
    // With settle false this returns one step after the push, while the rows still slide, so a
    // test can tap during the animation.
    void Open(bool settle = true) {
        ui->PushScreen("UpgradesUI_shop");
        Step(1);
        ASSERT_EQ(ui->GetTopScreenName(), "UpgradesUI_shop");
        screen = dynamic_cast<UpgradeScreen*>(ui->GetScreenFromCache("UpgradesUI_shop"));
        ASSERT_NE(screen, nullptr);
        if (settle) {
            ASSERT_TRUE(StepUntil([this] { return !screen->tweening(); }, 120));
        }
    }
    [[nodiscard]] const UpgradeHelper& Row(PropType type) const {
        const UpgradeHelper* row = screen->Row(type);
        EXPECT_NE(row, nullptr);
        return *row;
    }
    // Counts marks whose colour equals this one exactly, so changing the screen's fill colour
    // without changing it here makes every count 0.
    [[nodiscard]] static int Filled(const UpgradeHelper& row) {
        int n = 0;
        for (const UISprite* mark : row.tierMarks)
            n += mark->color == Vector4(1.0f, 0.82f, 0.12f, 1.0f) ? 1 : 0;
        return n;
    }
    static std::string Number(int value) {
        std::string text;
        NumberFormat::Thousands(text, value);
        return text;
    }

    UIScreenController* ui = nullptr;
    UpgradeScreen* screen = nullptr;
};

TEST_F(UpgradeScreenTest, EveryPowerUpAndConsumableHasARowWithItsIconAndName) {
    Open();
    for (PropType type : UpgradeScreen::powerupPermanent) {
        const UpgradeHelper& row = Row(type);
        EXPECT_TRUE(row.permanent);
        EXPECT_FALSE(row.tierMarks.empty());
        EXPECT_FALSE(row.titleLabel->text.empty());
    }
    for (PropType type : UpgradeScreen::powerupSingleUse) {
        const UpgradeHelper& row = Row(type);
        EXPECT_FALSE(row.permanent);
        EXPECT_TRUE(row.tierMarks.empty());
        EXPECT_FALSE(row.amountLabel->text.empty());
    }
}

TEST_F(UpgradeScreenTest, BuyingRaisesTheRowAtOnceAndTheTopTierReadsMax) {
    PlayerInfo& profile = PlayerInfo::Instance();
    struct Case {
        const char* what;
        PropType type;
        int tierBefore;  // tiers bought before the screen opens
        bool maxedAfter;
    };
    const Case cases[] = {
        {"first jetpack tier", PropType::flypack, 0, false},
        {"a middle magnet tier", PropType::coinmagnet, 2, false},
        {"the last multiplier tier", PropType::doubleMultiplier, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tiers are raised before Open, so the row has to show them from its first display. The
        // profile is shared by all cases, and each case uses a different type so that earlier
        // purchases do not add to its tier.
        for (int k = 0; k < c.tierBefore; ++k) profile.IncreasePowerupTier(c.type);
        profile.amountOfCoins = 1000000;
        Open();
        const UpgradeHelper& row = Row(c.type);
        ASSERT_EQ(Filled(row), c.tierBefore);
        // The price shown is the price paid.
        const int shown = row.nextPrice();
        // The price was copied before the click because nextPrice() moves on with the tier. A
        // price of 0 would let the balance check pass with nothing paid.
        ASSERT_GT(shown, 0);
        EXPECT_EQ(row.priceLabel->text, Number(shown));
        ASSERT_TRUE(row.buyButton->Click());
        // No Step runs between the click and these checks, so payment, tier and row must all
        // change within the click itself.
        EXPECT_EQ(profile.GetAmountOfCoins(), 1000000 - shown);
        EXPECT_EQ(profile.GetCurrentTier(c.type), c.tierBefore + 1);
        EXPECT_EQ(Filled(row), c.tierBefore + 1);
        // The multiplier case goes from 4 to 5, the top tier, where price, button and coin icon
        // give way to "Max"; the other two reach 1 and 3 and must show a dearer next tier.
        if (c.maxedAfter) {
            EXPECT_EQ(row.priceLabel->text, "Max");
            EXPECT_FALSE(row.buyButton->gameObject().activeSelf());
            EXPECT_FALSE(row.coin->gameObject().activeSelf());
        } else {
            EXPECT_GT(row.nextPrice(), shown);
            EXPECT_EQ(row.priceLabel->text, Number(row.nextPrice()));
            EXPECT_TRUE(row.buyButton->gameObject().activeSelf());
        }
        // Closes the screen so that the next case pushes it again and its row is read with that
        // case's tiers.
        ui->BackToPrevious();
        Step(1);
    }
}

TEST_F(UpgradeScreenTest, BuyingAConsumableCountsItAndTooLittleOpensTheNotEnoughPopup) {
    PlayerInfo& profile = PlayerInfo::Instance();
    Open();
    const UpgradeHelper& boards = Row(PropType::helmet);
    const int price = boards.nextPrice();
    const int before = profile.GetUpgradeAmount(PropType::helmet);
    // The balance equals the price exactly: the first purchase must be allowed and leave 0, which
    // makes the second tap unaffordable.
    profile.amountOfCoins = price;
    ASSERT_TRUE(boards.buyButton->Click());
    EXPECT_EQ(profile.GetUpgradeAmount(PropType::helmet), before + 1);
    // Searches for the number instead of comparing the whole label, so other text may surround the
    // count.
    EXPECT_NE(boards.amountLabel->text.find(Number(before + 1)), std::string::npos)
        << boards.amountLabel->text;
    EXPECT_EQ(profile.GetAmountOfCoins(), 0);
    ASSERT_TRUE(boards.buyButton->Click());
    Step(2);
    EXPECT_EQ(profile.GetUpgradeAmount(PropType::helmet), before + 1);
    EXPECT_EQ(ui->GetCurrentPopupName(), "NotEnoughCurencyPopup");
}

TEST_F(UpgradeScreenTest, TapsWhileSlidingInOrWhileAPurchaseIsPaidBuyNothing) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins = 1000000;
    Open(false);
    // Without this check the tap below could land after the slide and would no longer test the
    // block.
    ASSERT_TRUE(screen->tweening());
    // The button still reports the click as taken; that nothing was bought shows only in the tier
    // and the balance.
    EXPECT_TRUE(Row(PropType::flypack).buyButton->Click());
    EXPECT_EQ(profile.GetCurrentTier(PropType::flypack), 0);
    EXPECT_EQ(profile.GetAmountOfCoins(), 1000000);
    ASSERT_TRUE(StepUntil([this] { return !screen->tweening(); }, 120));

    // A second tap arriving while the first is being paid (here from a listener of the balance).
    const UpgradeHelper& row = Row(PropType::flypack);
    const int price = row.nextPrice();
    int retaps = 0;
    // Paying changes the balance, which runs this listener inside the outer Click, so the inner
    // click arrives before the first purchase has returned.
    const int token = profile.onCoinsChanged.Subscribe([&] {
        ++retaps;
        row.buyButton->Click();
    });
    ASSERT_TRUE(row.buyButton->Click());
    // The listener captures locals by reference, so it must be gone before they go out of scope.
    profile.onCoinsChanged.Unsubscribe(token);
    // Proves that the nested tap really happened; otherwise the two checks below would pass on a
    // single ordinary purchase. A second purchase would give tier 2 and a lower balance.
    EXPECT_GE(retaps, 1);
    EXPECT_EQ(profile.GetCurrentTier(PropType::flypack), 1);
    EXPECT_EQ(profile.GetAmountOfCoins(), 1000000 - price);
}

}  // namespace
