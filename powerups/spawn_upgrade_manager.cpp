/*
 * Chooses which power-up, if any, a spawn point shows, by a weighted draw among those far enough
 * from their own last appearance. Configure fills each PickupType from the upgrade catalogue when
 * the manager is built, and Restart resets the distances for a new run without reading the
 * catalogue again. PerformSelection tests the general spacing and each type's spawnZ, draws, and
 * moves both limits forward. This shared state follows the run, so spawn points must be served in
 * order of rising z.
 */
#include "powerups/spawn_upgrade_manager.h"

#include <algorithm>
#include <string>

#include "catalogues/enum_names.h"
#include "catalogues/prop_type_names.h"
#include "catalogues/upgrades.h"
#include "core/game.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "powerups/spawn_upgrade.h"

namespace {
// A weight above this would let the six weights' sum leave the draw's range; no sane table comes near.
constexpr int kMaxWeight = 1000000;
// Distances are kept in meters and scaled by distancePerMeter. At 8 units per meter the first
// spawn lies at 2000 units and the spacing is 2400.
constexpr float kFirstSpawnMeters = 250.0f;
constexpr float kSpawnSpacingMeters = 300.0f;
constexpr float kDefaultDistancePerMeter = 8.0f;

// The extract argument is a plain function pointer, so the lambdas passed to it cannot capture
// anything.
void Configure(SpawnUpgradeManager::PickupType& p, PropType type, const std::map<PropType, Upgrade>& upgrades,
               float distancePerMeter, GameObject* (*extract)(const SpawnUpgrade&)) {
    p.type = type;
    p.ExtractGameObject = extract;
    const auto it = upgrades.find(type);
    if (it == upgrades.end()) {
        // An empty catalogue is a scene without game data (a tool, a content check), told once by the caller.
        if (!upgrades.empty())
            LogFail("SpawnUpgradeManager: the upgrade catalogue has no entry for " +
                    std::string(EnumName(type)) + "; that power-up never spawns");
        // The flag alone keeps this type out of the draw; the zero weight and the huge distance
        // agree with it.
        p.inCatalogue = false;
        p.spawnProbability = 0;
        p.spawnDistanceMin = FLT_MAX;
        return;
    }
    const Upgrade& u = it->second;
    if (u.spawnProbability < 0 || u.spawnProbability > kMaxWeight) {
        LogFail("SpawnUpgradeManager: spawnProbability " + std::to_string(u.spawnProbability) + " of " +
                std::string(EnumName(type)) + " is outside 0.." + std::to_string(kMaxWeight) + "; using 0");
        p.spawnProbability = 0;
    } else {
        p.spawnProbability = u.spawnProbability;
    }
    // A negative minimum counts as 0. At 8 units per meter, 200 meters become 1600 units.
    p.spawnDistanceMin = distancePerMeter * static_cast<float>(std::max(0, u.minimumMeters));
}
}  // namespace

SpawnUpgradeManager& SpawnUpgradeManager::Instance() {
    // Built on first use, so the upgrade catalogue has to be loaded before the first call, or the
    // manager starts with nothing to spawn.
    if (!instance_) {
        const Game* game = Game::Instance();
        // Without a run controller (a tool or a test scene) the game's own meter length serves.
        const float m = game ? game->distancePerMeter : kDefaultDistancePerMeter;
        instance_ = std::make_unique<SpawnUpgradeManager>(Upgrades::upgrades(), m);
    }
    return *instance_;
}

