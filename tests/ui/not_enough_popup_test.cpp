// The not-enough popup in the booted game: its words follow what is missing and offer only what can be
// done (there is no advert service; the coin shop is offered outside a run).
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_label.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"
#include "ui/not_enough_curency_popup.h"
#include "ui/ui_screen_controller.h"

namespace {

// Leaves the profile short of one currency, asks for the popup with a price, and reads the labels
// and buttons it then shows. Each row of the case table is one round: set the balances, set up the
// popup, step twice, check, close. The rounds share one game and one profile, so each sets both
// balances afresh and must leave the popup queue empty for the next.
class NotEnoughPopup : public game_test::GameFixture {};

// Lower-cases a copy of the text but not the word, so callers have to pass the word in small
// letters; one with a capital would not be found.
bool Contains(const std::string& text, const char* word) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(word) != std::string::npos;
}

TEST_F(NotEnoughPopup, SaysWhatIsMissingAndOffersNothingItCannotGive) {
    UIScreenController* ui = UIScreenController::Instance();
    ASSERT_NE(ui, nullptr);
    PlayerInfo& profile = PlayerInfo::Instance();
    struct Case {
        bool keys;
        int have, cost;
        const char* title;
        const char* description;
    };
    const Case cases[] = {
        {true, 0, 1, "Not Enough Keys", "You need 1 more key."},
        {true, 3, 8, "Not Enough Keys", "You need 5 more keys."},
        {false, 4999, 5000, "Not Enough Coins", "You need 1 more coin."},
        {false, 0, 2500, "Not Enough Coins", "You need 2,500 more coins."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The currency not asked for is set to zero. The missing amount is the price less what is
        // held: 3 keys against a price of 8 leave 5 to get.
        profile.SetAmountOfKeys(c.keys ? c.have : 0);
        profile.amountOfCoins = c.keys ? 0 : c.have;
        NotEnoughCurencyPopup::SetupNativePopup(c.cost, c.keys);
        Step(2);
        ASSERT_EQ(ui->GetCurrentPopupName(), "NotEnoughCurencyPopup");
        UIBaseScreen* popup = ui->GetScreenFromCache("NotEnoughCurencyPopup");
        ASSERT_NE(popup, nullptr);
        const std::string title = popup->Find<UILabel>("TitleLabel")->text;
        const std::string description = popup->Find<UILabel>("DescriptionLabel")->text;
        EXPECT_EQ(title, c.title);
        // rfind from position 0 can match only at the very beginning, so the description must open
        // with the expected sentence but may go on after it.
        EXPECT_EQ(description.rfind(c.description, 0), 0u) << description;
        for (const std::string& text : {title, description}) {
            EXPECT_FALSE(Contains(text, "gem")) << text;
            EXPECT_FALSE(Contains(text, "video")) << text << ": there is no advert service";
            EXPECT_FALSE(Contains(text, "shop")) << text << ": there is no shop";
            EXPECT_FALSE(Contains(text, c.keys ? "coin" : "key")) << text;
        }
        // In the menu the get button leads to the coin shop; no label promises anything to come.
        EXPECT_TRUE(popup->Find<UIWidget>("GetButton")->gameObject().activeInHierarchy());
        EXPECT_FALSE(popup->Find<UIWidget>("ShopLabel")->gameObject().activeInHierarchy());
        EXPECT_TRUE(popup->Find<UIWidget>("CloseButton")->gameObject().activeInHierarchy());
        ASSERT_TRUE(UIScreenController::PressButton("CloseButton"));
        Step(2);
        EXPECT_TRUE(ui->IsPopupQueueEmpty());
    }
}

}  // namespace
