/*
 * Fills the component registry with the names that templates use, so that the scene loader can
 * create the matching C++ types, and gives UIText the function that turns a language key into
 * text. Its one function has to run before a template that names one of these types is loaded,
 * because the loader finds the type by that name. The work is done once in the life of the
 * process.
 */
#include "ui/ui_screen_components.h"

#include "core/strings.h"
#include "platform/scene_loader.h"
#include "platform/ui/ui_text.h"
#include "ui/back_btn.h"
#include "ui/celebration_popup.h"
#include "ui/celebration_popup_label_template.h"
#include "ui/character_screen.h"
#include "ui/coin_screen.h"
#include "ui/daily_challenge_screen.h"
#include "ui/daily_landing_popup.h"
#include "ui/game_over_screen.h"
#include "ui/get_free_reward_popup.h"
#include "ui/helm_screen.h"
#include "ui/ingame_screen.h"
#include "ui/main_screen.h"
#include "ui/new_high_score_handler.h"
#include "ui/not_enough_curency_popup.h"
#include "ui/pause_screen.h"
#include "ui/rank_screen.h"
#include "ui/save_me_animate_clock.h"
#include "ui/save_me_button.h"
#include "ui/save_me_cancel_button.h"
#include "ui/save_me_popup.h"
#include "ui/settings_popup.h"
#include "ui/slidein_powerup_helper.h"
#include "ui/sound_button.h"
#include "ui/task_popup.h"
#include "ui/ui_button_change_screen.h"
#include "ui/ui_button_game.h"
#include "ui/ui_message_helper.h"
#include "ui/ui_powerup_handler.h"
#include "ui/ui_slider_in_controller.h"
#include "ui/ui_tutorial_arrow.h"
#include "ui/ui_wallet_display.h"
#include "ui/upgrade_screen.h"

void RegisterUIScreenComponents() {
    // Process-wide, not session state: the component types and the text lookup are registered once.
    static bool done = false;
    // A repeated call, for instance when a scene is entered again, leaves the registry and the
    // text hook as they are. The flag is a plain bool without a lock, so calls belong on one
    // thread.
    if (done) return;
    done = true;
    // The cast picks the overload of Strings::Get that takes a string_view and returns a
    // reference, since the bare name of an overloaded function does not say which one is meant.
    UIText::SetLocalize(static_cast<const std::string& (*)(std::string_view)>(&Strings::Get));
    // The string is what templates refer to and the template argument is the type created for it.
    // The two are independent: renaming a class needs no change to the templates as long as its
    // string stays, while changing a string breaks the templates that use it.
    ComponentRegistry::Register<UIBaseScreen>("UIBaseScreen");
    ComponentRegistry::Register<MainScreen>("MainScreen");
    ComponentRegistry::Register<DailyChallengeScreen>("DailyChallengeScreen");
    ComponentRegistry::Register<DayHelper>("DayHelper");
    ComponentRegistry::Register<UIDailyTimer>("UIDailyTimer");
    ComponentRegistry::Register<UIDailyTimerLabel>("UIDailyTimerLabel");
    ComponentRegistry::Register<UIDailyWordLabel>("UIDailyWordLabel");
    ComponentRegistry::Register<DailyLandingPopup>("DailyLandingPopup");
    ComponentRegistry::Register<DailyLandingHelp>("DailyLandingHelp");
    ComponentRegistry::Register<IngameScreen>("IngameScreen");
    ComponentRegistry::Register<PauseScreen>("PauseScreen");
    ComponentRegistry::Register<GameOverScreen>("GameOverScreen");
    ComponentRegistry::Register<SaveMePopup>("SaveMePopup");
    ComponentRegistry::Register<CelebrationPopup>("CelebrationPopup");
    ComponentRegistry::Register<CelebrationPopupLabelTemplate>("CelebrationPopupLabelTemplate");
    ComponentRegistry::Register<NewHighScoreHandler>("NewHighScoreHandler");
    ComponentRegistry::Register<NotEnoughCurencyPopup>("NotEnoughCurencyPopup");
    ComponentRegistry::Register<BackBtn>("BackBtn");
    ComponentRegistry::Register<UIButtonChangeScreen>("UIButtonChangeScreen");
    ComponentRegistry::Register<UIButtonGame>("UIButtonGame");
    ComponentRegistry::Register<SaveMeAnimateClock>("SaveMeAnimateClock");
    ComponentRegistry::Register<SaveMeCancelButton>("SaveMeCancelButton");
    ComponentRegistry::Register<SaveMeButton>("SaveMeButton");
    ComponentRegistry::Register<UIPowerupHandler>("UIPowerupHandler");
    ComponentRegistry::Register<UISliderInController>("UISliderInController");
    ComponentRegistry::Register<UIMessageHelper>("UIMessageHelper");
    ComponentRegistry::Register<UIWalletDisplay>("UIWalletDisplay");
    ComponentRegistry::Register<UITutorialArrow>("UITutorialArrow");
    ComponentRegistry::Register<SlideinPowerupHelper>("SlideinPowerupHelper");
    ComponentRegistry::Register<SlideinPowerupButton>("SlideinPowerupButton");
    ComponentRegistry::Register<TaskPopup>("TaskPopup");
    ComponentRegistry::Register<SettingsPopup>("SettingsPopup");
    ComponentRegistry::Register<SoundButton>("SoundButton");
    ComponentRegistry::Register<CharacterScreen>("CharacterScreen");
    ComponentRegistry::Register<UpgradeScreen>("UpgradeScreen");
    ComponentRegistry::Register<HelmScreen>("HelmScreen");
    ComponentRegistry::Register<CoinScreen>("CoinScreen");
    ComponentRegistry::Register<CoinButtonHelper>("CoinButtonHelper");
    ComponentRegistry::Register<RestorePurchaseHelper>("RestorePurchaseHelper");
    // The rank components are registered by a function of their own, so a new one belongs there
    // and not in this list.
    RegisterRankComponents();
    ComponentRegistry::Register<GetFreeRewardPopup>("GetFreeRewardPopup");
}
