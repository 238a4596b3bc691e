// The settings popup in the booted game, reached and worked with taps on the screen: from the main menu
// and over the paused run, back to where it was opened, with sound stored and heard at once, reminders
// stored, and the notifications choice only shown.
#include "ui/settings_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/sprite_sheet.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"
#include "profile/player_info.h"
#include "profile/settings.h"
#include "tests/app/game_fixture.h"
#include "track/track.h"
#include "ui/main_screen.h"
#include "ui/sound_button.h"
#include "ui/ui_screen_controller.h"

namespace {

class SettingsPopupTest : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(SettleMenu());
    }

    // The main menu up with its buttons in place (they spring in after a moment).
    bool SettleMenu() {
        return StepUntil(
            [this] {
                return ui->GetTopScreenName() == "FrontUI" && ui->IsPopupQueueEmpty() &&
                       MainScreen::buttonsHaveTweened;
            },
            600);
    }

    // A finger tap on the middle of the named button, as the window would feed it. The button must be the
    // topmost thing there: a button covered by another, or off screen, fails the tap.
    void Tap(std::string_view name) {
        Step();  // a finger only finds what has been drawn
        UIButton* button = UIButton::Find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->clickable()) << name << " is not shown";
        const Vector2 at = button->screenRect().centre();
        ASSERT_GE(at.x, 0.0f);
        ASSERT_GE(at.y, 0.0f);
        ASSERT_LE(at.x, static_cast<float>(Screen::width())) << name << " is off screen";
        ASSERT_LE(at.y, static_cast<float>(Screen::height())) << name << " is off screen";
        ASSERT_NE(ui->root(), nullptr);
        UIWidget* hit = ui->root()->HitTest(at);
        ASSERT_EQ(hit, button) << name << " is covered where it is drawn, by "
                               << (hit ? hit->gameObject().name : std::string("nothing"));
        const Vector2 finger(at.x, static_cast<float>(Screen::height()) - at.y);
        Input::FingerDown(1, finger);
        Step();
        Input::FingerUp(1, finger);
        Step(2);
    }

    void PressEscape() {
        Input::KeyEvent(Key::Escape, true);
        Step();
        Input::KeyEvent(Key::Escape, false);
        Step();
    }

    [[nodiscard]] SettingsPopup* Popup() const {
        return dynamic_cast<SettingsPopup*>(ui->GetScreenFromCache("SettingsPopup"));
    }
    [[nodiscard]] UIToggle* Toggle(const char* name) const {
        SettingsPopup* popup = Popup();
        return popup ? popup->Find<UIToggle>(name) : nullptr;
    }
    // What a toggle (or a row) says: its word and its icon.
    [[nodiscard]] std::string Word(const char* toggle) const {
        const UILabel* label = Popup()->Find<UILabel>(std::string(toggle) + "Label");
        return label ? label->text : std::string("<no label>");
    }
    [[nodiscard]] int Icon(const char* toggle) const {
        const UISprite* icon = Popup()->Find<UISprite>(std::string(toggle) + "Icon");
        return icon ? icon->spriteIndex() : -2;
    }
    [[nodiscard]] static int SpriteNamed(std::string_view name) { return SpriteSheet::Shared().Find(name); }

    UIScreenController* ui = nullptr;
};

TEST_F(SettingsPopupTest, OpensFromTheMainMenuAndTheBackKeyOrCloseReturnsToIt) {
    // A first-time player's menu holds back most of its buttons until the tutorial is done; the options
    // (sound above all) are there from the first visit.
    bool (*const hookBefore)() = Track::tutorialCompletedHook;
    struct Case {
        bool newcomer, viaEscape;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.newcomer ? "newcomer, " : "tutorial done, ") +
                     (c.viaEscape ? "back key" : "close button"));
        Track::tutorialCompletedHook = c.newcomer ? +[] { return false; } : hookBefore;
        ui->PushScreen("TopRunUI");
        ui->BackToPrevious();
        ASSERT_TRUE(SettleMenu());
        Tap("SettingsButton");
        ASSERT_EQ(ui->GetCurrentPopupName(), "SettingsPopup");
        ASSERT_NE(Popup(), nullptr);
        EXPECT_TRUE(Popup()->isActive());
        EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");
        EXPECT_FALSE(SettingsPopup::IsInPause);
        // The menu below does not take taps while the popup is up.
        EXPECT_NE(ui->root()->HitTest(UIButton::Find("PlayButton")->screenRect().centre()),
                  UIButton::Find("PlayButton"));
        if (c.viaEscape)
            PressEscape();
        else
            Tap("CloseButton");
        EXPECT_TRUE(ui->IsPopupQueueEmpty());
        EXPECT_FALSE(Popup()->isActive());
        EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");
        EXPECT_TRUE(game->IsInTopMenu.Value()) << "closing the settings started nothing";
    }
    Track::tutorialCompletedHook = hookBefore;
}

