// The settings' "More options" page in the booted game, worked with taps and key presses as a player
// would: the options it shows are stored and applied at once (the text size on every label, the in-run
// buttons on the other side for a left hand, words beside colours in the colour-safe look), and the keys
// of the moves are chosen by pressing them, with Escape keeping the old key and the menus behind taking
// no notice of the key pressed.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/game_stats.h"
#include "core/save_me_manager.h"
#include "core/strings.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "profile/accessibility_options.h"
#include "profile/key_bindings.h"
#include "tests/app/game_fixture.h"
#include "ui/ingame_screen.h"
#include "ui/main_screen.h"
#include "ui/settings_popup.h"
#include "ui/ui_powerup_handler.h"
#include "ui/ui_screen_controller.h"

namespace {

class MoreOptionsTest : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        Screen::SetSize(540, 960);
        GameFixture::TearDown();
    }

    bool SettleMenu() {
        return StepUntil(
            [this] {
                return ui->GetTopScreenName() == "FrontUI" && ui->IsPopupQueueEmpty() &&
                       MainScreen::buttonsHaveTweened;
            },
            600);
    }

    // A finger tap on the middle of the named button, which must be the topmost thing there.
    void Tap(std::string_view name) {
        Step();
        UIButton* button = UIButton::Find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->clickable()) << name << " is not shown";
        const Vector2 at = button->screenRect().centre();
        ASSERT_EQ(ui->root()->HitTest(at), button) << name << " is covered";
        const Vector2 finger(at.x, static_cast<float>(Screen::height()) - at.y);
        Input::FingerDown(1, finger);
        Step();
        Input::FingerUp(1, finger);
        Step(2);
    }

    void PressKey(Key key) {
        Input::KeyEvent(key, true);
        Step();
        Input::KeyEvent(key, false);
        Step();
    }

    void OpenPage() {
        ASSERT_TRUE(SettleMenu());
        Tap("SettingsButton");
        ASSERT_EQ(ui->GetCurrentPopupName(), "SettingsPopup");
        Tap("MoreOptionsButton");
        ASSERT_TRUE(Page().isOpen());
    }

    [[nodiscard]] SettingsPopup* Popup() const {
        return dynamic_cast<SettingsPopup*>(ui->GetScreenFromCache("SettingsPopup"));
    }
    [[nodiscard]] SettingsOptionsPage& Page() const { return Popup()->optionsPage(); }
    [[nodiscard]] std::string Text(const std::string& label) const {
        const UILabel* l = Popup()->Find<UILabel>(label);
        return l ? l->text : std::string("<no label>");
    }
    [[nodiscard]] IngameScreen* Ingame() const {
        return dynamic_cast<IngameScreen*>(ui->GetScreenFromCache("IngameUI"));
    }

    UIScreenController* ui = nullptr;
};

