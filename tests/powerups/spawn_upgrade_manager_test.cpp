// The power-up spawner's rules: no power-up in a run's first 250 meters, 300 meters between any two, a
// minimum distance per type, and a weighted draw over the types still allowed.
#include "powerups/spawn_upgrade_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "catalogues/upgrades.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "powerups/spawn_upgrade.h"
#include "tests/support/expect_log.h"

namespace {

// Spawn points and expected distances are written in meters and multiplied by this before they
// reach the scene or the spawner, so 250.5 m becomes z = 2004.
constexpr float kMeter = 8.0f;  // units per meter, as the run controller has it

// The types in the spawner's order, then the spring jump.
constexpr std::array<PropType, 6> kTypes = {
    PropType::doubleMultiplier, PropType::flypack, PropType::supershoes,
    PropType::coinmagnet,       PropType::gem,     PropType::springJump};
// Child names index by index with kTypes: slot i belongs to type i. The spring stays last so that
// leaving its slot out does not shift the child index of the other five.
constexpr std::array<const char*, 6> kSlots = {"doubleScoreMultiplier", "flypackPickup", "superShoes",
                                               "magnetBooster",         "gem",           "springJump"};

// Pairs weights[i] and meters[i] with kTypes[i]. Every type gets an entry, even at weight 0, which
// is not the same as a type missing from the map: a weight of 0 can still win a draw of 0.
std::map<PropType, Upgrade> Catalogue(const std::array<int, 6>& weights, const std::array<int, 6>& meters) {
    std::map<PropType, Upgrade> upgrades;
    for (size_t i = 0; i < kTypes.size(); ++i) {
        upgrades[kTypes[i]].spawnProbability = weights[i];
        upgrades[kTypes[i]].minimumMeters = meters[i];
    }
    return upgrades;
}

// Gives each test its own scene and builds spawn points in it by distance. The points of earlier
// visits stay in the scene; what links one visit to the next is the spawner's state, not the
// points.
class Spawner : public ::testing::Test {
  protected:
    // A spawn point at z meters with a child per slot (the spring slot only when asked for).
    SpawnUpgrade& SpawnAt(float meters, bool withSpring = false) {
        // The point, its slots and its component are created in one batch, and the children come
        // before the component, so the slots are in place by the time it is added.
        scene.BeginBatch();
        GameObject& o = scene.CreateObject("powerups");
        // The point has no parent, so its local z is also its distance along the track.
        o.transform().localPosition.z = meters * kMeter;
        for (size_t i = 0; i < kSlots.size(); ++i)
            if (withSpring || kTypes[i] != PropType::springJump)
                scene.CreateObject(kSlots[i], &o.transform());
        SpawnUpgrade& spawn = o.AddComponent<SpawnUpgrade>();
        scene.EndBatch();
        return spawn;
    }

