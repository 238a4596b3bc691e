// The environment sets along a run: which set each stretch shows for every place a run may start at in
// the hold table, and the shipped ground ring showing exactly that set, with nothing of its dressing in
// the runner's way and the obstacles looking the same in every set.
#include "track/environment_set.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/rendering.h"
#include "tests/app/game_fixture.h"
#include "track/randomizer_hold.h"
#include "track/track_ground.h"
#include "track/track_piece.h"

namespace {

// Checks the choice of environment set twice over: first as a plain function of distance and
// offset, then on the ground ring of a booted game. The first two tests hand the offset to
// EnvironmentSetAt directly. The ring tests that travel choose it through
// RandomizerHold::startIndex, move the ring with PlaceFrom or Follow, and look at what the
// segments then show. That index is shared static state, so it is written before the ring moves.
// The last test moves the camera instead of the ring.
TEST(EnvironmentSets, EveryRunStartsInTheCityAndMeetsEverySetWithinTwoKilometres) {
    // Eight units make a metre here, so the walk below covers 16000 units.
    const float twoKilometres = 2000.0f * 8.0f;
    for (int offset = 0; offset < static_cast<int>(RandomizerHold::randomIndices.size()); ++offset) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(EnvironmentSetAt(0.0f, offset), EnvironmentSet::City) << "the menu stands in the city";
        EXPECT_EQ(EnvironmentSetAt(-500.0f, offset), EnvironmentSet::City) << "the view back from the start";
        std::set<EnvironmentSet> seen;
        // Count stands for "no sample yet", so the first sample of a walk is not taken for a
        // change.
        EnvironmentSet last = EnvironmentSet::Count;
        int changes = 0;
        for (float z = 0.0f; z < twoKilometres; z += 100.0f) {
            const EnvironmentSet s = EnvironmentSetAt(z, offset);
            // Stops the test before an out-of-range value reaches the collection, so the size
            // check after the loop can only be met by real sets.
            ASSERT_LT(static_cast<int>(s), kEnvironmentSetCount);
            // A set holds for a whole stretch: it can only change on a stretch boundary.
            if (s != last && last != EnvironmentSet::Count) {
                ++changes;
                // The sampling step of 100 has to divide the stretch length. With stretches of
                // 250, a change at 250 would first be noticed at 300 and leave a remainder of 50,
                // failing although the set changed on its boundary.
                EXPECT_EQ(std::fmod(z, kEnvironmentStretchUnits), 0.0f)
                    << "changed inside a stretch at " << z;
            }
            last = s;
            seen.insert(s);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(kEnvironmentSetCount));
        EXPECT_GE(changes, 4) << "the world should change every few hundred metres";
    }
}

TEST(EnvironmentSets, FarAndHostileDistancesStillNameASet) {
    // Each value strains a different step of the arithmetic: converting a float beyond an
    // integer's range is undefined in C++, NaN fails every ordered comparison, and the remainder
    // of a negative offset such as -7 can be negative.
    for (float z : {1e9f, 3.4e38f, -3.4e38f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        for (int offset : {0, 20, -7, 1 << 30}) {
            const EnvironmentSet s = EnvironmentSetAt(z, offset);
            EXPECT_LT(static_cast<int>(s), kEnvironmentSetCount) << z << " " << offset;
        }
}

class GroundRing : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the lines below would go on with a game that never booted.
        if (HasFatalFailure()) return;
        ground = Scene::Current()->FindObjectOfType<TrackGround>();
        ASSERT_NE(ground, nullptr);
        // With no segments the loops over the ring would pass without checking anything.
        ASSERT_GT(ground->SegmentCount(), 0u);
    }
    // Every segment shows exactly the group of the set it names, and that is the set of its stretch.
    void ExpectRingDressed(const char* where) {
        for (Transform* seg : ground->transform().children()) {
            size_t index = 0;
            // SetShownBy takes a number, not a transform, so the child is looked up by identity;
            // this relies on the ring's children standing in segment order.
            for (; index < ground->SegmentCount(); ++index)
                if (ground->transform().children()[index] == seg) break;
            const EnvironmentSet shown = ground->SetShownBy(index);
            // A segment's position is its near edge. Judging it by its middle keeps the answer
            // clear of a stretch boundary: a segment 400 long at z 1000 would be judged at 1200.
            const float middle = seg->position().z + ground->segmentLength * 0.5f;
            EXPECT_EQ(shown, EnvironmentSetAt(middle)) << where << ": " << seg->gameObject.name;
            for (int i = 0; i < kEnvironmentSetCount; ++i) {
                const auto set = static_cast<EnvironmentSet>(i);
                Transform* group = seg->Find(std::string(EnvironmentSetName(set)));
                ASSERT_NE(group, nullptr) << seg->gameObject.name << " has no " << EnvironmentSetName(set);
                // Comparing with set == shown checks both sides at once: the named group is on and
                // each of the others is off.
                EXPECT_EQ(group->gameObject.activeSelf(), set == shown)
                    << where << ": " << seg->gameObject.name << " " << EnvironmentSetName(set);
            }
            const auto* slab = seg->Find("Slab")->gameObject.GetComponent<MeshRenderer>();
            ASSERT_NE(slab, nullptr);
            EXPECT_EQ(slab->color, EnvironmentGroundColor(shown));
        }
    }
    TrackGround* ground = nullptr;
};