TEST_F(SettingsPopupTest, OpensOverThePausedRunAndClosesBackToThePause) {
    StartRunningSettled();
    EXPECT_FALSE(SettingsPopup::IsInPause);
    Tap("PauseButton");
    ASSERT_EQ(ui->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(SettingsPopup::IsInPause);
    Tap("PauseSettingsButton");
    ASSERT_EQ(ui->GetCurrentPopupName(), "SettingsPopup");
    EXPECT_EQ(ui->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(SettingsPopup::IsInPause) << "the pause is still below";
    // The run stays paused while the options are changed.
    const float z = character->transform().position().z;
    Tap("SoundButton");
    Step(30);
    EXPECT_EQ(character->transform().position().z, z);
    EXPECT_FALSE(Settings::optionSound());
    PressEscape();
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    ASSERT_EQ(ui->GetTopScreenName(), "PauseUI") << "the back key closed the popup only";
    EXPECT_TRUE(SettingsPopup::IsInPause);
    Tap("ResumeButton");
    EXPECT_EQ(ui->GetTopScreenName(), "IngameUI");
    EXPECT_FALSE(SettingsPopup::IsInPause);
    // Leaving the run from the pause screen clears it too.
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    Tap("PauseButton");
    ASSERT_EQ(ui->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(SettingsPopup::IsInPause);
    Tap("MainMenuButton");
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 300));
    EXPECT_FALSE(SettingsPopup::IsInPause);
}

TEST_F(SettingsPopupTest, SoundTurnsOffAtOnceIsStoredAndReadBackByTheNextSession) {
    // A fresh install hears sound.
    EXPECT_TRUE(Settings::optionSound());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    Tap("SettingsButton");
    UIToggle* sound = Toggle("SoundButton");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->value);
    EXPECT_EQ(Word("SoundButton"), "On");
    EXPECT_EQ(Icon("SoundButton"), SpriteNamed("icon_sound"));

    Tap("SoundButton");
    EXPECT_FALSE(sound->value);
    EXPECT_FALSE(Settings::optionSound());
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "silent at once, not at the next start";
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_SOUND", -1), 0);
    EXPECT_EQ(Word("SoundButton"), "Off");
    EXPECT_EQ(Icon("SoundButton"), SpriteNamed("icon_sound_off"));
    EXPECT_EQ(Icon("SoundRow"), SpriteNamed("icon_sound_off")) << "the row shows no waves while muted";
    EXPECT_NE(SpriteNamed("icon_sound_off"), SpriteNamed("icon_sound"));
    Tap("CloseButton");

    // A new session on the same data folder starts silent and shows it.
    Boot();
    ui = UIScreenController::Instance();
    ASSERT_TRUE(SettleMenu());
    EXPECT_FALSE(Settings::optionSound());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    Tap("SettingsButton");
    sound = Toggle("SoundButton");
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->value);
    EXPECT_EQ(Word("SoundButton"), "Off");
    EXPECT_EQ(Icon("SoundButton"), SpriteNamed("icon_sound_off"));

    // And back on, heard at once and stored.
    Tap("SoundButton");
    EXPECT_TRUE(sound->value);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_SOUND", -1), 1);
    EXPECT_EQ(Word("SoundButton"), "On");
    EXPECT_EQ(Icon("SoundButton"), SpriteNamed("icon_sound"));
    EXPECT_EQ(Icon("SoundRow"), SpriteNamed("icon_sound"));
}

