#include "platform/character_controller.h"

#include <gtest/gtest.h>

#include "platform/collider.h"
#include "platform/physics.h"

namespace {
constexpr float kGroundTop = 0.0f;
constexpr float kGravityStep = -0.06f;  // about what 200 units/s² adds in one 60 fps frame

// A scene with a ground box (top at y = 0, long along z) and a character whose controller has the
// defaults: radius 3, height 10, centre (0, 5, 0), so its feet are at its position.
class CharacterControllerTest : public ::testing::Test {
  protected:
    CharacterControllerTest() {
        AddBox("Ground", Vector3(-100, -10, -500), Vector3(100, kGroundTop, 2000), "Ground");
        player_ = &scene_.CreateObject("Player");
        player_->tag = "Player";
        controller_ = &player_->AddComponent<CharacterController>();
    }

    Collider& AddBox(const char* name, const Vector3& lo, const Vector3& hi, const char* tag = "Untagged") {
        GameObject& o = scene_.CreateObject(name);
        o.tag = tag;
        o.transform().localPosition = (lo + hi) * 0.5f;
        auto& box = o.AddComponent<BoxCollider>();
        box.size = hi - lo;
        return box;
    }

    // A ramp over [lo, hi] rising towards +z (or towards -z when turned around).
    RampCollider& AddRamp(const Vector3& lo, const Vector3& hi, bool risesTowardsMinusZ = false) {
        GameObject& o = scene_.CreateObject("Ramp");
        o.transform().localPosition = (lo + hi) * 0.5f;
        if (risesTowardsMinusZ) o.transform().localRotation = EulerDegrees(0, 180, 0);
        auto& ramp = o.AddComponent<RampCollider>();
        ramp.size = hi - lo;
        return ramp;
    }

    void Place(const Vector3& feet) { player_->transform().localPosition = feet; }
    [[nodiscard]] Vector3 Feet() const { return player_->transform().position(); }

    // Runs forward for frames frames at distancePerFrame with a gravity-like downward drift.
    CollisionFlags Run(int frames, float distancePerFrame, float sideways = 0.0f) {
        CollisionFlags all = CollisionFlags::None;
        for (int i = 0; i < frames; ++i)
            all |= controller_->Move(Vector3(sideways, kGravityStep, distancePerFrame));
        return all;
    }

    Scene scene_;
    GameObject* player_ = nullptr;
    CharacterController* controller_ = nullptr;
};
}  // namespace

TEST_F(CharacterControllerTest, FallingOntoTheGroundLandsAndIsGrounded) {
    Place(Vector3(0, 20, 0));
    controller_->Move(Vector3(0, -5, 0));
    EXPECT_FALSE(controller_->isGrounded());
    EXPECT_EQ(controller_->collisionFlags(), CollisionFlags::None);
    EXPECT_NEAR(Feet().y, 15.0f, 1e-4f);

    const CollisionFlags flags = controller_->Move(Vector3(0, -40, 0));  // far more than the way down
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(controller_->isGrounded());
    EXPECT_NEAR(Feet().y, kGroundTop, 1e-4f);

    controller_->Move(Vector3(0, 0, 3));  // standing contact keeps it grounded
    EXPECT_TRUE(controller_->isGrounded());
    controller_->Move(Vector3(0, 1.5f, 3));  // a jump leaves the ground
    EXPECT_FALSE(controller_->isGrounded());
}

TEST_F(CharacterControllerTest, FrontFaceBlocksWithoutTunnelling) {
    // Barrier thicknesses and speeds per frame; the character starts at every phase of a frame's move.
    struct Case {
        float thickness;
        float perFrame;
    };
    const Case cases[] = {{1, 4}, {1, 2}, {0.2f, 3.67f}, {30, 4}, {1, 12}};
    for (const Case& c : cases) {
        for (float phase = 0.0f; phase < c.perFrame; phase += 0.25f) {
            Collider& barrier =
                AddBox("Barrier", Vector3(-10, 0, 50), Vector3(10, 8, 50 + c.thickness), "HitBarrier");
            Place(Vector3(0, 0, phase));
            const CollisionFlags flags = Run(40, c.perFrame);
            EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides))
                << c.thickness << " " << c.perFrame << " " << phase;
            EXPECT_NEAR(Feet().z, 50.0f - 3.0f, 1e-3f) << c.thickness << " " << c.perFrame << " " << phase;
            EXPECT_TRUE(controller_->isGrounded());
            barrier.gameObject().SetActive(false);  // out of the next case's way
        }
    }
}