TEST_F(MoreOptionsTest, TheTogglesStoreTheirOptionAtOnceAndShowItInAWord) {
    OpenPage();
    struct Case {
        const char* button;
        bool (*option)();
        const char* pref;
    };
    const Case cases[] = {
        {"ReducedMotionButton", AccessibilityOptions::reducedMotion, "OPTION_REDUCED_MOTION"},
        {"ColourSafeButton", AccessibilityOptions::colourSafe, "OPTION_COLOUR_SAFE"},
        {"LeftHandedButton", AccessibilityOptions::leftHanded, "OPTION_LEFT_HANDED"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_FALSE(c.option());
        EXPECT_EQ(Text(std::string(c.button) + "Label"), Strings::Get(LanguageKey::SETTINGS_OFF));
        Tap(c.button);
        EXPECT_TRUE(c.option());
        EXPECT_EQ(PlayerPrefs::GetInt(c.pref, 0), 1);
        EXPECT_EQ(Text(std::string(c.button) + "Label"), Strings::Get(LanguageKey::SETTINGS_ON));
    }
    // Changed from elsewhere, the page shows it at once.
    AccessibilityOptions::SetColourSafe(false);
    EXPECT_FALSE(Popup()->Find<UIToggle>("ColourSafeButton")->value);

    // The text size steps through its sizes and reaches every label at once.
    const std::string normal = Text("TextSizeButtonLabel");
    EXPECT_EQ(normal, Strings::Get(LanguageKey::SETTINGS_TEXT_NORMAL));
    Tap("TextSizeButton");
    Tap("TextSizeButton");
    EXPECT_EQ(AccessibilityOptions::uiScale(), AccessibilityOptions::kMaxUiScale);
    EXPECT_EQ(UIRoot::textScale, AccessibilityOptions::kMaxUiScale);
    EXPECT_EQ(Text("TextSizeButtonLabel"), Strings::Get(LanguageKey::SETTINGS_TEXT_LARGEST));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("OPTION_UI_SCALE", 0.0f), AccessibilityOptions::kMaxUiScale);

    // The page is left with Back, and the popup opens on its first page the next time.
    Tap("OptionsBackButton");
    EXPECT_FALSE(Page().isOpen());
    Tap("MoreOptionsButton");
    PressKey(Key::Escape);  // the back key closes the popup from either page
    ASSERT_NE(ui->GetCurrentPopupName(), "SettingsPopup");
    ASSERT_TRUE(SettleMenu());
    Tap("SettingsButton");
    EXPECT_FALSE(Page().isOpen());
}

TEST_F(MoreOptionsTest, AKeyButtonTakesTheNextKeyAndTheMenusBehindIgnoreIt) {
    OpenPage();
    const std::string jump = SettingsOptionsPage::KeyButtonName(KeyAction::Jump, 0);
    EXPECT_EQ(Text(jump + "Label"), "Up");
    Tap(jump);
    EXPECT_TRUE(Page().capturing());
    EXPECT_EQ(Text(jump + "Label"), Strings::Get(LanguageKey::SETTINGS_PRESS_A_KEY));
    // Escape gives up the choice; it does not close the popup.
    PressKey(Key::Escape);
    EXPECT_FALSE(Page().capturing());
    EXPECT_EQ(ui->GetCurrentPopupName(), "SettingsPopup");
    EXPECT_EQ(KeyBindings::key(KeyAction::Jump, 0), Key::Up);

    // The key taken is stored; a key another move held is swapped, and the page says with which.
    Tap(jump);
    PressKey(Key::J);
    EXPECT_EQ(KeyBindings::key(KeyAction::Jump, 0), Key::J);
    EXPECT_EQ(Text(jump + "Label"), "J");
    Tap(SettingsOptionsPage::KeyButtonName(KeyAction::Roll, 0));
    PressKey(Key::J);
    EXPECT_EQ(KeyBindings::key(KeyAction::Roll, 0), Key::J);
    EXPECT_EQ(KeyBindings::key(KeyAction::Jump, 0), Key::Down);
    EXPECT_EQ(Page().status(), Strings::Format(LanguageKey::SETTINGS_KEY_SWAPPED,
                                               Strings::Get(LanguageKey::SETTINGS_KEY_JUMP)));
    EXPECT_EQ(Text(jump + "Label"), "Down") << "the other move's button shows its new key at once";

    // Enter plays from the menu, but not while it answers a key button.
    Tap(SettingsOptionsPage::KeyButtonName(KeyAction::Pause, 1));
    PressKey(Key::Enter);
    EXPECT_EQ(KeyBindings::key(KeyAction::Pause, 1), Key::Enter);
    EXPECT_EQ(ui->GetCurrentPopupName(), "SettingsPopup");
    EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");

    Tap("DefaultKeysButton");
    EXPECT_EQ(KeyBindings::key(KeyAction::Jump, 0), Key::Up);
    EXPECT_EQ(KeyBindings::key(KeyAction::Pause, 1), Key::None);
    EXPECT_EQ(Text(jump + "Label"), "Up");

    // A page that vanishes while it waits (its popup taken away without closing) does not keep the
    // keyboard from the menus.
    Tap(jump);
    EXPECT_TRUE(SettingsPopup::KeyTakenThisFrame());
    Popup()->gameObject().SetActive(false);
    Step(3);
    EXPECT_FALSE(SettingsPopup::KeyTakenThisFrame());
}

