// The character screen in the booted game: what its one action button offers for each kind of
// ownership, buying with enough and with too little, taps while the strip slides, and the one-run trial
// of the featured character giving the player's own character back (and saving it) however the run ends.
#include "ui/character_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalogues/prop_type_names.h"
#include "core/game.h"
#include "platform/camera.h"
#include "platform/rendering.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "presentation/character_model.h"
#include "presentation/character_preview.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"
#include "ui/character_screen_manager.h"
#include "ui/ui_carousel.h"
#include "ui/ui_screen_controller.h"
#include "ui/upgrade_screen.h"

namespace {

using CharacterType = Characters::CharacterType;
using States = CharacterScreenSelectButton::ButtonStates;
using Look = CharacterScreenSelectButton::Look;

class CharacterScreenTest : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
    }
    void Open() {
        ui->PushScreen("CharacterScreen");
        Step(2);
        ASSERT_EQ(ui->GetTopScreenName(), "CharacterScreen");
        screen = dynamic_cast<CharacterScreen*>(ui->GetScreenFromCache("CharacterScreen"));
        ASSERT_NE(screen, nullptr);
    }
    // Brings the character to the centre at once and shows it in the outfit.
    void ShowCharacter(CharacterType c, int theme) {
        screen->CenterScrollOnCharacterType(c, true);
        screen->ChangeCurrentCharacterShow(c, theme);
        Step(1);
        ASSERT_FALSE(screen->tweening());
    }
    [[nodiscard]] std::string ButtonLabel() const { return screen->Find<UILabel>("SelectButtonLabel")->text; }
    static bool Tap(const char* name) {
        UIButton* b = UIButton::Find(name);
        return b && b->Click();
    }
    static bool Owns(CharacterType c) { return PlayerInfo::Instance().IsCollectionComplete(c); }

    UIScreenController* ui = nullptr;
    CharacterScreen* screen = nullptr;
};

TEST_F(CharacterScreenTest, ActionButtonSaysWhatCanBeDoneForEachKindOfOwnership) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.CollectSymbol(CharacterType::bexa, 40);  // bexa's tokens complete
    profile.CollectSymbol(CharacterType::kaito, 3);  // 3 of kaito's 50
    profile.SetCurrentCharacter(static_cast<int>(CharacterType::marlo));
    profile.SetCurrentThemeIndex(0);
    Open();
    struct Case {
        const char* what;
        CharacterType character;
        int theme;
        States state;
        Look look;
        const char* label;   // the button's text (begins with)
        const char* detail;  // the line under it
    };
    const Case cases[] = {
        {"owned and current", CharacterType::marlo, 0, States::select, Look::selected, "Selected", ""},
        {"owned, not current", CharacterType::bexa, 0, States::select, Look::normal, "Select", ""},
        {"owned, current character in another outfit", CharacterType::marlo, 1, States::buy, Look::normal,
         "Buy 8,000", ""},
        {"buyable with coins", CharacterType::vela, 0, States::buy, Look::normal, "Buy 25,000", ""},
        {"buyable with keys", CharacterType::sorel, 0, States::buy, Look::normal, "Buy 90", ""},
        {"locked by tokens", CharacterType::kaito, 0, States::lockedSymbol, Look::notAvailable, "3/50",
         "Tokens"},
        {"outfit of a character not owned", CharacterType::vela, 1, States::lockedTheme, Look::notAvailable,
         "Locked", "Unlock the character first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowCharacter(c.character, c.theme);
        const CharacterScreenSelectButton::State& s = screen->buttonState();
        EXPECT_EQ(s.state, c.state);
        EXPECT_EQ(s.look, c.look);
        EXPECT_EQ(ButtonLabel().rfind(c.label, 0), 0u) << ButtonLabel();
        EXPECT_EQ(screen->Find<UILabel>("SelectButtonDetail")->text, c.detail);
    }
    // A price in keys shows the key, in coins the coin.
    ShowCharacter(CharacterType::sorel, 0);
    EXPECT_EQ(screen->buttonState().unlockType, Characters::UnlockType::keys);
    ShowCharacter(CharacterType::vela, 0);
    EXPECT_EQ(screen->buttonState().unlockType, Characters::UnlockType::coins);
}

