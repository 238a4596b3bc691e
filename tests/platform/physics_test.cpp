/*
 * Tests contact events and ray casts against small scenes built from boxes, capsules and a ramp.
 * In the contact tests, Scene::Frame runs Physics::ContactStep, which calls the trigger handlers;
 * ContactLog components write those calls into one shared list, so a single comparison checks who
 * heard what and in which order. The contact step has to be set on a scene before its frames
 * report anything, and positions are changed before the frame that should notice them. The ray
 * cast tests need no frame: they query the colliders directly after the scene is built.
 */
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/character_controller.h"

namespace {
using Log = std::vector<std::string>;

// Writes every contact its object hears into a shared log, as "<object> enter|exit <other collider>".
class ContactLog : public Component {
  public:
    explicit ContactLog(Log& log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override {
        log_.push_back(gameObject().name + " enter " + other.name());
    }
    void OnTriggerExit(Collider& other) override {
        log_.push_back(gameObject().name + " exit " + other.name());
    }

  private:
    // A reference, so that components on different objects append to the same list and the order
    // of calls across objects can be compared.
    Log& log_;
};

// A pickup that takes itself out of the scene when the character touches it.
class DestroyOnEnter : public Component {
  public:
    // The object asks for its own removal while its handler is still running; the scene carries it
    // out later in the frame.
    void OnTriggerEnter(Collider&) override { scene().Destroy(gameObject()); }
};

// Builds a box from two opposite corners: the object sits at their midpoint and the size is their
// difference. For z from 20 to 22 that is a position of 21 and a size of 2. lo must be the smaller
// corner on each axis, or the size turns negative.
Collider& AddBox(Scene& scene, const char* name, const Vector3& lo, const Vector3& hi,
                 const char* tag = "Untagged", bool trigger = false) {
    GameObject& o = scene.CreateObject(name);
    o.tag = tag;
    o.transform().localPosition = (lo + hi) * 0.5f;
    auto& box = o.AddComponent<BoxCollider>();
    box.size = hi - lo;
    box.isTrigger = trigger;
    return box;
}

// The character's trigger capsule (radius 3, height 10, feet at the object's position) that reports
// its contacts, with a log on the same object.
class ContactStepTest : public ::testing::Test {
  protected:
    ContactStepTest() {
        scene_.SetContactStep(&Physics::ContactStep);
        player_ = &scene_.CreateObject("Player");
        player_->tag = "Player";
        capsule_ = &player_->AddComponent<CapsuleCollider>();
        capsule_->isTrigger = true;
        // At least one collider of a pair needs this for the pair to be reported. The boxes added
        // by AddBox leave it unset, so contacts in these tests come from the player unless a test
        // says otherwise.
        capsule_->reportContacts = true;
        capsule_->radius = 3;
        capsule_->height = 10;
        // Half the height, which puts the capsule's lowest point at the object's own y, so it
        // spans y 0 to 10 when the player is at y 0.
        capsule_->center = Vector3(0, 5, 0);
        player_->AddComponent<ContactLog>(log_);
    }

    // Adds a log to the box's object as well, so that the far side of each contact is recorded
    // along with the player's side.
    Collider& AddLoggedBox(const char* name, const Vector3& lo, const Vector3& hi, bool trigger = false) {
        Collider& box = AddBox(scene_, name, lo, hi, "Untagged", trigger);
        box.gameObject().AddComponent<ContactLog>(log_);
        return box;
    }

    // Moves the character to distance z and runs one frame; returns what was heard during it.
    Log StepAt(float z) {
        player_->transform().localPosition = Vector3(0, 0, z);
        // Cleared before the frame, so the result holds nothing heard in earlier steps.
        log_.clear();
        scene_.Frame();
        return log_;
    }