    Scene scene{"SpawnerTest"};
};

// Walks a fresh spawner past the points of each case in rising distance. The visits depend on each
// other, since a power-up shown at one point sets the limits that the next ones are tested
// against.
TEST_F(Spawner, DistanceAndWeightRules) {
    const std::array<int, 6> even = {10, 10, 10, 10, 10, 0};
    const std::array<int, 6> near = {0, 0, 0, 0, 0, 0};
    struct Visit {
        float meters;
        PropType shown;  // _notset: nothing
    };
    // The distance expected at the end is the last shown power-up's meters plus 300: one at 400 m
    // gives 700. A visit that shows nothing leaves it alone, so the power-up at 2000 m still gives
    // 2300 after the empty visits at 2400 and 2450. Distances are strict: a type with 1000 m of
    // its own, shown at 400, is still refused at exactly 1400.
    const struct Case {
        const char* what;
        std::array<int, 6> weights;
        std::array<int, 6> minimumMeters;
        int r;  // the draw, clamped to the total
        std::vector<Visit> visits;
        float spawnZMetersAfter;  // the global distance after the last visit
    } cases[] = {
        {"nothing up to and including 250 m; just after it, the first candidate for r = 0",
         even,
         near,
         0,
         {{10, PropType::_notset}, {250, PropType::_notset}, {250.5f, PropType::doubleMultiplier}},
         550.5f},
        {"300 m after a power-up nothing, including exactly at +300; just after it the next",
         even,
         near,
         0,
         {{400, PropType::doubleMultiplier},
          {600, PropType::_notset},
          {700, PropType::_notset},
          {700.5f, PropType::doubleMultiplier}},
         1000.5f},
        {"a type inside its own distance gives way to the next one",
         even,
         {1000, 0, 0, 0, 0, 0},
         0,
         {{400, PropType::doubleMultiplier},
          {800, PropType::flypack},
          {1400, PropType::flypack},
          {1800.5f, PropType::doubleMultiplier}},
         2100.5f},
        {"every type inside its own distance: nothing, and the global distance stays",
         even,
         {5000, 5000, 5000, 5000, 5000, 5000},
         0,
         {{400, PropType::doubleMultiplier},
          {800, PropType::flypack},
          {1200, PropType::supershoes},
          {1600, PropType::coinmagnet},
          {2000, PropType::gem},
          {2400, PropType::_notset},
          {2450, PropType::_notset}},
         2300.0f},
        {"weights 0, 5, 5: r = 0 still takes the first",
         {0, 5, 5, 0, 0, 0},
         near,
         0,
         {{400, PropType::doubleMultiplier}},
         700.0f},
        {"weights 0, 5, 5: r = 1 takes the second",
         {0, 5, 5, 0, 0, 0},
         near,
         1,
         {{400, PropType::flypack}},
         700.0f},
        {"weights 0, 5, 5: r = 6 takes the third",
         {0, 5, 5, 0, 0, 0},
         near,
         6,
         {{400, PropType::supershoes}},
         700.0f},
        {"the top of the range takes the last candidate", even, near, 1000, {{400, PropType::gem}}, 700.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnUpgradeManager spawner(Catalogue(c.weights, c.minimumMeters), kMeter);
        const int r = c.r;
        // Replaces the random draw with a fixed one. The clamp lets a case ask for the top of the
        // range without knowing the total: with five weights of 10, r = 1000 becomes 50, which
        // only the fifth running sum reaches.
        spawner.randomGen = [r](int total) { return r < total ? r : total; };
        // Sets the limits for the start of a run, so it has to come before the first visit.
        spawner.Restart(kMeter);
        for (const Visit& v : c.visits) {
            SCOPED_TRACE(::testing::Message() << "at " << v.meters << " m");
            // Each visit gets a new point, so all of its slots start untouched by earlier
            // selections.
            SpawnUpgrade& spawn = SpawnAt(v.meters);
            std::vector<GameObject*> shown;
            EXPECT_EQ(spawner.PerformSelection(spawn, shown), v.shown);
            // The shown object is handed to the pass; every other power-up object is switched off.
            for (size_t i = 0; i + 1 < kTypes.size(); ++i) {
                // Child i is the slot of kTypes[i] because SpawnAt creates them in that order. The
                // loop stops before the last type since these points have no spring child.
                GameObject* slot = &spawn.transform().GetChild(static_cast<int>(i))->gameObject;
                const bool isShown = kTypes[i] == v.shown;
                EXPECT_EQ(slot->activeSelf(), isShown) << kSlots[i];
                // Compares two booleans, so it checks both directions: the chosen slot must be the
                // one handed over, and on a visit with nothing shown the empty list has to match
                // false for every slot.
                EXPECT_EQ(!shown.empty() && shown.front() == slot, isShown) << kSlots[i];
            }
            EXPECT_LE(shown.size(), 1u);
        }
        // spawnZ is kept in scene units, hence the factor: 700 m is 5600.
        EXPECT_FLOAT_EQ(spawner.spawnZ, c.spawnZMetersAfter * kMeter);
    }
}

// The pick is the first index whose running sum reaches r. Weights 0, 5, 5 give the sums 0, 5, 10,
// so r = 5 still belongs to index 1 and r = 6 moves on to index 2. A leading weight of 0 is taken
// by r = 0 alone.
TEST_F(Spawner, PickByWeightFollowsTheCumulativeWeights) {
    const std::vector<int> weights = {0, 5, 5};
    const struct {
        int r;
        int index;
    } cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}};
    for (const auto& c : cases) EXPECT_EQ(SpawnUpgradeManager::PickByWeight(weights, c.r), c.index) << c.r;
    // With no candidates there is no valid index, and -1 says so.
    EXPECT_EQ(SpawnUpgradeManager::PickByWeight({}, 0), -1);
}