TEST_F(CharacterScreenTest, BuyingWithEnoughUnlocksSelectsAndCelebratesWithTooLittlePaysNothing) {
    PlayerInfo& profile = PlayerInfo::Instance();
    struct Case {
        const char* what;
        int coins;
        bool bought;
    };
    const Case cases[] = {{"one coin short", 24999, false}, {"exactly enough", 25000, true}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile.amountOfCoins = c.coins;
        ShowCharacter(CharacterType::vela, 0);
        ASSERT_EQ(screen->buttonState().state, States::buy);
        ASSERT_TRUE(Tap("SelectButton"));
        Step(2);
        EXPECT_EQ(Owns(CharacterType::vela), c.bought);
        EXPECT_EQ(profile.GetAmountOfCoins(), c.bought ? 0 : c.coins);
        if (c.bought) {
            EXPECT_EQ(profile.GetCurrentCharacter(), static_cast<int>(CharacterType::vela));
            EXPECT_EQ(screen->buttonState().look, Look::selected);
            EXPECT_EQ(ui->GetCurrentPopupName(), "CelebrationPopup");
        } else {
            EXPECT_EQ(ui->GetCurrentPopupName(), "NotEnoughCurencyPopup");
            EXPECT_EQ(screen->buttonState().state, States::buy);
            ui->ClosePopup();
            Step(2);
        }
    }
    // The purchase was saved: a fresh start still has the character, selected.
    Boot();
    EXPECT_TRUE(PlayerInfo::Instance().IsCollectionComplete(CharacterType::vela));
    EXPECT_EQ(PlayerInfo::Instance().GetCurrentCharacter(), static_cast<int>(CharacterType::vela));
}

TEST_F(CharacterScreenTest, TapsWhileTheStripSlidesOrOnALockedCharacterDoNothing) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins = 100000;
    Open();
    ShowCharacter(CharacterType::vela, 0);
    // The strip starts sliding on to the next card: the button still reads vela, but the tap waits.
    screen->OnRightArrow();
    ASSERT_TRUE(screen->tweening());
    EXPECT_TRUE(Tap("SelectButton"));
    EXPECT_FALSE(Owns(CharacterType::vela));
    EXPECT_EQ(profile.GetAmountOfCoins(), 100000);
    ASSERT_TRUE(StepUntil([this] { return !screen->tweening(); }, 240));

    // A character locked by its tokens is not selected by a tap on its button.
    profile.CollectSymbol(CharacterType::kaito, 3);
    ShowCharacter(CharacterType::kaito, 0);
    ASSERT_EQ(screen->buttonState().state, States::lockedSymbol);
    Tap("SelectButton");
    EXPECT_NE(profile.GetCurrentCharacter(), static_cast<int>(CharacterType::kaito));
}

TEST_F(CharacterScreenTest, ArrowsStepThroughEveryCharacterAndWrap) {
    Open();
    const int n = screen->carousel()->count();
    ASSERT_GT(n, 4);  // more characters than the four positions older menus wrapped within
    ShowCharacter(CharacterType::marlo, 0);
    ASSERT_EQ(screen->carousel()->target(), 0);
    screen->OnLeftArrow();
    EXPECT_EQ(screen->carousel()->target(), n - 1);
    screen->OnRightArrow();
    screen->OnRightArrow();
    EXPECT_EQ(screen->carousel()->target(), 1);
    ASSERT_TRUE(StepUntil([this] { return !screen->tweening(); }, 240));
    EXPECT_EQ(CharacterScreenManager::Instance().currenCharacterShown(), CharacterType::bexa);
}

TEST_F(CharacterScreenTest, EmbeddedUpgradesAreForSaleOnlyWhileAnOwnedCharacterIsShown) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins = 1000000;
    Open();
    ShowCharacter(CharacterType::marlo, 0);
    ASSERT_TRUE(Tap("UpgradesButton"));
    UpgradeScreen* upgrader = screen->upgrader();
    ASSERT_NE(upgrader, nullptr);
    ASSERT_TRUE(upgrader->isActive());
    ASSERT_TRUE(StepUntil([upgrader] { return !upgrader->tweening(); }, 120));
    struct Case {
        CharacterType shown;
        bool forSale;
    };
    const Case cases[] = {{CharacterType::vela, false}, {CharacterType::marlo, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.shown)));
        ShowCharacter(c.shown, 0);
        for (const UpgradeHelper& row : upgrader->rows())
            EXPECT_EQ(row.buyButton->gameObject().activeSelf(), c.forSale) << EnumName(row.type);
    }
    // Bought in the embedded list, the tier is the upgrade screen's too.
    const UpgradeHelper* jetpack = upgrader->Row(PropType::flypack);
    ASSERT_NE(jetpack, nullptr);
    ASSERT_TRUE(jetpack->buyButton->Click());
    EXPECT_EQ(profile.GetCurrentTier(PropType::flypack), 1);
    ASSERT_TRUE(Tap("CloseUpgraderButton"));
    EXPECT_FALSE(upgrader->isActive());
}

