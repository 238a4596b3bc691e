#pragma once
// The first thing of the game to run: prepares the text table, the catalogues, the layer table and the
// profile once per process. A failure to load game data is thrown to the application, which shows it.
#include "platform/scene.h"

class GlobalInit : public Component {
  public:
    static inline float _onlineSettingsLastDownloadTime = -Mathf::Infinity;
    void Awake() override;
    // The initialisation steps themselves (tests and tools run them without a scene).
    static void Initialize();
};