TEST_F(SettingsPopupTest, SoundButtonHandlersChangeOnlyWhatDiffersAndTheToggleFollows) {
    Tap("SettingsButton");
    SoundButton* button = Popup()->Find<SoundButton>("SoundButton");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->on, nullptr);
    // Something else stores the option: the handlers below still see and show the truth.
    PlayerPrefs::DeleteKey("OPTION_SOUND");
    button->ClickON();  // already on: nothing to store
    EXPECT_FALSE(PlayerPrefs::HasKey("OPTION_SOUND"));
    EXPECT_TRUE(button->on->value);
    button->ClickOFF();
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_SOUND", -1), 0);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(button->on->value);
    EXPECT_EQ(Word("SoundButton"), "Off");
    EXPECT_EQ(Icon("SoundRow"), SpriteNamed("icon_sound_off"));
    PlayerPrefs::DeleteKey("OPTION_SOUND");
    button->ClickOFF();  // already off
    EXPECT_FALSE(PlayerPrefs::HasKey("OPTION_SOUND"));
    button->on->value = true;
    button->ToggleValueChange();
    EXPECT_TRUE(Settings::optionSound());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_SOUND", -1), 1);

    // Sound changed while the popup was closed: the next opening shows it, without storing anything.
    Tap("CloseButton");
    Settings::SetOptionSound(false);
    PlayerPrefs::DeleteKey("OPTION_SOUND");
    Tap("SettingsButton");
    EXPECT_FALSE(button->on->value);
    EXPECT_EQ(Word("SoundButton"), "Off");
    EXPECT_FALSE(PlayerPrefs::HasKey("OPTION_SOUND")) << "showing the option stored it again";
}

TEST_F(SettingsPopupTest, RemindersAreStoredAtOnceAndShownOnTheNextOpening) {
    EXPECT_FALSE(Settings::optionReminder()) << "reminders start off";
    Tap("SettingsButton");
    UIToggle* reminder = Toggle("ReminderButton");
    ASSERT_NE(reminder, nullptr);
    EXPECT_FALSE(reminder->value);
    EXPECT_EQ(Word("ReminderButton"), "Off");
    EXPECT_FALSE(PlayerPrefs::HasKey("OPTION_REMINDER_WITH_DEFAULT_OFF")) << "opening stored nothing";
    Tap("ReminderButton");
    EXPECT_TRUE(Settings::optionReminder());
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_REMINDER_WITH_DEFAULT_OFF", -1), 1);
    EXPECT_EQ(Word("ReminderButton"), "On");
    Tap("CloseButton");

    Boot();
    ui = UIScreenController::Instance();
    ASSERT_TRUE(SettleMenu());
    EXPECT_TRUE(Settings::optionReminder());
    Tap("SettingsButton");
    EXPECT_TRUE(Toggle("ReminderButton")->value);
    Tap("ReminderButton");
    EXPECT_FALSE(Settings::optionReminder());
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_REMINDER_WITH_DEFAULT_OFF", -1), 0);
}

TEST_F(SettingsPopupTest, NotificationsChoiceIsShownButNeverWrittenToTheProfile) {
    PlayerInfo& profile = PlayerInfo::Instance();
    ASSERT_TRUE(profile.remoteNotificationsEnabled());
    profile.SaveIfDirty();
    Tap("SettingsButton");
    UIToggle* messages = Toggle("NotificationsButton");
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->value) << "shows the profile's flag";
    Tap("NotificationsButton");
    EXPECT_FALSE(messages->value);
    EXPECT_EQ(Word("NotificationsButton"), "Off");
    EXPECT_FALSE(Settings::optionMessages()) << "the choice is shown while the popup is open";
    EXPECT_TRUE(profile.remoteNotificationsEnabled()) << "the profile is not told";
    EXPECT_FALSE(profile.dirty()) << "nothing to save";
    Tap("CloseButton");
    EXPECT_FALSE(Settings::optionMessageDirty) << "closing the popup lets the choice go";
    EXPECT_TRUE(Settings::optionMessages());
    Tap("SettingsButton");
    EXPECT_TRUE(messages->value) << "the next opening shows the profile's flag again";
    EXPECT_EQ(Word("NotificationsButton"), "On");
}

TEST_F(SettingsPopupTest, InGameOverFollowsTheGameOverScreen) {
    EXPECT_FALSE(SettingsPopup::IsInGameOver);
    StartRunningSettled();
    game->OnCriticalHit(Character_CriticalHitType::Train);
    ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentPopupName() == "SaveMePopup"; }, 600));
    EXPECT_FALSE(SettingsPopup::IsInGameOver) << "the offer is not the game over yet";
    ASSERT_TRUE(StepUntil([] { return UIButton::Find("CancelButton")->clickable(); }, 180));
    Tap("CancelButton");
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 120));
    EXPECT_TRUE(SettingsPopup::IsInGameOver);
    EXPECT_FALSE(SettingsPopup::IsInPause);
    ASSERT_TRUE(StepUntil([] { return UIButton::Find("MenuButton")->clickable(); }, 300));
    Tap("MenuButton");
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 300));
    EXPECT_FALSE(SettingsPopup::IsInGameOver);
}

}  // namespace