// The 5000 m per type make leftover state visible. The first power-up at 300 m blocks its type up
// to 5300 m, so the same type at 300 m again is possible only if the restart cleared both that
// limit and the global one.
TEST_F(Spawner, RestartAllowsEveryTypeAgainAndNothingBefore250Meters) {
    SpawnUpgradeManager spawner(Catalogue({10, 10, 10, 10, 10, 10}, {5000, 5000, 5000, 5000, 5000, 5000}),
                                kMeter);
    spawner.randomGen = [](int) { return 0; };
    spawner.Restart(kMeter);
    std::vector<GameObject*> shown;
    EXPECT_EQ(spawner.PerformSelection(SpawnAt(300), shown), PropType::doubleMultiplier);
    spawner.Restart(kMeter);
    // 200 m lies before the 250 m mark, which has to hold after a second restart as well as after
    // the first.
    EXPECT_EQ(spawner.PerformSelection(SpawnAt(200), shown), PropType::_notset);
    EXPECT_EQ(spawner.PerformSelection(SpawnAt(300), shown), PropType::doubleMultiplier);
}

TEST_F(Spawner, TheSpringJumpJoinsTheDrawOnlyWhereThePointHasASpringSlot) {
    SpawnUpgradeManager spawner(Catalogue({1, 1, 1, 1, 1, 8}, {0, 0, 0, 0, 0, 500}), kMeter);
    // Drawing the total always takes the last candidate, so the result tells whether the spring
    // was among them: the total is 5 without its slot and 13 with it.
    spawner.randomGen = [](int total) { return total; };
    spawner.Restart(kMeter);
    std::vector<GameObject*> shown;
    // Without a slot the top of the range is the key; with one it is the spring.
    EXPECT_EQ(spawner.PerformSelection(SpawnAt(300), shown), PropType::gem);
    SpawnUpgrade& withSpring = SpawnAt(700, true);
    // The list is reused between selections; clearing it makes the size check below count this
    // point's object alone.
    shown.clear();
    EXPECT_EQ(spawner.PerformSelection(withSpring, shown), PropType::springJump);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->name, "springJump");
    // Its own 500 meters hold like any type's.
    shown.clear();
    // The spring shown at 700 m blocks its type up to 1200 m, while the global limit ends at 1000
    // m. At 1000.5 m a power-up is therefore allowed, but the spring is out and the key is last
    // again.
    EXPECT_EQ(spawner.PerformSelection(SpawnAt(1000.5f, true), shown), PropType::gem);
}

// Keeps the spawner's own random draw, unlike the tests with a fixed one, and seeds it before each
// sequence. Equal seeds must then give equal sequences, empty points included.
TEST_F(Spawner, ASeededRunDrawsTheSamePowerUps) {
    auto sequence = [this](uint32_t seed) {
        Random::Seed(seed);
        SpawnUpgradeManager spawner(Catalogue({10, 12, 12, 14, 6, 8}, {120, 100, 80, 80, 500, 150}), kMeter);
        spawner.Restart(kMeter);
        std::vector<PropType> out;
        std::vector<GameObject*> shown;
        // Gives 128 points, 45 m apart. The first point more than 300 m past a power-up is the
        // seventh, at 315 m, so at most 19 of them can show one.
        for (float m = 260.0f; m < 6000.0f; m += 45.0f)
            out.push_back(spawner.PerformSelection(SpawnAt(m, true), shown));
        return out;
    };
    const std::vector<PropType> first = sequence(21);
    EXPECT_EQ(sequence(21), first);
    int shownCount = 0;
    for (PropType t : first) shownCount += t != PropType::_notset ? 1 : 0;
    // One every 300 meters at most, and the spacing is what holds them back.
    EXPECT_GE(shownCount, 15);
    EXPECT_LE(shownCount, 20);
}