TEST_F(CharacterScreenTest, TrialRunGivesThePlayersOwnCharacterBackAndSavesIt) {
    struct Ending {
        const char* what;
        std::function<void(UIScreenController&)> end;
    };
    const Ending endings[] = {
        {"the run ends on the game-over screen", [](UIScreenController& u) { u.GameOverTriggered(); }},
        {"the run is abandoned to the menu", [](UIScreenController& u) { u.GoToMainMenuFromGame(); }},
        {"the game is closed during the run", nullptr},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        Boot();
        ui = UIScreenController::Instance();
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
        PlayerInfo& profile = PlayerInfo::Instance();
        // The player runs as bexa in her first custom outfit.
        profile.CollectSymbol(CharacterType::bexa, 40);
        profile.UnlockTheme(CharacterType::bexa, 1);
        ASSERT_TRUE(CharacterScreenManager::Instance().SelectCharacter(CharacterType::bexa, 1));
        Open();
        ASSERT_TRUE(Tap("TryBtn"));
        ASSERT_TRUE(screen->Find<UIWidget>("GiftPanel")->gameObject().activeSelf());
        ASSERT_TRUE(Tap("GetButton"));
        EXPECT_TRUE(Game::IsTestChar);
        EXPECT_EQ(profile.GetCurrentCharacter(), static_cast<int>(CharacterType::sorel));
        EXPECT_EQ(profile.GetCurrentThemeIndex(), 0);
        ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
        if (!e.end) {
            // Whatever the run saved meanwhile holds the trial character; the next start gives hers back.
            PlayerInfo::Instance().SaveIfDirty();
            Boot();
            EXPECT_EQ(PlayerInfo::Instance().GetCurrentCharacter(), static_cast<int>(CharacterType::bexa));
            EXPECT_EQ(PlayerInfo::Instance().GetCurrentThemeIndex(), 1);
            continue;
        }
        e.end(*ui);
        Step(3);
        EXPECT_EQ(profile.GetCurrentCharacter(), static_cast<int>(CharacterType::bexa));
        EXPECT_EQ(profile.GetCurrentThemeIndex(), 1);
        EXPECT_FALSE(Game::IsTestChar);
        EXPECT_FALSE(Owns(CharacterType::sorel));
        // Saved: a fresh start runs as bexa in her outfit, not as the trial character.
        Boot();
        EXPECT_EQ(PlayerInfo::Instance().GetCurrentCharacter(), static_cast<int>(CharacterType::bexa));
        EXPECT_EQ(PlayerInfo::Instance().GetCurrentThemeIndex(), 1);
    }
}

}  // namespace

namespace {
TEST_F(CharacterScreenTest, TheStripShowsEachCharactersModelWhereItsCardIsInTheOutfitShown) {
    PlayerInfo::Instance().SetCurrentCharacter(static_cast<int>(CharacterType::marlo));
    Open();
    CharacterPreview* preview = screen->preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->count(), static_cast<size_t>(screen->carousel()->count()));
    ShowCharacter(CharacterType::marlo, 0);
    Step(3);

    // The runner on the track steps aside while the row stands in front of the camera.
    CharacterModel* runner = nullptr;
    std::vector<CharacterModel*> models;
    Scene::Current()->FindObjectsOfType(models, true);
    for (CharacterModel* m : models)
        if (m->followPlayer) runner = m;
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(preview->shown());
    EXPECT_TRUE(runner->hidden());
    EXPECT_FALSE(runner->body()->gameObject.activeSelf());

    // The centred model stands in front of the camera, drawn inside its card; a model far down the strip
    // is outside the window and not drawn.
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    Transform* centred = preview->body(0);
    ASSERT_NE(centred, nullptr);
    ASSERT_TRUE(centred->gameObject.activeInHierarchy());
    const Vector3 toModel = centred->position() - camera->transform().position();
    EXPECT_NEAR(glm::dot(toModel, camera->transform().forward()), CharacterPreview::kDepth, 0.5f);
    const UIWidget* card = screen->carousel()->transform().GetChild(0)->gameObject.GetComponent<UIWidget>();
    const float x = camera->WorldToScreenPoint(centred->position()).x;
    EXPECT_GT(x, card->screenRect().min.x);
    EXPECT_LT(x, card->screenRect().max.x);
    EXPECT_FALSE(preview->body(preview->count() - 1)->gameObject.activeInHierarchy());

    // Each character has its own look; the shown outfit dresses the centred model.
    EXPECT_NE(CharacterModel::Signature(*CharacterModel::Describe(CharacterType::marlo, 0)),
              CharacterModel::Signature(*CharacterModel::Describe(CharacterType::bexa, 0)));
    screen->ChangeCurrentCharacterShow(CharacterType::marlo, 2);
    EXPECT_EQ(preview->outfit(0), 2);
    EXPECT_EQ(preview->outfit(1), 0);

    // Leaving the screen gives the track its runner and its sky back.
    ui->PushScreen("FrontUI");
    Step(2);
    EXPECT_FALSE(preview->shown());
    EXPECT_FALSE(runner->hidden());
    EXPECT_TRUE(runner->body()->gameObject.activeSelf());
    EXPECT_EQ(static_cast<float>(RenderSettings::backdrop), 0.0f);
}
}  // namespace