SpawnUpgradeManager::SpawnUpgradeManager(const std::map<PropType, Upgrade>& upgrades,
                                         float distancePerMeter) {
    if (upgrades.empty())
        Log::Warning("SpawnUpgradeManager: no upgrade catalogue is loaded; no power-up spawns");
    Configure(doubleScoreMultiplier, PropType::doubleMultiplier, upgrades, distancePerMeter,
              [](const SpawnUpgrade& s) { return s.doubleScoreMultiplier; });
    Configure(flypackPickup, PropType::flypack, upgrades, distancePerMeter,
              [](const SpawnUpgrade& s) { return s.flypackPickup; });
    Configure(superShoes, PropType::supershoes, upgrades, distancePerMeter,
              [](const SpawnUpgrade& s) { return s.superShoes; });
    Configure(magnetBooster, PropType::coinmagnet, upgrades, distancePerMeter,
              [](const SpawnUpgrade& s) { return s.magnetBooster; });
    Configure(gem, PropType::gem, upgrades, distancePerMeter, [](const SpawnUpgrade& s) { return s.gem; });
    Configure(springJump, PropType::springJump, upgrades, distancePerMeter,
              [](const SpawnUpgrade& s) { return s.springJump; });
    // The spring jump stays out of this list because it competes only where the spawn point has a
    // child for it. It therefore needs its own line in Restart and PerformSelection, and the + 1
    // in the reserves below.
    pickups = {&doubleScoreMultiplier, &flypackPickup, &superShoes, &magnetBooster, &gem};
    // The engine's seeded source, never the clock: a seed reproduces a headless run, power-ups included.
    randomGen = [](int total) { return Random::Range(0, total + 1); };
    candidates_.reserve(pickups.size() + 1);
    weights_.reserve(pickups.size() + 1);
    Restart(distancePerMeter);
}

void SpawnUpgradeManager::Restart() {
    const Game* game = Game::Instance();
    Restart(game ? game->distancePerMeter : kDefaultDistancePerMeter);
}

void SpawnUpgradeManager::Restart(float m) {
    spawnSpacing = kSpawnSpacingMeters * m;
    spawnZ = kFirstSpawnMeters * m;
    firstSpawnZ = spawnZ;
    // The lowest float puts every type's limit behind any track position, so none is held back at
    // the start of a run.
    for (PickupType* p : pickups) p->spawnZ = -FLT_MAX;
    springJump.spawnZ = -FLT_MAX;
}

// Returns the first index whose running sum reaches r. Weights 10, 0 and 5 give sums 10, 10 and
// 15: r = 10 picks index 0 and r = 11 picks index 2, while the zero weight in the middle is never
// reached. An r above the total falls to the last index, and an empty list gives -1.
int SpawnUpgradeManager::PickByWeight(const std::vector<int>& weights, int r) {
    int c = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        c += weights[i];
        if (r <= c) return static_cast<int>(i);
    }
    return weights.empty() ? -1 : static_cast<int>(weights.size()) - 1;
}

PropType SpawnUpgradeManager::PerformSelection(const SpawnUpgrade& spawn,
                                               std::vector<GameObject*>& objectsToVisit) {
    const float z = spawn.transform().position().z;
    PickupType* chosen = nullptr;
    if (CanSpawnPickup(z)) {
        candidates_.clear();
        weights_.clear();
        for (PickupType* p : pickups)
            if (p->inCatalogue && p->spawnZ < z) candidates_.push_back(p);
        if (springJump.inCatalogue && springJump.ExtractGameObject(spawn) && springJump.spawnZ < z)
            candidates_.push_back(&springJump);
        if (!candidates_.empty()) {
            int total = 0;
            // The weights are pushed in candidate order, so the index drawn from one list is valid
            // in the other.
            for (const PickupType* p : candidates_) {
                weights_.push_back(p->spawnProbability);
                total += p->spawnProbability;
            }
            // The clamp holds a replaced randomGen to the range 0 to total; with none set, r is 0.
            const int r = std::clamp(randomGen ? randomGen(total) : 0, 0, total);
            chosen = candidates_[static_cast<size_t>(PickByWeight(weights_, r))];
            // Taken at z 2400 with a minimum of 1600, this type can return only beyond 4000, since
            // the test above is strict.
            chosen->spawnZ = z + chosen->spawnDistanceMin;
            SetNextSpawnPositionZ(z);
        }
    }
    // Children that were not chosen are switched off. When chosen is null that means all of them,
    // so a point too close to the last spawn shows no power-up.
    auto place = [&](PickupType* p) {
        GameObject* object = p->ExtractGameObject(spawn);
        if (!object) return;
        if (p == chosen)
            objectsToVisit.push_back(object);
        else
            object->SetActive(false);
    };
    for (PickupType* p : pickups) place(p);
    place(&springJump);
    // The caller uses this result to keep boxes and letters away from a point where a power-up was
    // chosen.
    return chosen ? chosen->type : PropType::_notset;
}