// Covers two kinds of bad catalogue data that both end with weight 0 but behave differently in the
// draw: a missing entry takes the type out, while a negative weight leaves it in as a candidate.
TEST_F(Spawner, ACatalogueWithoutAnEntryOrWithAHostileWeightIsLoggedAndNeverSpawnsThatType) {
    std::map<PropType, Upgrade> upgrades = Catalogue({10, 10, 10, 10, 10, 10}, {0, 0, 0, 0, 0, 0});
    upgrades.erase(PropType::doubleMultiplier);
    upgrades[PropType::flypack].spawnProbability = -5;
    // Both expectations are set before the spawner is built, because the constructor is what reads
    // the catalogue.
    ExpectLogError missing("the upgrade catalogue has no entry for doubleMultiplier");
    ExpectLogError hostile("spawnProbability -5 of flypack");
    SpawnUpgradeManager spawner(upgrades, kMeter);
    EXPECT_EQ(spawner.doubleScoreMultiplier.spawnProbability, 0);
    EXPECT_EQ(spawner.flypackPickup.spawnProbability, 0);
    // The missing type is no candidate; the hostile one keeps its place with weight 0 (first for r = 0).
    spawner.randomGen = [](int) { return 0; };
    spawner.Restart(kMeter);
    std::vector<GameObject*> shown;
    EXPECT_EQ(spawner.PerformSelection(SpawnAt(300), shown), PropType::flypack);
    spawner.randomGen = [](int total) { return total; };
    // Steps of 400 m exceed the 300 m spacing, so every point really makes a draw; closer points
    // would pass the check just by showing nothing.
    for (float m = 700.0f; m < 5000.0f; m += 400.0f)
        EXPECT_NE(spawner.PerformSelection(SpawnAt(m), shown), PropType::doubleMultiplier) << m;
}

// All points lie past 250 m and have a spring slot, so only the lack of candidates can keep them
// empty.
TEST_F(Spawner, WithoutAnyCatalogueNothingSpawns) {
    SpawnUpgradeManager spawner({}, kMeter);
    spawner.Restart(kMeter);
    std::vector<GameObject*> shown;
    for (float m = 300.0f; m < 3000.0f; m += 400.0f)
        EXPECT_EQ(spawner.PerformSelection(SpawnAt(m, true), shown), PropType::_notset);
    EXPECT_TRUE(shown.empty());
}

}  // namespace