TEST_F(GroundRing, EachSegmentShowsTheSetOfItsStretchAsTheRingMovesOn) {
    for (int offset : {0, 5, 13}) {
        SCOPED_TRACE(offset);
        // Neither PlaceFrom nor the one-argument EnvironmentSetAt is given an offset, so it has to
        // be in place before the ring is laid.
        RandomizerHold::startIndex = offset;
        ground->PlaceFrom(0.0f);
        ExpectRingDressed("the start");
        std::set<EnvironmentSet> seen;
        for (float z = 0.0f; z < 16000.0f; z += 50.0f) {
            ground->Follow(z);
            // Segments lying ahead count too, so a set is seen as soon as it enters the ring.
            for (size_t i = 0; i < ground->SegmentCount(); ++i) seen.insert(ground->SetShownBy(i));
        }
        ExpectRingDressed("two kilometres on");
        EXPECT_EQ(seen.size(), static_cast<size_t>(kEnvironmentSetCount));
        // A jump back (a new run) lays the ring again, dressed for where it now lies.
        ground->Follow(0.0f);
        ExpectRingDressed("back at the start");
    }
}

// A collider in the dressing would stop or trip the runner; a renderer of an obstacle recoloured by a set
// would make it read differently there.
TEST_F(GroundRing, TheDressingNeverCollidesAndTheObstaclesLookTheSameInEverySet) {
    for (Transform* seg : ground->transform().children())
        for (int i = 0; i < kEnvironmentSetCount; ++i) {
            Transform* group = seg->Find(std::string(EnvironmentSetName(static_cast<EnvironmentSet>(i))));
            ASSERT_NE(group, nullptr);
            std::vector<Collider*> colliders;
            // The true asks for inactive objects as well. On any segment all groups but one are
            // switched off, and their colliders would otherwise go unnoticed until their set came
            // up.
            group->gameObject.GetComponentsInChildren(colliders, true);
            EXPECT_TRUE(colliders.empty()) << seg->gameObject.name << "/" << group->gameObject.name;
        }

    std::vector<TrackPiece*> pieces;
    Scene::Current()->FindObjectsOfType(pieces, true);
    ASSERT_FALSE(pieces.empty());
    using Look = std::tuple<std::string, int, float, float, float, float>;
    // Takes a snapshot of the obstacle renderers that does not depend on their order. A multiset
    // keeps duplicates, so a renderer that vanished or appeared would also make two snapshots
    // differ.
    const auto obstacleLooks = [&] {
        std::multiset<Look> looks;
        for (TrackPiece* p : pieces) {
            std::vector<MeshRenderer*> renderers;
            p->gameObject().GetComponentsInChildren(renderers, true);
            for (MeshRenderer* r : renderers) {
                const std::string& tag = r->gameObject().tag;
                // Keeps only tags that begin with "Hit": rfind limited to position 0 gives 0 for
                // such a tag and npos for one with "Hit" further along.
                if (tag.rfind("Hit", 0) != 0) continue;
                looks.insert({p->gameObject().name + "/" + tag, static_cast<int>(r->shape), r->color.r,
                              r->color.g, r->color.b, r->color.a});
            }
        }
        return looks;
    };
    const auto before = obstacleLooks();
    ASSERT_FALSE(before.empty()) << "no obstacles found to compare";
    RandomizerHold::startIndex = 3;
    std::set<EnvironmentSet> seen;
    for (float z = 0.0f; z < 16000.0f; z += 400.0f) {
        ground->Follow(z);
        for (size_t i = 0; i < ground->SegmentCount(); ++i) seen.insert(ground->SetShownBy(i));
        // Runs a frame at each of the 40 stops, so that recolouring done in a frame update would
        // show up too.
        Step();
    }
    // Without this the comparison below could pass merely because some set never came round.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kEnvironmentSetCount));
    EXPECT_EQ(obstacleLooks(), before);
}

TEST_F(GroundRing, TheTunnelRoofMakesWayForACameraAboveIt) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // Reads each roof's own flag, not whether it is visible in the scene, because the tunnel group
    // around it is switched off wherever another set is shown.
    const auto vaultsShown = [&] {
        int shown = 0, total = 0;
        for (Transform* seg : ground->transform().children()) {
            Transform* vault = seg->Find("Tunnel/Vault");
            if (!vault) continue;
            ++total;
            shown += vault->gameObject.activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(total, static_cast<int>(ground->SegmentCount())) << "every tunnel segment has a roof";
        return shown;
    };
    const Vector3 start = cam->transform().position();
    // The third height goes back below the clearance, to show that the roofs close again after
    // opening.
    const struct {
        float height;
        bool open;
    } cases[] = {{30.0f, false}, {TrackGround::kVaultClearance + 40.0f, true}, {20.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        cam->transform().SetPosition(Vector3(start.x, c.height, start.z));
        // Update is called directly and no frame is run, so nothing else gets to move the camera
        // between placing it and checking the roofs.
        ground->Update();
        EXPECT_EQ(ground->VaultsOpen(), c.open);
        EXPECT_EQ(vaultsShown(), c.open ? 0 : static_cast<int>(ground->SegmentCount()));
    }
}

}  // namespace
