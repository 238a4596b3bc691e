#pragma once
// Chooses which power-up pickups appear at the track's spawn points. Pickups arrive with the track.
class SpawnUpgradeManager {
  public:
    static SpawnUpgradeManager& Instance() {
        static SpawnUpgradeManager instance;
        return instance;
    }
    void Restart() {}
};