    Scene scene_;
    GameObject* player_ = nullptr;
    CapsuleCollider* capsule_ = nullptr;
    Log log_;
};
}  // namespace

// The capsule covers z - 3 to z + 3 and the barrier 20 to 22. At 18 it reaches 21 and enters, at
// 20 it still overlaps and stays silent, and at 30 its back is at 27, so it has left. The
// reporting side is called first, then the other object.
TEST_F(ContactStepTest, ReportsEnterOnceAndExitWhenLeftToBothSides) {
    AddLoggedBox("Barrier", Vector3(-10, 0, 20), Vector3(10, 8, 22));
    EXPECT_EQ(StepAt(0), Log{});
    EXPECT_EQ(StepAt(18), (Log{"Player enter Barrier", "Barrier enter Player"}));
    EXPECT_EQ(StepAt(20), Log{});
    EXPECT_EQ(StepAt(30), (Log{"Player exit Barrier", "Barrier exit Player"}));
    EXPECT_EQ(StepAt(40), Log{});
}

TEST_F(ContactStepTest, LeavesComeFirstAndEachListFollowsCreationOrder) {
    // Created far-first, so creation order is not the order along the track.
    AddLoggedBox("Far", Vector3(-10, 0, 20), Vector3(10, 8, 40), true);
    // Both boxes must be entered in the same step for their order to mean anything: at z = 0 the
    // capsule ends at 3, short of 17 and 20, and at z = 30 it is inside both.
    AddLoggedBox("Near", Vector3(-10, 0, 17), Vector3(10, 8, 40), true);
    AddLoggedBox("Behind", Vector3(-10, 0, -10), Vector3(10, 8, 10), true);
    AddLoggedBox("Shed", Vector3(-20, 0, -10), Vector3(20, 30, 100), true);
    EXPECT_EQ(StepAt(0),
              (Log{"Player enter Behind", "Behind enter Player", "Player enter Shed", "Shed enter Player"}));
    // Shed is overlapped in both steps and so is not mentioned. Behind ends at 10 and is left, and
    // that exit comes before the two enters. Far precedes Near because it was created first,
    // although Near starts closer to the player.
    EXPECT_EQ(StepAt(30), (Log{"Player exit Behind", "Behind exit Player", "Player enter Far",
                               "Far enter Player", "Player enter Near", "Near enter Player"}));
}

// Sharing a face is not an overlap: the ground's top and the capsule's bottom are both at y = 0,
// and the wall starts at x = 3, exactly the capsule's radius.
TEST_F(ContactStepTest, TouchingFacesOwnObjectAndNonReportersAreNoContacts) {
    AddLoggedBox("Ground", Vector3(-100, -10, -100), Vector3(100, 0, 100));  // the capsule rests on it
    AddLoggedBox("Wall", Vector3(3, 0, -10), Vector3(10, 10, 10));           // flush against its side
    auto& own = player_->AddComponent<BoxCollider>();
    // This box encloses much of the capsule, but a collider makes no contact with another one on
    // its own object.
    own.size = Vector3(30);
    // Two overlapping colliders that do not report hear nothing of each other.
    AddLoggedBox("Coin", Vector3(-50, 0, 50), Vector3(-49, 1, 51), true);
    AddLoggedBox("Coin magnet area", Vector3(-60, 0, 40), Vector3(-40, 10, 60), true);
    EXPECT_EQ(StepAt(0), Log{});
}

// The overlapped box goes away in three ways without the player moving. The player hears an exit
// each time; the box's own object hears one just when it is still active, which is the case where
// the collider alone was disabled.
TEST_F(ContactStepTest, OverlappedColliderSwitchedOffIsReportedAsLeft) {
    enum class Off { DeactivateObject, DisableCollider, DestroyObject };
    struct Case {
        Off how;
        Log heard;
    };
    const Case cases[] = {
        {Off::DeactivateObject, {"Player exit Underpass"}},
        {Off::DisableCollider,
         {"Player exit Underpass", "Underpass exit Player"}},  // its object still listens
        {Off::DestroyObject, {"Player exit Underpass"}},
    };
    for (const Case& c : cases) {
        Collider& volume = AddLoggedBox("Underpass", Vector3(-10, 0, -10), Vector3(10, 20, 10), true);
        ASSERT_EQ(StepAt(0).size(), 2u);
        // Read now because the reference is no use once the object has been destroyed; the index
        // still allows a lookup afterwards.
        const uint64_t index = volume.creationIndex();
        if (c.how == Off::DeactivateObject) volume.gameObject().SetActive(false);
        if (c.how == Off::DisableCollider) volume.SetEnabled(false);
        if (c.how == Off::DestroyObject) scene_.Destroy(volume.gameObject());
        EXPECT_EQ(StepAt(0), c.heard) << static_cast<int>(c.how);
        // A second frame proves that the exit is sent once and the pair is then forgotten.
        EXPECT_EQ(StepAt(0), Log{}) << static_cast<int>(c.how);
        if (c.how == Off::DestroyObject) {
            EXPECT_EQ(Collider::Find(scene_, index), nullptr);
            // The volume no longer exists in this case, so the code below must not touch it.
            continue;
        }
        // Switched on again, it is a new contact.
        volume.gameObject().SetActive(true);
        // Both switches are turned on whichever one the case used, so that one path serves the two
        // cases.
        volume.SetEnabled(true);
        EXPECT_EQ(StepAt(0), (Log{"Player enter Underpass", "Underpass enter Player"}));
        scene_.Destroy(volume.gameObject());
        // Moves the player away and runs a frame, which removes this volume before the next case
        // adds one with the same name.
        StepAt(100);
    }
}

// The mirror of the test above: here the reporting collider goes away while it overlaps two boxes.
// Both boxes must hear the exit in creation order, and the player hears it too just when its
// object is still active.
TEST_F(ContactStepTest, ReportingColliderSwitchedOffLeavesEverythingItOverlapped) {
    enum class Off { DeactivateObject, DisableCollider, DestroyObject };
    struct Case {
        Off how;
        Log heard;
    };
    const Case cases[] = {
        {Off::DeactivateObject, {"Shed exit Player", "Tunnel exit Player"}},
        {Off::DisableCollider,
         {"Player exit Shed", "Shed exit Player", "Player exit Tunnel", "Tunnel exit Player"}},
        {Off::DestroyObject, {"Shed exit Player", "Tunnel exit Player"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene, because one of them destroys the player that the fixture
        // would otherwise share.
        Scene scene;
        scene.SetContactStep(&Physics::ContactStep);
        Log log;
        GameObject& player = scene.CreateObject("Player");
        auto& capsule = player.AddComponent<CapsuleCollider>();
        capsule.isTrigger = true;
        capsule.reportContacts = true;
        player.AddComponent<ContactLog>(log);
        // Both boxes are centred on the player, so the capsule overlaps them without its size
        // being set.
        AddBox(scene, "Shed", Vector3(-10, -10, -10), Vector3(10, 10, 10), "Shed", true)
            .gameObject()
            .AddComponent<ContactLog>(log);
        AddBox(scene, "Tunnel", Vector3(-10, -10, -10), Vector3(10, 10, 10), "Untagged", true)
            .gameObject()
            .AddComponent<ContactLog>(log);
        scene.Frame();
        // Two boxes with two listeners per pair make four enter lines. This confirms the overlap
        // before the part under test.
        ASSERT_EQ(log.size(), 4u);
        log.clear();
        if (c.how == Off::DeactivateObject) player.SetActive(false);
        if (c.how == Off::DisableCollider) capsule.SetEnabled(false);
        if (c.how == Off::DestroyObject) scene.Destroy(player);
        scene.Frame();
        EXPECT_EQ(log, c.heard) << static_cast<int>(c.how);
        log.clear();
        scene.Frame();
        EXPECT_EQ(log, Log{}) << static_cast<int>(c.how);
    }
}

// The coin spans z 19 to 21, and the capsule at 18 reaches 21. The coin's log still gets its enter
// line, and then its other component destroys the object. The player gets an exit, while the coin,
// being removed, does not.
TEST_F(ContactStepTest, ColliderDestroyedInAContactHandlerIsLeftWhenItIsRemoved) {
    Collider& coin = AddLoggedBox("Coin", Vector3(-1, 0, 19), Vector3(1, 2, 21), true);
    coin.gameObject().AddComponent<DestroyOnEnter>();
    const uint64_t index = coin.creationIndex();
    // The exit comes from the removal at the end of the same frame, while both objects still exist.
    EXPECT_EQ(StepAt(18), (Log{"Player enter Coin", "Coin enter Player", "Player exit Coin"}));
    // Looked up by index, since the coin reference is dead by now.
    EXPECT_EQ(Collider::Find(scene_, index), nullptr);
    EXPECT_EQ(StepAt(19), Log{});
    EXPECT_EQ(StepAt(100), Log{});
}

// With both colliders reporting, the pair could be found from either side; each object must still
// hear one enter and one exit. At z = 100 the capsule starts at 97, far beyond the area's edge at
// 20.
TEST_F(ContactStepTest, TwoReportingCollidersEachHearThePairOnce) {
    GameObject& magnet = scene_.CreateObject("Magnet");
    auto& area = magnet.AddComponent<BoxCollider>();
    area.isTrigger = true;
    area.reportContacts = true;
    area.size = Vector3(40, 20, 40);
    magnet.AddComponent<ContactLog>(log_);
    EXPECT_EQ(StepAt(0), (Log{"Player enter Magnet", "Magnet enter Player"}));
    EXPECT_EQ(StepAt(100), (Log{"Player exit Magnet", "Magnet exit Player"}));
}

// Both boxes stand right where the player is, so their positions alone would make them contacts.
// One is inactive and the other belongs to a different scene.
TEST_F(ContactStepTest, InactiveCollidersAndOtherScenesAreNotReported) {
    AddLoggedBox("Pooled", Vector3(-10, 0, -10), Vector3(10, 8, 10)).gameObject().SetActive(false);
    Scene other("Other");
    AddBox(other, "Elsewhere", Vector3(-10, 0, -10), Vector3(10, 8, 10));
    EXPECT_EQ(StepAt(0), Log{});
}

TEST(ContactStep, TriggerLargerThanTheControllerReportsTheObstacleByTheFrameItStops) {
    // The controller (radius 3) is stopped by the barrier's front face at z = 47. A trigger capsule one
    // unit wider reaches into the barrier in that frame's contact step at the latest; one as wide as the
    // controller only touches it and never reports it.
    struct Case {
        float triggerRadius;
        bool reported;
    };
    // Stopped at z = 47, radius 4 reaches 51, one unit into the barrier, while radius 3 reaches
    // exactly 50 and merely touches its face.
    const Case cases[] = {{4, true}, {3, false}};
    for (const Case& c : cases) {
        // The player advances 4 per move, so the start decides how close the last free move ends.
        // From 0 it stands at 44 and the trigger reaches 48, so the report comes in the frame that
        // stops it. From 2.5 it stands at 46.5 and the trigger reaches 50.5, so the report comes a
        // frame earlier.
        for (float start = 0.0f; start < 4.0f; start += 0.5f) {
            Scene scene;
            scene.SetContactStep(&Physics::ContactStep);
            Log log;
            AddBox(scene, "Ground", Vector3(-50, -10, -50), Vector3(50, 0, 500), "Ground");
            AddBox(scene, "Barrier", Vector3(-10, 0, 50), Vector3(10, 8, 51), "HitBarrier");
            GameObject& player = scene.CreateObject("Player");
            player.transform().localPosition = Vector3(0, 0, start);
            auto& controller = player.AddComponent<CharacterController>();
            auto& capsule = player.AddComponent<CapsuleCollider>();
            capsule.isTrigger = true;
            capsule.reportContacts = true;
            capsule.radius = c.triggerRadius;
            capsule.height = 6;  // floats above the feet: the ground is no contact
            capsule.center = Vector3(0, 5, 0);
            player.AddComponent<ContactLog>(log);

            // -1 means that it has not happened yet; the loop then keeps the first frame of each
            // event.
            int stoppedFrame = -1, reportedFrame = -1;
            for (int frame = 0; frame < 20; ++frame) {
                // The move comes before the scene's frame, so the contact step sees where the
                // controller actually ended up. The small downward part presses it onto the
                // ground.
                const CollisionFlags flags = controller.Move(Vector3(0, -0.06f, 4));
                if (HasFlag(flags, CollisionFlags::Sides) && stoppedFrame < 0) stoppedFrame = frame;
                scene.Frame();
                if (!log.empty() && reportedFrame < 0) reportedFrame = frame;
            }
            ASSERT_GE(stoppedFrame, 0);
            if (c.reported) {
                // The log is never cleared, so this also shows that pushing against the barrier
                // for the remaining frames adds neither a second enter nor an exit.
                EXPECT_EQ(log, Log{"Player enter Barrier"}) << start;
                EXPECT_GE(reportedFrame, 0) << start;
                EXPECT_LE(reportedFrame, stoppedFrame) << start;
            } else {
                EXPECT_EQ(log, Log{}) << start;
            }
        }
    }
}

// ---- ray casts ----

class RaycastTest : public ::testing::Test {
  protected:
    // The coin is a trigger hanging above the train, so the same downward ray meets it or passes
    // through it depending on whether triggers are asked for. The ramp stands to the side at x 15
    // to 25, clear of the train.
    RaycastTest() {
        AddBox(scene_, "Ground", Vector3(-100, -10, -100), Vector3(100, 0, 1000), "Ground");
        train_ = &AddBox(scene_, "Train", Vector3(-5, 0, 100), Vector3(5, 15, 200), "HitTrain");
        AddBox(scene_, "Coin", Vector3(-1, 20, 150), Vector3(1, 22, 152), "Untagged", true);
        GameObject& ramp = scene_.CreateObject("Ramp");
        ramp.tag = "HitTrain";
        ramp.transform().localPosition = Vector3(20, 7.5f, 80);
        ramp.AddComponent<RampCollider>().size = Vector3(10, 15, 40);  // z 60..100, rising to 15
    }
    Scene scene_;
    Collider* train_ = nullptr;
};

TEST_F(RaycastTest, DownwardCastFindsTheTopColliderAndItsTag) {
    struct Case {
        Vector3 origin;
        std::string tag;
        float distance;
    };
    // The ramp rises 15 over 40 units of z. At z = 70 it is 10 / 40 of the way up, 3.75 high, so a
    // ray from y = 30 travels 26.25. At z = 99 the height is 14.625, which leaves 15.375.
    const Case cases[] = {
        {{0, 30, 120}, "HitTrain", 15},      // above a train roof
        {{20, 30, 120}, "Ground", 30},       // beside it
        {{0, 15, 120}, "HitTrain", 0},       // feet on the roof
        {{0, 14.995f, 120}, "HitTrain", 0},  // a hair inside the roof still finds it
        {{0, 5, 120}, "Ground", 5},          // from inside the train: the train is not hit
        {{20, 30, 70}, "HitTrain", 26.25f},  // the ramp's slope, a quarter of the way up
        {{20, 30, 99}, "HitTrain", 15.375f}, {{20, 30, 101}, "Ground", 30},  // just past the ramp's high end
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // Ends the test on a miss, because hit.collider is dereferenced next.
        ASSERT_TRUE(Physics::Raycast(c.origin, Vec3::down, hit))
            << c.origin.x << " " << c.origin.y << " " << c.origin.z;
        EXPECT_EQ(hit.collider->tag(), c.tag) << c.origin.x << " " << c.origin.y << " " << c.origin.z;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.origin.x << " " << c.origin.y << " " << c.origin.z;
        EXPECT_NEAR(hit.point.y, c.origin.y - c.distance, 1e-3f);
    }
}

TEST_F(RaycastTest, TriggersRangeAndSwitchedOffCollidersAreRespected) {
    RaycastHit hit;
    // Triggers are skipped by default, so the ray goes through the coin and lands on the train.
    // With the last argument true it stops at the coin's top, y = 22, after 8 units.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 30, 151), Vec3::down, hit));
    EXPECT_EQ(hit.collider, train_);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 30, 151), Vec3::down, hit, Mathf::Infinity, true));
    EXPECT_EQ(hit.collider->name(), "Coin");
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);

    RaycastHit untouched;
    // A marker value: a cast that misses must leave the caller's hit as it was.
    untouched.distance = -1;
    // The roof is 15 below the origin, so a range of 10 falls short and there is nothing to
    // report.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 30, 151), Vec3::down, untouched, 10.0f));
    EXPECT_EQ(untouched.collider, nullptr);
    EXPECT_FLOAT_EQ(untouched.distance, -1);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 30, 151), Vec3::up, untouched));
    // A zero direction has no line to follow and counts as a miss.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 30, 151), Vec3::zero, untouched));

    // With the train inactive the same ray continues to the ground beneath it.
    train_->gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 30, 151), Vec3::down, hit));
    EXPECT_EQ(hit.collider->tag(), "Ground");
}

TEST_F(RaycastTest, SlantedCastHitsTheRampSlopeAndTheFrontFaceOfBoxes) {
    RaycastHit hit;
    // Level with the ground, 7.5 up, towards +z: the slope reaches that height halfway along the ramp.
    ASSERT_TRUE(Physics::Raycast(Vector3(20, 7.5f, 0), Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Ramp");
    EXPECT_NEAR(hit.point.z, 80.0f, 1e-3f);
    // Distance is measured in world units, not in multiples of the direction: with a direction of
    // length 2 the front face at z = 100 is still 100 away, not 50.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 7.5f, 0), Vector3(0, 0, 2), hit));  // direction need not be unit
    EXPECT_EQ(hit.collider, train_);
    EXPECT_NEAR(hit.distance, 100.0f, 1e-3f);
}
