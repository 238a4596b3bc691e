#pragma once
// The first thing of the game to run: prepares the text table, the catalogues, the layer table and the
// profile once per process. A failure to load game data is thrown to the application, which shows it.
#include "platform/scene.h"
#include "platform/session_state.h"

class GlobalInit : public Component {
  public:
    static inline SessionStatic<float> _onlineSettingsLastDownloadTime = -Mathf::Infinity;
    // The player's own character and outfit while a one-run trial lends another (preferences keys).
    static constexpr const char* kTrialReturnCharacter = "TrialReturnCharacter";
    static constexpr const char* kTrialReturnTheme = "TrialReturnTheme";
    void Awake() override;
    // The initialisation steps themselves (tests and tools run them without a scene).
    static void Initialize();
};