TEST_F(CharacterControllerTest, SlidesAlongASideItRunsInto) {
    AddBox("Train", Vector3(5, 0, -50), Vector3(15, 15, 150), "HitTrain");
    Place(Vector3(0, 0, 0));
    const CollisionFlags flags = controller_->Move(Vector3(4, kGravityStep, 4));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_NEAR(Feet().x, 2.0f, 1e-4f);  // flush against the train's side
    EXPECT_NEAR(Feet().z, 4.0f, 1e-4f);  // the forward part of the move goes on
    EXPECT_EQ(controller_->Move(Vector3(0, kGravityStep, 4)),
              CollisionFlags::Below);  // touching is not hitting
}

TEST_F(CharacterControllerTest, StepsOntoLowBoxesAndIsStoppedByHigherOnes) {
    struct Case {
        float height;
        bool stepsOver;
    };
    const Case cases[] = {{0.5f, true}, {1.9f, true}, {2.0f, true}, {2.1f, false}, {6, false}};
    for (const Case& c : cases) {
        Collider& kerb = AddBox("Kerb", Vector3(-10, 0, 20), Vector3(10, c.height, 30));
        Place(Vector3(0, 0, 0));
        Run(8, 4);  // to z = 32: the footprint's front is over the kerb
        if (c.stepsOver) {
            EXPECT_NEAR(Feet().y, c.height, 1e-3f) << c.height;
            EXPECT_TRUE(controller_->isGrounded()) << c.height;
            Run(10, 4);  // and down off its far side again
            EXPECT_GT(Feet().z, 60.0f);
        } else {
            EXPECT_NEAR(Feet().z, 17.0f, 1e-3f) << c.height;
            EXPECT_NEAR(Feet().y, 0.0f, 1e-3f) << c.height;
        }
        kerb.gameObject().SetActive(false);
    }
}

TEST_F(CharacterControllerTest, RunsUpARampOntoATrainRoof) {
    AddRamp(Vector3(-5, 0, 20), Vector3(5, 15, 60));
    AddBox("Train", Vector3(-5, 0, 60), Vector3(5, 15, 160), "HitTrain");
    Place(Vector3(0, 0, 0));
    for (int frame = 0; frame < 40; ++frame) {
        const float zBefore = Feet().z;
        controller_->Move(Vector3(0, kGravityStep, 220.0f / 60.0f));
        EXPECT_NEAR(Feet().z, zBefore + 220.0f / 60.0f, 1e-3f) << frame;  // never held up
        EXPECT_TRUE(controller_->isGrounded()) << frame;
        // On the ramp the feet ride on the slope under the front of the footprint.
        const float front = Feet().z + 3.0f;
        if (front > 21 && front < 59) {
            EXPECT_NEAR(Feet().y, (front - 20.0f) * 15.0f / 40.0f, 0.1f) << frame;
        }
    }
    EXPECT_GT(Feet().z, 100.0f);
    EXPECT_NEAR(Feet().y, 15.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Feet() + Vec3::up, Vec3::down, hit));
    EXPECT_EQ(hit.collider->tag(), "HitTrain");
}

TEST_F(CharacterControllerTest, RunsDownARampAtSpeedWithoutLeavingIt) {
    // A roof at height 15 ends at z = 100, where a ramp falls to the ground at z = 140.
    AddBox("Train", Vector3(-5, 0, 0), Vector3(5, 15, 100), "HitTrain");
    AddRamp(Vector3(-5, 0, 100), Vector3(5, 15, 140), true);
    Place(Vector3(0, 15, 50));
    controller_->Move(Vector3(0, -1, 0));
    ASSERT_TRUE(controller_->isGrounded());
    for (int frame = 0; frame < 40; ++frame) {
        controller_->Move(Vector3(0, kGravityStep, 220.0f / 60.0f));
        EXPECT_TRUE(controller_->isGrounded()) << frame << " at z " << Feet().z;
    }
    EXPECT_GT(Feet().z, 180.0f);
    EXPECT_NEAR(Feet().y, kGroundTop, 1e-3f);
}

TEST_F(CharacterControllerTest, RunningOffARoofEndFalls) {
    AddBox("Train", Vector3(-5, 0, 0), Vector3(5, 15, 100), "HitTrain");
    Place(Vector3(0, 15, 90));
    controller_->Move(Vector3(0, -1, 0));
    ASSERT_TRUE(controller_->isGrounded());
    Run(5, 4);  // the footprint's back leaves the roof at z = 103
    EXPECT_FALSE(controller_->isGrounded());
    EXPECT_GT(Feet().y, 14.0f);
}