namespace {

// The mystery-box slot of a spawn point: shown now and then where the spawner chose no power-up, never in
// a run's first 250 meters, as a super box by its own chance.
TEST_F(Spawner, TheMysteryBoxSlotShowsOnlyWhereNoPowerUpWasChosen) {
    // No catalogue in this scene: the session's spawner chooses no power-up anywhere.
    SpawnUpgradeManager::Instance().Restart(kMeter);
    // Chances of 0 and 1 make the random outcome certain. The first row has a box chance of 1 and
    // still expects nothing, because 200 m is inside the opening stretch.
    const struct {
        float meters;
        float boxChance, superChance;
        const char* shown;  // "chest", "superChest" or nothing
    } cases[] = {
        {200.0f, 1.0f, 0.0f, nullptr},
        {260.0f, 1.0f, 0.0f, "chest"},
        {260.0f, 1.0f, 1.0f, "superChest"},
        {260.0f, 0.0f, 0.0f, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.meters << " m, chances " << c.boxChance << " " << c.superChance);
        scene.BeginBatch();
        GameObject& o = scene.CreateObject("powerups");
        o.transform().localPosition.z = c.meters * kMeter;
        GameObject& box = scene.CreateObject("mysteryBox", &o.transform());
        GameObject& chest = scene.CreateObject("chest", &box.transform());
        GameObject& super = scene.CreateObject("superChest", &box.transform());
        SpawnUpgrade& spawn = o.AddComponent<SpawnUpgrade>();
        scene.EndBatch();
        // Set after the component exists and before the pass runs, in place of its default
        // chances.
        spawn.mysteryBoxChance = c.boxChance;
        spawn.superChestChance = c.superChance;
        std::vector<GameObject*> shown;
        spawn.PerformRandomizer(shown);
        // With no box due, the slot itself must be switched off as well as left out of the list.
        if (!c.shown) {
            EXPECT_TRUE(shown.empty());
            EXPECT_FALSE(box.activeSelf());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        // The list receives the slot, not the chest inside it. Which of the two boxes it is shows
        // only in which child is active.
        EXPECT_EQ(shown.front(), &box);
        EXPECT_EQ(chest.activeSelf(), std::string(c.shown) == "chest");
        EXPECT_EQ(super.activeSelf(), std::string(c.shown) == "superChest");
    }
}

TEST_F(Spawner, AMysteryBoxNeverCrowdsAPowerUp) {
    // Loaded first so that the spawner has types to choose from; with none the box would be free
    // to show, as in the previous test.
    Upgrades::LoadFile();
    SpawnUpgradeManager::Instance().Restart(kMeter);
    scene.BeginBatch();
    GameObject& o = scene.CreateObject("powerups");
    o.transform().localPosition.z = 260.0f * kMeter;
    for (const char* slot : kSlots) scene.CreateObject(slot, &o.transform());
    GameObject& box = scene.CreateObject("mysteryBox", &o.transform());
    scene.CreateObject("chest", &box.transform());
    SpawnUpgrade& spawn = o.AddComponent<SpawnUpgrade>();
    scene.EndBatch();
    // A certain box chance means that only the chosen power-up can keep the box away.
    spawn.mysteryBoxChance = 1.0f;
    std::vector<GameObject*> shown;
    spawn.PerformRandomizer(shown);
    // The first point after 250 meters always shows a power-up; the box stays away.
    ASSERT_EQ(shown.size(), 1u);
    // The draw is not fixed here, so the test does not name the power-up, only that it is not the
    // box.
    EXPECT_NE(shown.front(), &box);
    EXPECT_FALSE(box.activeSelf());
}

TEST_F(Spawner, AChanceOutsideZeroToOneIsLoggedAndTheDefaultKept) {
    // Lets the loader create the component from its type name in the description below.
    RegisterGameComponents();
    // A rejected value falls back to the default, 0.05 for the box and 0.2 for the super box, and
    // so does a field that is absent. The bound 1 itself is accepted.
    const struct {
        const char* fields;
        const char* error;  // nullptr: none
        float box, super;
    } cases[] = {
        {R"("mysteryBoxChance": 0.5, "superChestChance": 1)", nullptr, 0.5f, 1.0f},
        {R"("mysteryBoxChance": 2)", "mysteryBoxChance 2.000000 is not a chance from 0 to 1", 0.05f, 0.2f},
        {R"("superChestChance": -0.1)", "superChestChance -0.100000 is not a chance from 0 to 1", 0.05f,
         0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Optional, so that the row without an error expects no log. It lives for one pass of the
        // loop and is filled before the description is loaded, which is when the message comes.
        std::optional<ExpectLogError> expect;
        if (c.error) expect.emplace(c.error);
        // The batch stays open: only the fields are read.
        scene.BeginBatch();
        // The row's fields are spliced into the component's JSON object right after its type.
        const auto description = SceneFields::Json::parse(
            std::string(R"({"name": "powerups", "components": [{"type": "SpawnUpgrade", )") + c.fields +
            "}]}");
        GameObject* o = SceneLoader::Instantiate(scene, description, nullptr, "spawn");
        ASSERT_NE(o, nullptr);
        const SpawnUpgrade* spawn = o->GetComponent<SpawnUpgrade>();
        ASSERT_NE(spawn, nullptr);
        EXPECT_FLOAT_EQ(spawn->mysteryBoxChance, c.box);
        EXPECT_FLOAT_EQ(spawn->superChestChance, c.super);
        scene.EndBatch();
    }
}

}  // namespace
