#include "core/global_init.h"

#include "catalogues/catalogue_load_error.h"
#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/chest_tables.h"
#include "catalogues/helmet_themes.h"
#include "catalogues/helmets.h"
#include "catalogues/tasks_data.h"
#include "catalogues/upgrades.h"
#include "character/character.h"
#include "core/game_stats.h"
#include "core/layers.h"
#include "core/strings.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/ui_root.h"
#include "profile/accessibility_options.h"
#include "profile/date_time.h"
#include "profile/player_info.h"
#include "progression/daily_landing_awards.h"
#include "progression/daily_word.h"
#include "progression/tasks_manager.h"
#include "track/track.h"

void GlobalInit::Awake() {
    Initialize();
}

void GlobalInit::Initialize() {
    Time::SetTargetFrameRate(60);
    Strings::SetLanguage("english");
    // Catalogues, in this order: missions, upgrades, characters, chests, character themes, daily awards,
    // helmets, helmet themes (those not listed here do not exist yet). The game cannot run without them,
    // so a catalogue that cannot be read is thrown to the application.
    TasksData::LoadFiles();
    Upgrades::LoadFile();
    if (!Characters::LoadFile())
        throw CatalogueLoadError(Characters::kResource,
                                 "the character catalogue is missing, empty or not a JSON object");
    ChestTables::LoadFile();
    if (!CharacterThemes::LoadFile())
        throw CatalogueLoadError(
            CharacterThemes::kResource,
            "the theme catalogue is missing, not a JSON object or names an unknown character");
    // The daily tables are not needed to play: without them the day simply offers nothing (logged).
    DailyLandingAwards::LoadFile();
    if (!Helmets::Load())
        throw CatalogueLoadError(Helmets::path,
                                 "the helmet catalogue or its order is missing or broken (see the log)");
    if (!HelmetThemes::Load())
        throw CatalogueLoadError(HelmetThemes::kResource,
                                 "the helmet theme catalogue is missing or broken (see the log)");
    // Silent until the settings are read: the music wakes with the sound option's volume.
    AudioListener::SetVolume(0.0f);
    Layers::Init();
    DailyWord::LoadFile();
    DailyWord::LoadWords();
    DailyWord::Install();
    PlayerInfo& profile = PlayerInfo::Instance();
    // The day's word: set now when the profile has none or its word expired; the timer renews it later.
    DailyWord::RefreshWord(profile);
    profile.ConvertHeadstartsToMegaHeadstarts();
    // A one-run trial the game was closed during: the player's own character and outfit come back.
    if (PlayerPrefs::HasKey(kTrialReturnCharacter)) {
        profile.SetCurrentCharacter(
            PlayerPrefs::GetInt(kTrialReturnCharacter, profile.GetCurrentCharacter()));
        profile.SetCurrentThemeIndex(PlayerPrefs::GetInt(kTrialReturnTheme, 0));
        PlayerPrefs::DeleteKey(kTrialReturnCharacter);
        PlayerPrefs::DeleteKey(kTrialReturnTheme);
        profile.SaveIfDirty();
    }
    // The run statistics read the profile through these.
    GameStats::profile.powerupDuration = [](PropType t) {
        return PlayerInfo::Instance().GetPowerupDuration(t);
    };
    GameStats::profile.rawMultiplier = [] { return PlayerInfo::Instance().rawMultiplier(); };
    GameStats::profile.pickedUpPowerup = [] {
        PlayerInfo::Instance().stats().Increment(Stat::PickupPowerup);
    };
    GameStats::helmCoolDown = PlayerInfo::GetHelmCoolDown();
    // The missions' stay-in-one-lane count at the end of a run: whole seconds since the last lane change.
    TasksManager::secondsInLane = [] {
        const Character* character = Character::Instance();
        return character ? static_cast<int>(Time::time() - character->sameLaneTimeStamp) : 0;
    };
    // A first-time player starts on the tutorial; headless sessions (the autopilot, tests) start past it.
    Track::tutorialCompletedHook = [] {
        return Application::isHeadless() || PlayerInfo::Instance().tutorialCompleted();
    };
    Track::completeTutorialHook = [] {
        PlayerInfo::Instance().SetTutorialCompleted(true);
        PlayerInfo::Instance().SaveIfDirty();
    };
    if (!PlayerPrefs::HasKey("SetShouldShowPopupToFalse")) {
        PlayerPrefs::SetString("SetShouldShowPopupToFalse", "true");
        const DateTime now = DateTime::Now();
        profile.shouldShowDuelsBreadcrumb = false;
        profile.lastTimeAppWasUpdatedOrInstalled = now;
        profile.firstInstallDate = now;
    }
    // The player's text size reaches every label through the UI roots, now and at every change.
    UIRoot::textScale = AccessibilityOptions::uiScale();
    static_cast<Event<>&>(AccessibilityOptions::OnChanged).SubscribeOnce(&UIRoot::textScale, [] {
        UIRoot::textScale = AccessibilityOptions::uiScale();
    });
}
