/*
 * Checks the colliders' world bounds, the ramp's height function, the registry and the loading of
 * fields from a scene description. Most tests build a small Scene, add colliders to its objects,
 * set public fields and then ask for the derived result, so the expected numbers are worked out by
 * hand from the transforms. The registry behind Collider::All() spans scenes, while Find looks
 * within one, and the tests that use it separate their own colliders by scene. References to
 * colliders are used only while their object or scene still lives.
 */
#include "platform/collider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics.h"
#include "platform/scene_loader.h"

namespace {
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares addresses only and does not dereference c.
bool Registered(const Collider* c) {
    const auto& all = Collider::All();
    return std::find(all.begin(), all.end(), c) != all.end();
}
}  // namespace

TEST(Bounds, MeasuresAndTestsPointsAndBoxes) {
    // The centre is halfway between the corners, for x (-1 + 3) / 2 = 1, and the extents are half
    // the size, (3 - -1) / 2 = 2.
    const Bounds b = Bounds::FromMinMax(Vector3(-1, 0, 2), Vector3(3, 4, 6));
    ExpectNear(b.center, Vector3(1, 2, 4));
    ExpectNear(b.extents, Vector3(2, 2, 2));
    ExpectNear(b.size(), Vector3(4, 4, 4));
    ExpectNear(b.min(), Vector3(-1, 0, 2));
    ExpectNear(b.max(), Vector3(3, 4, 6));
    EXPECT_TRUE(b.Contains(Vector3(3, 4, 6)));  // the surface is inside
    EXPECT_FALSE(b.Contains(Vector3(3.01f, 4, 6)));

    // Intersects accepts boxes that merely share a face, while Overlaps needs common volume. The
    // two differ only in the rows where one coordinate equals a face of b, such as lo.x = 3.
    struct Case {
        Vector3 lo, hi;
        bool intersects, overlaps;
    };
    const Case cases[] = {
        {{0, 1, 3}, {1, 2, 4}, true, true},           // inside
        {{3, 0, 2}, {5, 4, 6}, true, false},          // touching the +x face
        {{-1, 4, 2}, {3, 5, 6}, true, false},         // resting on top
        {{3.5f, 0, 2}, {5, 4, 6}, false, false},      // apart
        {{2.9f, 3.9f, 5.9f}, {9, 9, 9}, true, true},  // sharing a corner's worth of volume
    };
    for (const Case& c : cases) {
        const Bounds other = Bounds::FromMinMax(c.lo, c.hi);
        EXPECT_EQ(b.Intersects(other), c.intersects) << c.lo.x << "," << c.lo.y << "," << c.lo.z;
        EXPECT_EQ(other.Intersects(b), c.intersects);
        EXPECT_EQ(b.Overlaps(other), c.overlaps) << c.lo.x << "," << c.lo.y << "," << c.lo.z;
    }
}

TEST(Collider, BoundsFollowPositionRotationAndLossyScale) {
    Scene scene;
    GameObject& parent = scene.CreateObject("Piece");
    parent.transform().localPosition = Vector3(0, 0, 100);
    parent.transform().localScale = Vector3(2.0f);
    GameObject& child = scene.CreateObject("Train", &parent.transform());
    child.transform().localPosition = Vector3(10, 0, 0);  // 20 units right in the world
    child.transform().localRotation = EulerDegrees(0, 90, 0);
    auto& box = child.AddComponent<BoxCollider>();
    box.size = Vector3(2, 4, 10);
    box.center = Vector3(0, 2, 0);

    // The parent's scale applies to the child's offset and to the box's own centre: x is 2 * 10 =
    // 20, y is 2 * 2 = 4, and z is the parent's 100.
    const Bounds b = box.bounds();
    // Turned a quarter about y, the 10-long side lies along x; everything is doubled by the parent.
    ExpectNear(b.center, Vector3(20, 4, 100));
    // The local size (2, 4, 10) becomes (10, 4, 2) after the turn and (20, 8, 4) after scaling;
    // extents are half of that.
    ExpectNear(b.extents, Vector3(10, 4, 2));

    parent.transform().localPosition.z = 300;  // bounds are measured when asked, not cached
    EXPECT_NEAR(box.bounds().center.z, 300.0f, 1e-4f);
}

TEST(Collider, CapsuleBoundsAreItsBoxAndShorterThanWideIsASphere) {
    Scene scene;
    GameObject& o = scene.CreateObject("Player");
    o.transform().localPosition = Vector3(0, 0, 50);
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = 3;
    capsule.height = 10;
    capsule.center = Vector3(0, 5, 0);
    // The centre is at (0, 5, 50) in the world. Half the height gives y from 0 to 10, and the
    // radius gives x and z 3 to either side.
    ExpectNear(capsule.bounds().min(), Vector3(-3, 0, 47));
    ExpectNear(capsule.bounds().max(), Vector3(3, 10, 53));

    capsule.height = 4;  // squeezed while rolling: shorter than its diameter
    capsule.center = Vector3(0, 4, 0);
    // Height 4 is less than the diameter 6, so the radius takes the place of half the height: y
    // runs from 4 - 3 = 1 to 4 + 3 = 7.
    ExpectNear(capsule.bounds().min(), Vector3(-3, 1, 47));
    ExpectNear(capsule.bounds().max(), Vector3(3, 7, 53));
}