TEST_F(MoreOptionsTest, TheRunFollowsTheChosenKeys) {
    ASSERT_EQ(KeyBindings::Bind(KeyAction::Right, 0, Key::J), KeyBindings::BindResult::Bound);
    ASSERT_EQ(KeyBindings::Bind(KeyAction::Pause, 0, Key::Tab), KeyBindings::BindResult::Bound);
    StartRunningSettled();
    const int lane = character->trackIndexTarget;
    PressKey(Key::Left);
    EXPECT_EQ(character->trackIndexTarget, lane - 1) << "the arrow is not the only key of the move";
    Step(30);
    PressKey(Key::J);
    EXPECT_EQ(character->trackIndexTarget, lane);
    Step(30);
    PressKey(Key::Right);
    EXPECT_EQ(character->trackIndexTarget, lane) << "the arrow gave its place to J";
    PressKey(Key::P);
    EXPECT_EQ(ui->GetTopScreenName(), "IngameUI") << "P is no longer the pause key";
    PressKey(Key::Tab);
    EXPECT_EQ(ui->GetTopScreenName(), "PauseUI");
}

TEST_F(MoreOptionsTest, LeftHandedMovesThePauseAndHelmetButtonsToTheOtherSideAtOnce) {
    StartRunningSettled();
    IngameScreen* ingame = Ingame();
    ASSERT_NE(ingame, nullptr);
    auto centreX = [&](const char* name) {
        Step();
        const UIWidget* w = ingame->Find<UIWidget>(name);
        return w ? w->screenRect().centre().x / static_cast<float>(Screen::width()) : -1.0f;
    };
    EXPECT_LT(centreX("PauseButton"), 0.5f);
    EXPECT_GT(centreX("HelmetButton"), 0.5f);
    const Vector2 pauseAnchor = ingame->Find<UIWidget>("PauseButton")->anchorMin;
    AccessibilityOptions::SetLeftHanded(true);
    EXPECT_EQ(ingame->Find<UIWidget>("PauseButton")->anchorMin.x, 1.0f - pauseAnchor.x) << "at once";
    EXPECT_GT(centreX("PauseButton"), 0.5f);
    EXPECT_LT(centreX("HelmetButton"), 0.5f);
    // Nothing on the top row overlaps after the swap, and everything stays on the screen.
    Step();
    const char* top[] = {"PauseButton", "CoinBox", "ScoreBox", "MultiplierBox"};
    for (const char* a : top) {
        const UIRect ra = ingame->Find<UIWidget>(a)->screenRect();
        EXPECT_GE(ra.min.x, 0.0f) << a;
        EXPECT_LE(ra.max.x, static_cast<float>(Screen::width())) << a;
        for (const char* b : top)
            if (a != b) {
                EXPECT_FALSE(ra.Overlaps(ingame->Find<UIWidget>(b)->screenRect())) << a << " and " << b;
            }
    }
    AccessibilityOptions::SetLeftHanded(false);
    EXPECT_EQ(ingame->Find<UIWidget>("PauseButton")->anchorMin, pauseAnchor);
    EXPECT_LT(centreX("PauseButton"), 0.5f);
}

TEST_F(MoreOptionsTest, FromThePausedRunTheLeftHandedChoiceIsTheRunsWhenItResumes) {
    StartRunningSettled();
    Tap("PauseButton");
    ASSERT_EQ(ui->GetTopScreenName(), "PauseUI");
    Tap("PauseSettingsButton");
    ASSERT_EQ(ui->GetCurrentPopupName(), "SettingsPopup");
    Tap("MoreOptionsButton");
    Tap("LeftHandedButton");
    EXPECT_TRUE(AccessibilityOptions::leftHanded());
    Tap("OptionsBackButton");
    Tap("CloseButton");
    ASSERT_EQ(ui->GetTopScreenName(), "PauseUI");
    Tap("ResumeButton");
    ASSERT_EQ(ui->GetTopScreenName(), "IngameUI");
    // The pause button is found where a left thumb is not: the right-hand corner.
    Tap("PauseButton");
    EXPECT_EQ(ui->GetTopScreenName(), "PauseUI");
    EXPECT_GT(UIButton::Find("PauseButton")->screenRect().centre().x,
              static_cast<float>(Screen::width()) * 0.5f);
}

