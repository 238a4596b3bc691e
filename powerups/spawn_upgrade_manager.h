#pragma once
// Chooses which power-up pickups appear at the track's spawn points. Pickups arrive with the track.
#include "platform/session_state.h"

class SpawnUpgradeManager {
  public:
    static SpawnUpgradeManager& Instance() {
        static SessionStatic<SpawnUpgradeManager> instance;
        return instance;
    }
    void Restart() {}
};
