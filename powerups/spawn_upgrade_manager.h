#pragma once
// Chooses which power-up pickups appear at the track's spawn points. It keeps a minimum distance between
// any two spawned power-ups and one per power-up type, and picks among the allowed types by weight (the
// upgrade catalogue's spawnProbability and minimumMeters). No power-up appears in a run's first 250
// meters. Pickups arrive with the track: the randomizer pass asks at each spawn point, nearest first.
#include <cfloat>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "catalogues/prop_type.h"
#include "catalogues/upgrade.h"
#include "platform/session_state.h"

class GameObject;
class SpawnUpgrade;

class SpawnUpgradeManager {
  public:
    struct PickupType {
        // The spawn point's object for this type (null when the point has none).
        GameObject* (*ExtractGameObject)(const SpawnUpgrade& spawn) = nullptr;
        int spawnProbability = 0;       // weight
        float spawnDistanceMin = 0.0f;  // units between two power-ups of this type
        float spawnZ = -FLT_MAX;        // next z at which this type may spawn
        PropType type = PropType::_notset;
        // False when the catalogue has no entry for the type: it is then never a candidate.
        bool inCatalogue = true;
    };
    // Draws r uniformly from 0..total, both ends included.
    using RandomGen = std::function<int(int total)>;

    // The spawner of this session, created on first use from the upgrade catalogue and the run
    // controller's meters.
    static SpawnUpgradeManager& Instance();

    // Weights and per-type distances from the catalogue (a missing entry is logged and never spawns; with
    // no catalogue loaded at all, a scene without game data, nothing spawns);
    // distancePerMeter converts its meters to units. The draws come from the game's seeded random source.
    SpawnUpgradeManager(const std::map<PropType, Upgrade>& upgrades, float distancePerMeter);

    // The start of every run: every type allowed at once, nothing before 250 meters.
    void Restart();
    void Restart(float distancePerMeter);
    // Which power-up the spawn point shows: the chosen one is appended to objectsToVisit, the spawn
    // point's other power-up objects are switched off. Returns the chosen type, or _notset.
    PropType PerformSelection(const SpawnUpgrade& spawn, std::vector<GameObject*>& objectsToVisit);
    [[nodiscard]] bool CanSpawnPickup(float z) const { return spawnZ < z; }
    void SetNextSpawnPositionZ(float z) { spawnZ = z + spawnSpacing; }

    // The candidate that r falls to in the cumulative weights: the first i with r <= c[i]. With
    // r = 0 the first candidate wins even when its weight is 0. -1 for no candidates.
    [[nodiscard]] static int PickByWeight(const std::vector<int>& weights, int r);

    PickupType doubleScoreMultiplier;
    PickupType flypackPickup;
    PickupType superShoes;
    PickupType magnetBooster;
    // The selection order: score multiplier, jetpack, super shoes, coin magnet, key.
    std::vector<PickupType*> pickups;
    RandomGen randomGen;
    PickupType gem;
    // Not among the five: joins the candidates, last, at spawn points that have a spring slot.
    PickupType springJump;
    float spawnSpacing = 0.0f;  // units between two spawned power-ups of any type
    float spawnZ = 0.0f;        // next z at which any power-up may spawn
    float firstSpawnZ = 0.0f;   // the run's first spawnZ: the start of the stretch where pickups may show

  private:
    static inline SessionStatic<std::unique_ptr<SpawnUpgradeManager>> instance_;
    // Scratch of one selection, reserved once: laying a piece allocates nothing.
    std::vector<PickupType*> candidates_;
    std::vector<int> weights_;
};
