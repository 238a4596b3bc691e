/*
 * Checks how the contents of a track piece are chosen: selectors that pick a child, a target, a
 * table entry or a lane, and the pass that switches the recorded objects on over several frames.
 * Some tests call a selector directly and look at the objects it hands back; others start the pass
 * as a coroutine on the track and step the scene until it is done. The last two build a
 * TrackPiece, for the state its selectors' children start in and for hiding and restoring
 * obstacles.
 */
#include "track/randomizer.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/collider.h"
#include "tests/track/track_test_scene.h"
#include "track/flag_object.h"
#include "track/randomizer_hold.h"
#include "track/randomizer_one.h"
#include "track/randomizer_target.h"
#include "track/selector_offset.h"

namespace {
using track_test::TrackScene;

// A spawn point stand-in: shows its first child, the pass serves it last.
class TestSpawnPoint : public Randomizer {
  public:
    void PerformRandomizer(std::vector<GameObject*>& objects) override {
        served.push_back(gameObject().name);
        // What is pushed here is what the pass goes on to switch on. A spawn point without
        // children adds nothing.
        if (transform().childCount() > 0) objects.push_back(&transform().GetChild(0)->gameObject);
    }
    [[nodiscard]] bool IsSpawnPoint() const override { return true; }
    // Static, so the names outlive a test; the pass test clears them before it starts.
    static inline std::vector<std::string> served;
};

class Randomizers : public TrackScene {
  protected:
    GameObject& Child(GameObject& parent, const std::string& name, float z = 0.0f) {
        GameObject& o = scene.CreateObject(name, &parent.transform());
        o.transform().localPosition.z = z;
        return o;
    }
    // Runs a whole pass over root, frame by frame.
    void RunPass(GameObject& root) {
        // At four objects a frame, 200 steps are enough for 800, far more than these small trees
        // hold, so the pass is over when this returns.
        track->StartCoroutine(track->PerformRecursiveRandomizer(&root, true));
        Step(200);
    }
};

TEST_F(Randomizers, OneShowsExactlyOneChildAndEachChildSometimes) {
    GameObject& root = scene.CreateObject("root");
    GameObject& sel = Child(root, "sel");
    sel.AddComponent<RandomizerOne>();
    for (const char* n : {"a", "b", "c"}) Child(sel, n);
    std::set<std::string> seen;
    // If the picks are even, the chance that one of the three children never shows up in 60 passes
    // is about 3 * (2/3)^60, less than one in a billion.
    for (int i = 0; i < 60; ++i) {
        RunPass(root);
        int on = 0;
        for (Transform* c : sel.transform().children())
            if (c->gameObject.activeSelf()) {
                ++on;
                seen.insert(c->gameObject.name);
            }
        // The same tree is used for each pass, so the count stays at one only if a pass also
        // switches off the child shown by the pass before.
        ASSERT_EQ(on, 1);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Randomizers, EmptySelectorsChooseNothing) {
    GameObject& one = scene.CreateObject("one");
    auto& r1 = one.AddComponent<RandomizerOne>();
    GameObject& target = scene.CreateObject("target");
    auto& r2 = target.AddComponent<RandomizerTarget>();
    std::vector<GameObject*> objects;
    r1.PerformRandomizer(objects);
    r2.PerformRandomizer(objects);
    EXPECT_TRUE(objects.empty());
}

TEST_F(Randomizers, TargetChoosesAmongItsTargetsOnly) {
    GameObject& root = scene.CreateObject("root");
    GameObject& sel = Child(root, "sel");
    auto& r = sel.AddComponent<RandomizerTarget>();
    GameObject& a = Child(root, "a");
    GameObject& b = Child(root, "b");
    r.Targets = {&a, &b};
    for (int i = 0; i < 20; ++i) {
        std::vector<GameObject*> objects;
        // Both targets start switched on, so the difference in state checked below can only come
        // from the call.
        a.SetActive(true);
        b.SetActive(true);
        r.PerformRandomizer(objects);
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_NE(objects[0]->activeSelf(), (objects[0] == &a ? b : a).activeSelf());
    }
}

TEST_F(Randomizers, HoldNodesAgreeWithinAStretchAndFollowTheTable) {
    RandomizerHold::startIndex = 3;
    // Block 0 with start index 3 reads entry 6, block 1 entry 7, block -1 entry 5.
    struct Case {
        float z;
        int expected;
    };
    // Blocks are 3000 long and z is rounded down: 0 and 2999 share block 0, 3000 opens block 1, -1
    // lies in block -1 and -3001 in block -2. Cutting toward zero instead would put -1 in block 0
    // and read the wrong entry.
    for (const Case& c : {Case{0, 5}, Case{2999, 5}, Case{3000, 1}, Case{-1, 4}, Case{-3001, 0}})
        EXPECT_EQ(RandomizerHold::ChoiceAt(c.z), c.expected) << c.z;
    // Far negative z folds back into the table instead of reading before it.
    for (float z = -200000.0f; z < 0.0f; z += 3000.0f) {
        const int v = RandomizerHold::ChoiceAt(z);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 5);
    }
    // The start index is static, so it is put back for the tests that follow.
    RandomizerHold::startIndex = 0;
}

TEST_F(Randomizers, OffsetPicksAnAllowedLaneOrStaysWhenNoneIs) {
    GameObject& o = scene.CreateObject("o");
    o.transform().localPosition = Vector3(7, 3, 50);
    auto& s = o.AddComponent<SelectorOffset>();
    s.randomOffsets = {false, false, false};
    s.ChooseRandomOffset();
    // With no lane allowed even x stays at 7, which is not one of the lane positions checked
    // below.
    EXPECT_EQ(o.transform().localPosition, Vector3(7, 3, 50));
    s.randomOffsets = {true, false, true};
    std::set<float> xs;
    for (int i = 0; i < 50; ++i) {
        s.ChooseRandomOffset();
        xs.insert(o.transform().localPosition.x);
        EXPECT_EQ(o.transform().localPosition.y, 3.0f);
    }
    // The sets must be equal, so both allowed lanes have to turn up within the 50 picks and no
    // other x may.
    EXPECT_EQ(xs, (std::set<float>{-20.0f, 20.0f}));
}

TEST_F(Randomizers, PassSwitchesPriorityFirstThenByZFourPerFrameAndSpawnPointsLast) {
    GameObject& root = scene.CreateObject("root");
    // The root and the objects to be recorded start switched off, so one found on later was
    // switched on by the pass.
    root.SetActive(false);
    std::vector<GameObject*> made;
    for (float z : {80.0f, 10.0f, 50.0f, 30.0f, 70.0f, 20.0f, 60.0f}) {
        GameObject& o = Child(root, "z" + std::to_string(static_cast<int>(z)), z);
        o.SetActive(false);
        made.push_back(&o);
    }
    GameObject& priority = Child(root, "priority", 90.0f);
    priority.layer = Track::HIGH_PRIORITY_LAYER;
    priority.SetActive(false);
    GameObject& spawn = Child(root, "spawn", 5.0f);
    spawn.AddComponent<TestSpawnPoint>();
    GameObject& pickup = Child(spawn, "pickup");
    pickup.SetActive(false);
    TestSpawnPoint::served.clear();
    // 9 recorded objects (root, priority, seven others): 4, 4 and 1 per frame.
    track->StartCoroutine(track->PerformRecursiveRandomizer(&root, true));
    // No Step has run yet: the first four are served inside StartCoroutine, before the coroutine
    // first waits. The priority object leads although its z of 90 is the largest.
    EXPECT_TRUE(priority.activeSelf());
    EXPECT_TRUE(root.activeSelf());                               // z 0
    EXPECT_TRUE(made[1]->activeSelf() && made[5]->activeSelf());  // z 10, z 20
    EXPECT_FALSE(made[3]->activeSelf());                          // z 30 waits
    Step();
    // The second frame takes z 30, 50, 60 and 70, whatever the order in which they were created.
    EXPECT_TRUE(made[3]->activeSelf() && made[2]->activeSelf() && made[6]->activeSelf() &&
                made[4]->activeSelf());
    EXPECT_FALSE(made[0]->activeSelf());
    EXPECT_TRUE(TestSpawnPoint::served.empty());
    Step();
    EXPECT_TRUE(made[0]->activeSelf());
    // The spawn point lies at z 5, yet it is served only after z 80, the last of the recorded
    // objects.
    EXPECT_EQ(TestSpawnPoint::served, (std::vector<std::string>{"spawn"}));
    EXPECT_TRUE(pickup.activeSelf());
}

TEST_F(Randomizers, SelectorChildrenStartSwitchedOffInAPiece) {
    scene.BeginBatch();
    GameObject& p = scene.CreateObject("piece", &track->transform());
    p.AddComponent<TrackPiece>();
    GameObject& sel = Child(p, "sel");
    sel.AddComponent<RandomizerOne>();
    GameObject& a = Child(sel, "a");
    scene.EndBatch();
    // No pass has run: the child is already off when the batch ends.
    EXPECT_FALSE(a.activeSelf());
}

TEST_F(Randomizers, ClearingHidesFlaggedObstaclesBeforeTheZoneOnceAndRestoresThem) {
    scene.BeginBatch();
    GameObject& p = scene.CreateObject("piece", &track->transform());
    auto& piece = p.AddComponent<TrackPiece>();
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // and not a reference to the one in the scene.
    auto flagged = [&](const char* name, float z, int layer) -> GameObject& {
        GameObject& g = Child(p, "group");
        GameObject& o = Child(g, name, z);
        o.layer = layer;
        o.AddComponent<FlagObject>();
        auto& box = o.AddComponent<BoxCollider>();
        box.size = Vector3(10, 10, 10);
        box.center = Vector3(0, 5, 5);  // the collider begins at the node's z
        return o;
    };
    GameObject& near = flagged("near", 100, 0);
    GameObject& edge = flagged("edge", 200, 0);
    GameObject& priority = flagged("priority", 50, Track::HIGH_PRIORITY_LAYER);
    scene.EndBatch();
    // Each box reaches from its node's z to 10 beyond. The near one begins at 100, before 200, and
    // is sunk to y -1000. The priority one begins at 50 but its layer spares it.
    piece.DeactivateObstacles(200.0f);
    EXPECT_FLOAT_EQ(near.transform().localPosition.y, -1000.0f);
    EXPECT_FLOAT_EQ(edge.transform().localPosition.y, 0.0f);  // begins exactly at the zone's end
    EXPECT_FLOAT_EQ(priority.transform().localPosition.y, 0.0f);
    // If this second call saved the place again, it would save y -1000, and the restoring below
    // would leave the obstacle sunk.
    piece.DeactivateObstacles(200.0f);  // hiding twice keeps the authored place
    piece.RestoreHiddenObstacles();
    EXPECT_FLOAT_EQ(near.transform().localPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(near.transform().localPosition.z, 100.0f);
    EXPECT_TRUE(piece.hiddenObstacles.empty());
}

}  // namespace