TEST_F(MoreOptionsTest, ColourSafeSaysInWordsWhatColourAndShadeSay) {
    AccessibilityOptions::SetColourSafe(true);
    StartRunningSettled();
    // A timer past its end (the helmet's cool-down) pulses its icon, and says so.
    GameStats& stats = GameStats::Instance();
    stats.RegisterPowerup(PropType::coinmagnet);
    Step();
    auto* slots = Ingame()->Find<UIPowerupHandler>("PowerupSlots");
    ASSERT_NE(slots, nullptr);
    const std::string ending = Strings::Get(LanguageKey::POWERUP_SLOT_ENDING);
    EXPECT_EQ(slots->slot(0).label->text.find(ending), std::string::npos);
    stats.GetActivePowerups()[0].timeLeft = -0.2f;
    slots->Update();
    EXPECT_NE(slots->slot(0).label->text.find(ending), std::string::npos) << slots->slot(0).label->text;
    stats.ClearPowerups();

    // The save-me price names the keys as well as showing one.
    game->OnCriticalHit(Character_CriticalHitType::Train);
    ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentPopupName() == "SaveMePopup"; }, 600));
    Step();
    const UILabel* price = ui->GetScreenFromCache("SaveMePopup")->Find<UILabel>("PriceLabel");
    ASSERT_NE(price, nullptr);
    EXPECT_NE(price->text.find(Strings::Get(LanguageKey::COMMON_KEYS)), std::string::npos) << price->text;
    EXPECT_NE(price->text.find(std::to_string(SaveMeManager::GetNumberOfKeysToSaveMe())), std::string::npos);
}

TEST_F(MoreOptionsTest, TheLargestTextStaysInsideItsRectsAndTheScreenOnPhoneSizes) {
    AccessibilityOptions::SetUiScale(AccessibilityOptions::kMaxUiScale);
    for (const Vector2 size : {Vector2(720.0f, 1280.0f), Vector2(1080.0f, 1920.0f)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        if (!Popup() || !Page().isOpen()) OpenPage();
        Step(2);
        int checked = 0, grown = 0;
        for (Transform* t : {&Popup()->transform()}) {
            std::vector<Transform*> todo{t};
            while (!todo.empty()) {
                Transform* at = todo.back();
                todo.pop_back();
                if (!at->gameObject.activeInHierarchy()) continue;
                for (Transform* c : at->children()) todo.push_back(c);
                const UILabel* l = at->gameObject.GetComponent<UILabel>();
                if (!l || l->text.empty()) continue;
                ++checked;
                const UIRect r = l->screenRect();
                EXPECT_GE(r.min.x, 0.0f) << l->text;
                EXPECT_GE(r.min.y, 0.0f) << l->text;
                EXPECT_LE(r.max.x, size.x) << l->text;
                EXPECT_LE(r.max.y, size.y) << l->text;
                const float h = l->FittedPixelHeight();
                const float designed = l->fontSize * l->drawScale().y;
                grown += h > designed * 1.05f ? 1 : 0;
                EXPECT_LE(UIText::Measure(l->DrawnText(), h), r.size().x + 1.0f) << l->text << " is cut";
                EXPECT_LE(h, std::max(r.size().y, designed) + 0.5f) << l->text << " is taller than its rect";
            }
        }
        EXPECT_GT(checked, 20);
        EXPECT_GT(grown, checked / 2) << "the larger text is larger wherever its rect has room";
    }
}

}  // namespace