TEST(Collider, RampRisesAlongItsForwardAxis) {
    struct Case {
        float yawDegrees;
        int axis;
        float sign;
    };
    // Axis 0 is x and 2 is z. Yaw 0 leaves forward on +z, 90 turns it to +x, 180 to -z and -90 to
    // -x.
    const Case cases[] = {{0, 2, 1}, {180, 2, -1}, {90, 0, 1}, {-90, 0, -1}};
    for (const Case& c : cases) {
        Scene scene;
        GameObject& o = scene.CreateObject("Ramp");
        o.transform().localRotation = EulerDegrees(0, c.yawDegrees, 0);
        auto& ramp = o.AddComponent<RampCollider>();
        ramp.size = Vector3(10, 15, 40);
        // Half the height of 15, so the low end sits at y = 0 and the high end at 15.
        ramp.center = Vector3(0, 7.5f, 0);
        const RampSurface s = ramp.surface();
        EXPECT_EQ(s.riseAxis, c.axis) << c.yawDegrees;
        EXPECT_FLOAT_EQ(s.riseSign, c.sign) << c.yawDegrees;
        // The slope stays positive for all four yaws; the direction is carried by riseSign alone.
        EXPECT_NEAR(s.slope(), 15.0f / 40.0f, 1e-5f);
        // HeightAt takes a coordinate along riseAxis. The ramp is 40 long around 0, so its low end
        // is at -20 times the sign, and the middle is 20 * 0.375 = 7.5 high.
        EXPECT_NEAR(s.HeightAt(-20 * c.sign), 0.0f, 1e-4f) << c.yawDegrees;
        EXPECT_NEAR(s.HeightAt(0), 7.5f, 1e-4f);
        EXPECT_NEAR(s.HeightAt(20 * c.sign), 15.0f, 1e-4f);
        EXPECT_NEAR(s.HeightAt(100 * c.sign), 15.0f, 1e-4f);  // held beyond the high end
    }
}

TEST(Collider, RegistryKeepsCreationOrderAndForgetsDeletedColliders) {
    Scene scene;
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    // Components are added to b, a, then b again, so creation order differs from both object order
    // and grouping by object.
    auto& first = b.AddComponent<BoxCollider>();
    auto& second = a.AddComponent<CapsuleCollider>();
    auto& third = b.AddComponent<RampCollider>();
    // Copied before the object is destroyed, because second must not be read after that.
    const uint64_t secondIndex = second.creationIndex();

    // All() can hold colliders of other scenes, so the order is compared on this scene's colliders
    // only.
    std::vector<Collider*> mine;
    for (Collider* c : Collider::All())
        if (&c->scene() == &scene) mine.push_back(c);
    EXPECT_EQ(mine, (std::vector<Collider*>{&first, &second, &third}));
    EXPECT_EQ(Collider::Find(scene, secondIndex), &second);
    EXPECT_EQ(second.name(), "A");

    scene.Destroy(a);
    scene.Frame();  // removal happens at the end of the frame
    EXPECT_EQ(Collider::Find(scene, secondIndex), nullptr);
    EXPECT_TRUE(Registered(&first));
    EXPECT_TRUE(Registered(&third));
}

TEST(Collider, RegistryIsPerSceneForLookups) {
    // Held by pointer so that the first scene can be destroyed while the second lives on.
    auto one = std::make_unique<Scene>("One");
    auto two = std::make_unique<Scene>("Two");
    auto& inOne = one->CreateObject("X").AddComponent<BoxCollider>();
    auto& inTwo = two->CreateObject("X").AddComponent<BoxCollider>();
    // Creation indices are counted per scene, so both are the first of their scene.
    ASSERT_EQ(inOne.creationIndex(), inTwo.creationIndex());
    EXPECT_EQ(Collider::Find(*one, inOne.creationIndex()), &inOne);
    EXPECT_EQ(Collider::Find(*two, inTwo.creationIndex()), &inTwo);
    one.reset();
    // inOne is dangling from here on; the same index must still lead to the second scene's
    // collider.
    EXPECT_EQ(Collider::Find(*two, inTwo.creationIndex()), &inTwo);
    EXPECT_TRUE(Registered(&inTwo));
}

TEST(Collider, SceneFieldsConfigureEachType) {
    // The description names component types as strings, so the types are registered before it is
    // instantiated.
    RegisterPhysicsComponents();
    const auto description = SceneFields::Json::parse(R"({
        "name": "Piece", "tag": "HitTrain",
        "components": [
            {"type": "BoxCollider", "size": [2, 4, 6], "center": [0, 2, 0], "isTrigger": true,
             "reportContacts": true},
            {"type": "CapsuleCollider", "radius": 4, "height": 12, "center": [0, 6, 1]},
            {"type": "RampCollider", "size": [10, 15, 40]}
        ]})");
    Scene scene;
    GameObject* o = SceneLoader::Instantiate(scene, description, nullptr, "test");
    ASSERT_NE(o, nullptr);
    auto* box = o->GetComponent<BoxCollider>();
    auto* capsule = o->GetComponent<CapsuleCollider>();
    auto* ramp = o->GetComponent<RampCollider>();
    // Stops the test before a missing component is dereferenced below.
    ASSERT_TRUE(box && capsule && ramp);
    ExpectNear(box->size, Vector3(2, 4, 6));
    ExpectNear(box->center, Vector3(0, 2, 0));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(box->reportContacts);
    // The tag is set on the object in the description and read through its collider.
    EXPECT_EQ(box->tag(), "HitTrain");
    EXPECT_FLOAT_EQ(capsule->radius, 4);
    EXPECT_FLOAT_EQ(capsule->height, 12);
    ExpectNear(capsule->center, Vector3(0, 6, 1));
    // The capsule's description leaves both flags out, so they stay false even though the box on
    // the same object sets them.
    EXPECT_FALSE(capsule->isTrigger);
    EXPECT_FALSE(capsule->reportContacts);
    ExpectNear(ramp->size, Vector3(10, 15, 40));
}
