// The board screen in the booted game: what the action button offers for a board and its outfits, buying
// a board and an outfit, equipping, and buying board charges.
#include "ui/helm_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogues/helmet_themes.h"
#include "catalogues/upgrades.h"
#include "platform/ui/ui_button.h"
#include "powerups/helmet.h"
#include "presentation/character_preview.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"
#include "ui/ui_carousel.h"
#include "ui/ui_screen_controller.h"

namespace {

using HelmType = Helmets::HelmType;
using State = HelmScreen::ButtonState;

// Boots the game, opens the board screen over the main menu and keeps a pointer to it. The tests
// pick a board or outfit with Show, press a button by name with Tap, then compare the screen's
// button state and the shared PlayerInfo with what should have changed.
class HelmScreenTest : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
        ui->PushScreen("HelmScreen");
        Step(2);
        screen = dynamic_cast<HelmScreen*>(ui->GetScreenFromCache("HelmScreen"));
        ASSERT_NE(screen, nullptr);
    }
    // Slot -1 means the board itself and 0 or more is an index into its outfits. The carousel is
    // centred first and given a frame, and the slot is chosen last, so that the explicit choice is
    // the one in force when the caller reads the button.
    void Show(HelmType helm, int slot) {
        const std::vector<HelmType> shown = HelmScreen::ShownHelmets();
        const auto it = std::find(shown.begin(), shown.end(), helm);
        ASSERT_NE(it, shown.end());
        screen->carousel()->CenterOn(static_cast<int>(it - shown.begin()), true);
        Step(1);
        screen->ShowHelmet(helm, slot);
    }
    // False covers both a missing button and a click that the button did not accept.
    static bool Tap(const char* name) {
        UIButton* b = UIButton::Find(name);
        return b && b->Click();
    }
    UIScreenController* ui = nullptr;
    HelmScreen* screen = nullptr;
};

TEST_F(HelmScreenTest, BuyingABoardThenItsOutfitThenEquippingIt) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const Helmets::Helm* hopper = Helmets::Find(HelmType::hopper);
    ASSERT_NE(hopper, nullptr);
    const std::vector<HelmetTheme>* themes = HelmetThemes::Find(HelmType::hopper);
    ASSERT_TRUE(themes && !themes->empty());
    const HelmetTheme& outfit = (*themes)[0];
    // The purse holds exactly the two prices, each in its own currency, so ending with zero coins
    // and zero keys shows that both were charged once and in full.
    profile.amountOfCoins =
        hopper->price + (outfit.unlockType == Helmets::UnlockType::coins ? outfit.price : 0);
    profile.SetAmountOfKeys(outfit.unlockType == Helmets::UnlockType::keys ? outfit.price : 0);

    // This local type hides the fixture's Step function for the rest of the test, so frames
    // advance only inside Show.
    struct Step {
        const char* what;
        int slot;
        State before;
        State after;
    };
    // The rows depend on their order, as each starts from the profile the previous one left. Slot
    // 0 goes from locked to buy only because the board was bought in between, and switching the
    // outfit on does not equip the board, which still reads select in the last row.
    const Step steps[] = {
        {"the outfit waits for its board", 0, State::locked, State::locked},
        {"the board is bought", -1, State::buy, State::select},
        {"then its outfit", 0, State::buy, State::activate},
        {"the outfit is switched on", 0, State::activate, State::active},
        {"the board is equipped", -1, State::select, State::selected},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Show(HelmType::hopper, s.slot);
        EXPECT_EQ(screen->buttonState().state, s.before);
        // The result is ignored because the locked row expects only that the state stays the same,
        // whether or not the click is accepted.
        Tap("SelectButton");
        EXPECT_EQ(screen->buttonState().state, s.after);
    }
    EXPECT_EQ(profile.GetAmountOfCoins(), 0);
    EXPECT_EQ(profile.GetAmountOfKeys(), 0);
    EXPECT_EQ(profile.currentHelmet(), HelmType::hopper);
    EXPECT_TRUE(profile.helmetUserData().IsThemeActive(HelmType::hopper, outfit.identifier));
}

TEST_F(HelmScreenTest, BuyingABoardChargeAddsOneAndTooLittlePaysNothing) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int price = Upgrades::Find(PropType::helmet)->pricesRaw->at(0);
    const int before = profile.GetUpgradeAmount(PropType::helmet);
    profile.amountOfCoins = price;
    ASSERT_TRUE(Tap("BuyChargeButton"));
    EXPECT_EQ(profile.GetUpgradeAmount(PropType::helmet), before + 1);
    EXPECT_EQ(profile.GetAmountOfCoins(), 0);
    // The purse is now empty, yet the tap must still be accepted. Only the number of charges tells
    // a refused purchase from a paid one.
    ASSERT_TRUE(Tap("BuyChargeButton"));
    EXPECT_EQ(profile.GetUpgradeAmount(PropType::helmet), before + 1);
}

}  // namespace

namespace {
TEST_F(HelmScreenTest, EachCardShowsItsBoardWithThePlayersCharacterAboardAndTheOutfitChosen) {
    CharacterPreview* preview = screen->preview();
    ASSERT_NE(preview, nullptr);
    const std::vector<HelmType>& order = Helmets::helmOrder();
    ASSERT_EQ(preview->count(), order.size());
    const HelmType first = HelmScreen::ShownHelmets().front();
    // The preview is indexed by the full board order, while the carousel holds only the shown
    // boards, so the position has to be looked up again here.
    const size_t slot = static_cast<size_t>(std::find(order.begin(), order.end(), first) - order.begin());
    Show(first, -1);
    Step(2);
    ASSERT_NE(preview->board(slot), nullptr);
    ASSERT_NE(preview->body(slot), nullptr);
    EXPECT_TRUE(preview->body(slot)->gameObject.activeInHierarchy());
    EXPECT_EQ(preview->boardSet(slot), -1);
    // A board not on the strip (still hidden in the shop) is not drawn.
    for (size_t i = 0; i < order.size(); ++i) {
        const Transform* card =
            screen->carousel()->transform().Find("Card_" + std::string(EnumName(order[i])));
        if (card && !card->gameObject.activeSelf()) {
            // Either no board model at all or an inactive one satisfies this.
            EXPECT_FALSE(preview->board(i) && preview->board(i)->gameObject.activeInHierarchy()) << i;
        }
    }

    // An outfit of the board adds its parts; the plain board drops them again.
    const int partsBefore = preview->board(slot)->childCount();
    screen->ThemeButtonClicked(0);
    EXPECT_EQ(preview->boardSet(slot), 0);
    // The part count is compared only when the board has more than one custom set.
    if (const auto* sets = Helmet::Instance()->GetCustomSets(first); sets && sets->size() > 1) {
        EXPECT_GT(preview->board(slot)->childCount(), partsBefore);
    }
    screen->ThemeButtonClicked(-1);
    Step(1);
    EXPECT_EQ(preview->boardSet(slot), -1);

    ui->PushScreen("FrontUI");
    Step(2);
    EXPECT_FALSE(preview->shown());
}
}  // namespace