TEST_F(CharacterControllerTest, RampSteeperThanTheSlopeLimitIsAWall) {
    AddRamp(Vector3(-5, 0, 20), Vector3(5, 15, 25));  // 71 degrees
    AddBox("Train", Vector3(-5, 0, 25), Vector3(5, 15, 100), "HitTrain");
    Place(Vector3(0, 0, 0));
    EXPECT_TRUE(HasFlag(Run(10, 4), CollisionFlags::Sides));
    EXPECT_NEAR(Feet().z, 17.0f, 1e-3f);
    controller_->slopeLimit = 80;
    Run(10, 4);
    EXPECT_GT(Feet().z, 30.0f);
    EXPECT_NEAR(Feet().y, 15.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, CeilingStopsAJump) {
    AddBox("Underpass roof", Vector3(-10, 14, -10), Vector3(10, 20, 10));
    Place(Vector3(0, 0, 0));
    const CollisionFlags flags = controller_->Move(Vector3(0, 10, 1));
    EXPECT_EQ(flags, CollisionFlags::Above);
    EXPECT_NEAR(Feet().y, 4.0f, 1e-4f);  // the head at the ceiling
    EXPECT_NEAR(Feet().z, 1.0f, 1e-4f);
    EXPECT_FALSE(controller_->isGrounded());
}

TEST_F(CharacterControllerTest, ShrunkShapePassesUnderWhatStopsTheFullOne) {
    struct Case {
        float height;
        Vector3 center;
        bool passes;
    };
    const Case cases[] = {{10, Vector3(0, 5, 0), false}, {4, Vector3(0, 2, 0), true}};
    for (const Case& c : cases) {
        Collider& bar = AddBox("Roll barrier", Vector3(-10, 5, 30), Vector3(10, 8, 31), "HitBarrier");
        controller_->height = c.height;
        controller_->center = c.center;
        Place(Vector3(0, 0, 0));
        Run(15, 4);
        EXPECT_EQ(Feet().z > 40.0f, c.passes) << c.height;
        EXPECT_NEAR(Feet().y, 0.0f, 1e-3f);
        bar.gameObject().SetActive(false);
    }
}

TEST_F(CharacterControllerTest, IgnoresTriggersItsOwnCollidersAndSwitchedOffSolids) {
    Collider& trigger = AddBox("Coin", Vector3(-2, 0, 10), Vector3(2, 4, 11));
    trigger.isTrigger = true;
    Collider& off = AddBox("Hidden barrier", Vector3(-10, 0, 20), Vector3(10, 8, 21));
    off.SetEnabled(false);
    Collider& offObject = AddBox("Pooled barrier", Vector3(-10, 0, 30), Vector3(10, 8, 31));
    offObject.gameObject().SetActive(false);
    auto& capsule = player_->AddComponent<CapsuleCollider>();  // the character's own capsule
    capsule.radius = 4;
    capsule.height = 10;
    capsule.center = Vector3(0, 5, 0);
    GameObject& child = scene_.CreateObject("Magnet", &player_->transform());
    child.AddComponent<BoxCollider>().size = Vector3(20, 20, 20);

    Place(Vector3(0, 0, 0));
    EXPECT_EQ(Run(15, 4), CollisionFlags::Below);
    EXPECT_NEAR(Feet().z, 60.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNothing) {
    AddBox("Barrier", Vector3(-10, 0, 5), Vector3(10, 8, 6));
    Place(Vector3(0, 0, 0));
    controller_->Move(Vector3(0, -1, 0));
    ASSERT_TRUE(controller_->isGrounded());
    controller_->SetEnabled(false);
    EXPECT_EQ(controller_->Move(Vector3(0, 30, 30)), CollisionFlags::None);
    EXPECT_NEAR(Feet().z, 0.0f, 1e-6f);
    EXPECT_TRUE(controller_->isGrounded());  // the last real move's state stays
    // The game moves the transform itself meanwhile; enabled again, the controller goes on from there.
    player_->transform().localPosition = Vector3(0, 0, 20);
    controller_->SetEnabled(true);
    controller_->Move(Vector3(0, kGravityStep, 4));
    EXPECT_NEAR(Feet().z, 24.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, SettlesFromAboveAndWalksOutOfAnOverlap) {
    // The restart puts the character 5 above the track and moves it 5 down.
    Place(Vector3(0, 5, 0));
    controller_->Move(Vector3(0, -5, 0));
    EXPECT_TRUE(controller_->isGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 1e-4f);
    // A box that appears around the character does not trap it.
    Collider& box = AddBox("Dropped in", Vector3(-4, 0, -4), Vector3(4, 6, 4));
    Run(5, 4);
    EXPECT_NEAR(Feet().z, 20.0f, 1e-3f);
    box.gameObject().SetActive(false);
}
