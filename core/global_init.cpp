#include "core/global_init.h"

#include <chrono>

#include "core/layers.h"
#include "core/strings.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "profile/player_info.h"

void GlobalInit::Awake() { Initialize(); }

void GlobalInit::Initialize() {
    Time::SetTargetFrameRate(60);
    Strings::SetLanguage("english");
    // The catalogues (missions, upgrades, characters, chests, themes, daily awards, helmets) load here
    // in that order once they exist.
    Layers::Init();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.ConvertHeadstartsToMegaHeadstarts();
    if (!PlayerPrefs::HasKey("SetShouldShowPopupToFalse")) {
        PlayerPrefs::SetString("SetShouldShowPopupToFalse", "true");
        const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        profile.shouldShowDuelsBreadcrumb = false;
        profile.lastTimeAppWasUpdatedOrInstalled = now;
        profile.firstInstallDate = now;
    }
}
