// What the character's trigger capsule makes of each contact in the shipped scene: pickups by height
// band, the underpass and shed volumes, pass detectors, bushes, water and the solid obstacles, classified
// by where the overlap lies across the obstacle's width, up the character and along the obstacle's depth.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "character/character.h"
#include "character/following_guard.h"
#include "character/running.h"
#include "core/game.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "platform/layer_table.h"
#include "platform/scene.h"
#include "powerups/i_pickup.h"
#include "tests/app/game_fixture.h"
#include "track/track.h"

namespace {

using game_test::kFrame;

// Solid obstacles and special triggers sit on a layer of their own: any layer but the default one (pass
// detectors), the bounce-only one and the helmet's.
const int kObstacleLayer = LayerTable::NameToLayer("TransparentFX");
// Layers are resolved by name through the layer table, so the cases carry no layer numbers of
// their own. The layer alone can change the outcome: the same box with the same tag crashes on the
// obstacle layer and does nothing here or on the helmet's layer.
const int kDefaultLayer = LayerTable::NameToLayer("Default");
const int kBounceOnlyLayer = LayerTable::NameToLayer("HitBounceOnly");
const int kKeepOnHelmetLayer = LayerTable::NameToLayer("KeepOnHelmet");
const int kPickupLayer = LayerTable::NameToLayer("Pickup");

// A pickup that counts how often the character collected it.
class CountingPickup : public IPickup {
  public:
    // The particles argument is not used, so the count goes up by one per call whatever is passed
    // in; a double notification therefore shows as 2 rather than being hidden behind a flag.
    void NotifyPickup(PickupParticles*) override { ++collected; }
    int collected = 0;
};

// One OnStumble event as it was received. Expected and recorded lists are compared whole, so a
// missing, extra or reordered stumble fails a case just as a wrong field does.
struct Stumble {
    Character_StumbleType type;
    Character_StumbleHorizontalHit horizontal;
    Character_StumbleVerticalHit vertical;
    std::string collider;
    // Compares the four fields, the collider's name included, so a stumble reported for the wrong
    // object does not match.
    bool operator==(const Stumble&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Stumble. The enums are printed as their numbers.
std::ostream& operator<<(std::ostream& os, const Stumble& s) {
    return os << "{type " << static_cast<int>(s.type) << ", h " << static_cast<int>(s.horizontal) << ", v "
              << static_cast<int>(s.vertical) << ", " << s.collider << "}";
}

// A box relative to the character: x across from its centre line, y up from its feet, z along the track
// from its position. The character's trigger capsule spans x -4..4, y 0..12 and z -4..4.
struct Box {
    // Each pair must run from the smaller to the larger value, because Make takes the differences
    // as the box's size.
    float x0, x1, y0, y1, z0, z1;
};

// Across: centred on the character, or reaching into its right or left side by 2 units.
constexpr float kCentreX0 = -10, kCentreX1 = 10;  // overlap centred on the obstacle: Middle
// The capsule ends at x = 4, so the overlap is 2..4 with its centre at 3. That is (3 - 2) / 20 =
// 0.05 of the way across the obstacle, close to its left edge.
constexpr float kRightX0 = 2, kRightX1 = 22;      // the obstacle's left edge: Left
// The mirror image: the overlap is -4..-2, centred at -3, which is (-3 + 22) / 20 = 0.95 of the
// obstacle's width.
constexpr float kLeftX0 = -22, kLeftX1 = -2;      // the obstacle's right edge: Right
// Up the character: the overlap's centre at 1/12 (Lower), 6/12 (Middle) or 10.5/12 (Upper).
constexpr float kLowY0 = -10, kLowY1 = 2;
// This box lies wholly within the capsule's height, so the overlap is the box itself, 4..8,
// centred at 6 of 12.
constexpr float kChestY0 = 4, kChestY1 = 8;
constexpr float kHeadY0 = 9, kHeadY1 = 30;
// Along the track (depth 40, so the corner tolerance of 15 applies; the "after" box is 33 deep).
constexpr float kAheadZ0 = 2, kAheadZ1 = 42;       // Before, the character's centre not yet inside
// The overlap covers the full -4..4 and is centred at 0, which is 5 / 40 = 0.125 of the depth:
// still near the front, but with the character's own centre within the box.
constexpr float kReachedZ0 = -5, kReachedZ1 = 35;  // Before, the character's centre already inside
// Centred on the character: the overlap's centre is 20 / 40 = 0.5 of the depth.
constexpr float kBesideZ0 = -20, kBesideZ1 = 20;   // Middle
// The overlap is -4..3, centred at -0.5, so it lies at 29.5 / 33, about 0.89 of the depth, close
// to the obstacle's far end.
constexpr float kPastZ0 = -30, kPastZ1 = 3;        // After

// Records what the character reports and builds colliders around it. Most tests call the
// character's contact handlers directly with a collider from Make and compare the recorded events;
// the others let the physics step find the collider, to check the whole path.
class CharacterContacts : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before the character is used.
        if (HasFatalFailure()) return;
        Listen();
    }

    // Listens to the character of the booted game (again after every Boot).
    void Listen() {
        // Events recorded from an earlier game are dropped, so the lists and counters start empty
        // for the character now being listened to.
        Clear();
        character->OnStumble.Subscribe([this](Character_StumbleType t, Character_StumbleHorizontalHit h,
                                              Character_StumbleVerticalHit v, const std::string& name) {
            stumbles.push_back({t, h, v, name});
        });
        character->OnCriticalHit.Subscribe([this](Character_CriticalHitType t) { crashes.push_back(t); });
        character->OnHitByTrain.Subscribe([this] { ++hitByTrain; });
        character->OnFallIntoWater.Subscribe([this] { ++fellIntoWater; });
        character->OnPassedObstacle.Subscribe([this](Character_ObstacleType t) { passed.push_back(t); });
        character->OnRollGuard.Subscribe([this] { ++rollGuard; });
    }

    // Resets the recordings only. The character keeps its state and the made objects stay in the
    // scene; SetLaneChange and RemoveMade deal with those.
    void Clear() {
        stumbles.clear();
        crashes.clear();
        passed.clear();
        hitByTrain = fellIntoWater = rollGuard = 0;
    }

    // An object with a box collider at box (relative to the character), not yet touched by the physics
    // step: the tests hand it to the character themselves, so that the geometry is exact.
    Collider& Make(const char* name, const char* tag, int layer, bool trigger, const Box& b) {
        // The box is placed around the position at the time of the call and does not move along
        // afterwards. When frames run in between, its distance to the character changes.
        const Vector3 p = character->transform().position();
        GameObject& o = Scene::Current()->CreateObject(name);
        o.tag = tag;
        o.layer = layer;
        // The object goes to the middle of the box and the collider gets the full extent as its
        // size. For kAheadZ0..kAheadZ1, 2..42, that is a centre 22 ahead and a depth of 40.
        o.transform().SetPosition(p +
                                  Vector3((b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f, (b.z0 + b.z1) * 0.5f));
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.size = Vector3(b.x1 - b.x0, b.y1 - b.y0, b.z1 - b.z0);
        box.isTrigger = trigger;
        // The list holds plain pointers for RemoveMade. A test that wants its object to stay
        // active, or destroys it itself, clears the list first.
        made.push_back(&o);
        return box;
    }
    // Switched off before any frame runs, so that the physics step never reports it as well.
    void RemoveMade() {
        for (GameObject* o : made) o->SetActive(false);
        made.clear();
    }

    // A run whose start stumble has decayed; the run state is detached while contacts are handed over
    // by hand, so that a crash is recorded but does not end the run.
    void StartDetachedRun() {
        // An ASSERT in a helper leaves only the helper, so callers check HasFatalFailure() before
        // they go on.
        StartRunningSettled();
        // A stumble still in progress from the start of the run could change how the next contact
        // is judged, so the helper waits until it has worn off, for up to 600 frames.
        ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
        // With the state detached, one test can go through many crashing contacts in a row. Tests
        // that check game->isDead use StartRunningSettled instead and keep the state attached.
        game->characterState = nullptr;
    }

    // The character in the middle of a lane change from the centre lane (movement +1 or -1), or running
    // straight in the centre lane (0).
    void SetLaneChange(int movement) {
        // Puts back what an earlier contact may have left behind: running coroutines, the
        // stumbling flag and the upward speed of a hop. Without this, the outcome of a case would
        // depend on its place in the table.
        character->StopAllCoroutines();
        character->isStumbling = false;
        character->verticalSpeed = 0.0f;
        character->trackIndex = 1;
        character->trackMovement = movement;
        character->trackMovementNext = 0;
        character->trackIndexTarget = 1 + movement;
        // The position agrees with the movement: 1.3 on the way to lane 2, 0.7 on the way to lane
        // 0, and 1.0 when running straight. trackIndex stays 1, as the change is not finished.
        character->trackIndexPosition = 1.0f + 0.3f * static_cast<float>(movement);
    }

    std::vector<Stumble> stumbles;
    std::vector<Character_CriticalHitType> crashes;
    std::vector<Character_ObstacleType> passed;
    int hitByTrain = 0, fellIntoWater = 0, rollGuard = 0;
    // Objects to be switched off by RemoveMade. The scene created them, and this list does not own
    // them.
    std::vector<GameObject*> made;
};

// One contact and the complete expected result. The table fills the fields by position, so a field
// added or moved here must be changed in each entry as well.
struct SolidCase {
    const char* what;
    const char* tag;
    int layer;
    Box box;
    int trackMovement;
    std::vector<Stumble> stumbles;  // collider names filled in as "obstacle"
    // Empty means that no crash may be reported at all.
    std::optional<Character_CriticalHitType> crash;
    int hitByTrain;
    // Expects the upward speed of a hop; when false, the vertical speed must be exactly zero.
    bool hop;
    bool bouncesBack;  // sent back toward the centre lane
};

using SType = Character_StumbleType;
using SH = Character_StumbleHorizontalHit;
using SV = Character_StumbleVerticalHit;
using Crash = Character_CriticalHitType;

// Shorthand for the table: a normal stumble on the object that the loop names "obstacle". The name
// has to match the one passed to Make.
Stumble S(SH h, SV v) {
    return {SType::Normal, h, v, "obstacle"};
}

// Hands over one solid box per case and compares stumbles, crashes, train hits, vertical speed and
// lane movement. No frame runs inside the loop, so the character stays put and each box has
// exactly the overlap worked out at the constants.
TEST_F(CharacterContacts, SolidObstaclesAreClassifiedByWhereTheOverlapLies) {
    StartDetachedRun();
    if (HasFatalFailure()) return;
    // Shared by several cases, so that their different results come from the tag, the layer or the
    // lane change and not from the geometry.
    const Box frontChest{kCentreX0, kCentreX1, kChestY0, kChestY1, kAheadZ0, kAheadZ1};
    // Neighbouring entries often differ in a single input. The corner cases form two pairs:
    // changing right into a corner ahead sends the character back for a train but not for a
    // bounce-only obstacle, while grazing a corner on the left, being left behind, gives the
    // opposite. The bounce-only corner ahead also expects two stumbles, in that order.
    const SolidCase cases[] = {
        {"front of a barrier at chest height",
         "HitBarrier",
         kObstacleLayer,
         frontChest,
         0,
         {S(SH::Center, SV::Middle)},
         Crash::Barrier,
         0,
         false,
         false},
        {"front of a train at head height",
         "HitTrain",
         kObstacleLayer,
         {kCentreX0, kCentreX1, kHeadY0, kHeadY1, kAheadZ0, kAheadZ1},
         0,
         {S(SH::Center, SV::Upper)},
         Crash::Train,
         0,
         false,
         false},
        {"a low obstacle from the front",
         "HitBarrier",
         kObstacleLayer,
         {kCentreX0, kCentreX1, kLowY0, kLowY1, kAheadZ0, kAheadZ1},
         0,
         {S(SH::Center, SV::Lower)},
         std::nullopt,
         0,
         true,
         false},
        {"front of a moving train",
         "HitMovingTrain",
         kObstacleLayer,
         frontChest,
         0,
         {},
         Crash::MovingTrain,
         1,
         false,
         false},
        {"an obstacle already passed",
         "HitBarrier",
         kObstacleLayer,
         {kCentreX0, kCentreX1, kChestY0, kChestY1, kPastZ0, kPastZ1},
         0,
         {},
         std::nullopt,
         0,
         false,
         false},
        {"the front while changing lane, overlap in the middle",
         "HitBarrier",
         kObstacleLayer,
         frontChest,
         1,
         {S(SH::Center, SV::Middle)},
         Crash::Barrier,
         0,
         false,
         false},
        {"the side of a train while changing right",
         "HitTrain",
         kObstacleLayer,
         {kRightX0, kRightX1, kChestY0, kChestY1, kBesideZ0, kBesideZ1},
         1,
         {S(SH::Left, SV::Middle)},
         std::nullopt,
         0,
         false,
         true},
        {"the side of a train while changing left",
         "HitTrain",
         kObstacleLayer,
         {kLeftX0, kLeftX1, kChestY0, kChestY1, kBesideZ0, kBesideZ1},
         -1,
         {S(SH::Right, SV::Middle)},
         std::nullopt,
         0,
         false,
         true},
        {"the side of a train alongside, no lane change",
         "HitTrain",
         kObstacleLayer,
         {kRightX0, kRightX1, kChestY0, kChestY1, kBesideZ0, kBesideZ1},
         0,
         {S(SH::Left, SV::Middle)},
         std::nullopt,
         0,
         false,
         false},
        {"beside a train, overlap in its middle",
         "HitTrain",
         kObstacleLayer,
         {kCentreX0, kCentreX1, kChestY0, kChestY1, kBesideZ0, kBesideZ1},
         0,
         {},
         std::nullopt,
         0,
         false,
         false},
        {"heading into a train whose front is already reached",
         "HitTrain",
         kObstacleLayer,
         {kRightX0, kRightX1, kChestY0, kChestY1, kReachedZ0, kReachedZ1},
         1,
         {S(SH::Left, SV::Middle)},
         std::nullopt,
         0,
         false,
         true},
        {"heading into the corner of a train ahead",
         "HitTrain",
         kObstacleLayer,
         {kRightX0, kRightX1, kChestY0, kChestY1, kAheadZ0, kAheadZ1},
         1,
         {S(SH::LeftCorner, SV::Middle)},
         std::nullopt,
         0,
         false,
         true},
        {"heading into the corner of a bounce-only obstacle",
         "HitBarrier",
         kBounceOnlyLayer,
         {kRightX0, kRightX1, kChestY0, kChestY1, kAheadZ0, kAheadZ1},
         1,
         {S(SH::Center, SV::Lower), S(SH::LeftCorner, SV::Middle)},
         std::nullopt,
         0,
         false,
         false},
        {"grazing the corner of a train left behind",
         "HitTrain",
         kObstacleLayer,
         {kLeftX0, kLeftX1, kChestY0, kChestY1, kAheadZ0, kAheadZ1},
         1,
         {S(SH::RightCorner, SV::Middle)},
         std::nullopt,
         0,
         false,
         false},
        {"grazing the corner of a bounce-only obstacle left behind",
         "HitBarrier",
         kBounceOnlyLayer,
         {kLeftX0, kLeftX1, kChestY0, kChestY1, kAheadZ0, kAheadZ1},
         1,
         {S(SH::RightCorner, SV::Middle)},
         std::nullopt,
         0,
         false,
         true},
        {"heading into the corner of a moving train",
         "HitMovingTrain",
         kObstacleLayer,
         {kRightX0, kRightX1, kChestY0, kChestY1, kAheadZ0, kAheadZ1},
         1,
         {S(SH::LeftCorner, SV::Middle)},
         Crash::MovingTrain,
         1,
         false,
         false},
        {"a solid collider on the default layer",
         "HitBarrier",
         kDefaultLayer,
         frontChest,
         0,
         {},
         std::nullopt,
         0,
         false,
         false},
        {"an obstacle on the helmet's ignore layer",
         "HitBarrier",
         kKeepOnHelmetLayer,
         frontChest,
         0,
         {},
         std::nullopt,
         0,
         false,
         false},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The character's state is reset before the recordings are cleared, so that nothing
        // reported during the reset counts for this case.
        SetLaneChange(c.trackMovement);
        Clear();
        Collider& obstacle = Make("obstacle", c.tag, c.layer, false, c.box);
        // Called directly rather than through a physics step, so the contact is handled exactly
        // once, at the chosen overlap.
        character->OnCharacterColliderEnter(obstacle);
        EXPECT_EQ(stumbles, c.stumbles);
        EXPECT_EQ(crashes.size(), c.crash ? 1u : 0u);
        // The count was checked with a non-fatal EXPECT, so the list may still be empty here and
        // must not be indexed blindly.
        if (c.crash && !crashes.empty()) {
            EXPECT_EQ(crashes[0], *c.crash);
        }
        EXPECT_EQ(hitByTrain, c.hitByTrain);
        // Only the low obstacle from the front lifts the character. SetLaneChange set the speed to
        // zero, so any other value comes from this contact.
        if (c.hop)
            EXPECT_NEAR(character->verticalSpeed, std::sqrt(2.0f * 8.0f * 200.0f), 1e-3f);  // 56.57
        else
            EXPECT_EQ(character->verticalSpeed, 0.0f);
        // Sent back means that target and direction are both reversed. A change to the right
        // starts with target 2 and movement 1 and must end with target 1 and movement -1; without
        // a bounce both keep their starting values.
        if (c.bouncesBack) {
            EXPECT_EQ(character->trackIndexTarget, 1) << "not sent back to the lane it came from";
            EXPECT_EQ(character->trackMovement, -c.trackMovement);
        } else {
            EXPECT_EQ(character->trackIndexTarget, 1 + c.trackMovement);
            EXPECT_EQ(character->trackMovement, c.trackMovement);
        }
        // The tag is checked only for the obstacle layer; the table makes no statement about what
        // the other layers leave in lastHitTag.
        if (c.layer == kObstacleLayer) {
            EXPECT_EQ(character->lastHitTag, c.tag);
        }
        RemoveMade();
    }
}

// Uses one box for three triggers. The bush and the light signal also share the tag, so only the
// object's name tells them apart, and the water is told by its tag.
TEST_F(CharacterContacts, TriggersOffTheDefaultLayerAreBushesWaterOrStumbles) {
    StartDetachedRun();
    if (HasFatalFailure()) return;
    // From -10 to 8 in height, the overlap is 0..8 and its centre is at 4 of 12. The bush is
    // nevertheless expected as Lower and the light signal as Middle, so the height band does not
    // follow from the overlap alone.
    const Box around{kCentreX0, kCentreX1, kLowY0, kChestY1, kBesideZ0, kBesideZ1};
    struct Case {
        const char* name;
        const char* tag;
        std::vector<Stumble> stumbles;
        std::optional<Character_CriticalHitType> crash;
        int fellIntoWater;
    } cases[] = {
        {"bush", "Untagged", {{SType::Bush, SH::Center, SV::Lower, "bush"}}, std::nullopt, 0},
        {"water", "FallIntoWater", {}, Crash::FallIntoWater, 1},
        {"lightSignal",
         "Untagged",
         {{SType::Normal, SH::Center, SV::Middle, "lightSignal"}},
         std::nullopt,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLaneChange(0);
        Clear();
        Collider& trigger = Make(c.name, c.tag, kObstacleLayer, true, around);
        character->OnCharacterColliderEnter(trigger);
        EXPECT_EQ(stumbles, c.stumbles);
        EXPECT_EQ(crashes.size(), c.crash ? 1u : 0u);
        if (c.crash && !crashes.empty()) {
            EXPECT_EQ(crashes[0], *c.crash);
        }
        EXPECT_EQ(fellIntoWater, c.fellIntoWater);
        // None of these triggers makes the character hop, not even the bush with its Lower
        // stumble.
        EXPECT_EQ(character->verticalSpeed, 0.0f);
        RemoveMade();
    }
}

// Entering stores the obstacle type and the current lane; leaving compares the lane and reports
// the pass. The roll-barrier event does not depend on the lane: it is expected once even when the
// lane changed inside.
TEST_F(CharacterContacts, PassDetectorsCountOnlyWhenLeftInTheLaneTheyWereEntered) {
    StartDetachedRun();
    if (HasFatalFailure()) return;
    const Box detector{kCentreX0, kCentreX1, kLowY0, kHeadY1, kBesideZ0, kBesideZ1};
    struct Case {
        const char* tag;
        bool changeLaneInside;
        std::vector<Character_ObstacleType> passed;
        int rollGuard;
    } cases[] = {
        {"JumpTrain", false, {Character_ObstacleType::JumpTrain}, 0},
        {"JumpBarrier", false, {Character_ObstacleType::JumpBarrier}, 0},
        {"JumpHighBarrier", false, {Character_ObstacleType::JumpHighBarrier}, 0},
        {"RollBarrier", false, {Character_ObstacleType::RollBarrier}, 1},
        {"RollBarrier", true, {}, 1},
        {"JumpTrain", true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.changeLaneInside ? " with a lane change inside" : ""));
        SetLaneChange(0);
        Clear();
        // Cleared for each case, because consecutive cases can share a tag and a value left by the
        // previous one would satisfy the check after entering.
        character->lastObstacleTriggerType = Character_ObstacleType::None;
        Collider& d = Make("detector", c.tag, kDefaultLayer, true, detector);
        character->OnCharacterColliderEnter(d);
        EXPECT_EQ(character->lastObstacleTriggerType, Character::ObstacleTypeByTag(c.tag));
        // SetLaneChange(0) put the character in lane 1, and this stored lane is what the exit is
        // measured against.
        EXPECT_EQ(character->lastObstacleTriggerTrackIndex, 1);
        EXPECT_TRUE(stumbles.empty());
        EXPECT_TRUE(crashes.empty());
        EXPECT_TRUE(passed.empty()) << "passed on entering";
        // Only the finished lane index is changed, between entering and leaving. Entered in 1 and
        // left in 2, the detector must not count as passed.
        if (c.changeLaneInside) character->trackIndex = 2;
        character->OnCharacterColliderExit(d);
        EXPECT_EQ(passed, c.passed);
        EXPECT_EQ(rollGuard, c.rollGuard);
        RemoveMade();
    }
}

TEST_F(CharacterContacts, EnteringADetectorOnTheGroundMarksTheCharacterGrounded) {
    StartDetachedRun();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(controller()->isGrounded());
    // This flag is separate from the controller's own grounded state. Forcing it to false while
    // the controller stands on the ground shows that the contact itself sets it again.
    character->IsGrounded = false;
    Collider& d =
        Make("detector", "Untagged", kDefaultLayer, true, {kCentreX0, kCentreX1, kLowY0, kHeadY1, -5, 5});
    // "Untagged" names no obstacle type, so the detector updates the grounded flag but must leave
    // no obstacle to be passed.
    character->OnCharacterColliderEnter(d);
    EXPECT_TRUE(character->IsGrounded.Value());
    EXPECT_EQ(character->lastObstacleTriggerType, Character_ObstacleType::None);
    RemoveMade();
}

// The expected results place the character and the pickup in height bands with a border at 70,
// which belongs to the upper one. From 10 a pickup at 69.9 is taken and one at 70 is missed; from
// 80 the one at 70 is taken, and from 70 the one at 69.9 is missed. Below the ground lies a
// further band.
TEST_F(CharacterContacts, APickupIsCollectedOnlyInTheCharactersHeightBand) {
    StartDetachedRun();
    if (HasFatalFailure()) return;
    struct Case {
        float characterY, pickupY;
        bool collected;
    } cases[] = {
        {10, 75, false},
        {10, 10, true},
        {10, 0, true},
        {10, 69.9f, true},
        {10, 70, false},
        {10, -1.5f, false},
        {80, 75, true},
        {80, 70, true},
        {-0.01f, 0, true},  // a runner a hair under
                            // the ground still
                            // collects what lies on
                            // it
        {80, 10, false},
        {70, 69.9f, false},
        {-10, -5, true},
        {-10, 5, false},
    };
    // Kept so that the cases change only the height, and so that the character can be put back at
    // the end.
    const Vector3 home = character->transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character at " << c.characterY << ", pickup at " << c.pickupY);
        Clear();
        character->transform().SetPosition(Vector3(home.x, c.characterY, home.z));
        // Pass detectors and pickups live on the default layer: one in the wrong band is ignored there.
        GameObject& o = Scene::Current()->CreateObject("coin");
        o.layer = kDefaultLayer;
        o.transform().SetPosition(Vector3(home.x, c.pickupY, home.z));
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        // The pickup may sit on a child of the collider's object.
        GameObject& child = Scene::Current()->CreateObject("coinModel", &o.transform());
        // The pickup has no collider of its own here, so it must be found through the collider of
        // the object above it.
        CountingPickup& pickup = child.AddComponent<CountingPickup>();
        // Only the parent is listed: it carries the collider, and that is what a physics step
        // could report.
        made.push_back(&o);
        character->OnCharacterColliderEnter(box);
        // Exactly one notification is expected, so a pickup collected twice by a single contact
        // fails too.
        EXPECT_EQ(pickup.collected, c.collected ? 1 : 0);
        EXPECT_TRUE(stumbles.empty());
        EXPECT_TRUE(crashes.empty());
        RemoveMade();
    }
    character->transform().SetPosition(home);
}

// The character keeps the touched volumes as sets and is inside while a set is not empty. That
// makes overlapping volumes and repeated exits harmless, where a plain counter would go wrong.
TEST_F(CharacterContacts, UnderpassAndShedVolumesFollowTheSetOfVolumesTouched) {
    StartDetachedRun();
    if (HasFatalFailure()) return;
    const Box around{-20, 20, -5, 40, -50, 50};
    Collider& u1 = Make("underpass", "Underpass", kObstacleLayer, true, around);
    Collider& u2 = Make("underpass2", "Underpass", kObstacleLayer, true, around);
    Collider& shed = Make("shed", "Shed", kObstacleLayer, true, around);
    // Volumes are taken even while contacts are otherwise switched off.
    character->stopColliding = true;
    // These entries arrive with stopColliding set. If they were dropped like ordinary contacts,
    // the character would not know that it is inside once collisions are switched on again.
    character->OnCharacterColliderEnter(u1);
    character->OnCharacterColliderEnter(u2);
    character->OnCharacterColliderEnter(shed);
    character->stopColliding = false;
    EXPECT_TRUE(character->IsInsideUnderpass());
    EXPECT_TRUE(character->IsInsideShed());
    // The shed box reaches 40 above the character's feet, so the limit is 37 above them.
    EXPECT_NEAR(character->shedMaxY, shed.bounds().max().y - 3.0f, 1e-4f);
    character->OnCharacterColliderExit(u1);
    EXPECT_TRUE(character->IsInsideUnderpass()) << "the second underpass volume is still touched";
    // A counter would go from 2 to 1 to 0 here and report the character outside. Removing the same
    // volume from a set a second time changes nothing.
    character->OnCharacterColliderExit(u1);
    EXPECT_TRUE(character->IsInsideUnderpass()) << "leaving a volume twice emptied the set";
    character->OnCharacterColliderExit(u2);
    EXPECT_FALSE(character->IsInsideUnderpass());
    character->OnCharacterColliderExit(shed);
    EXPECT_FALSE(character->IsInsideShed());
    EXPECT_TRUE(stumbles.empty());
    EXPECT_TRUE(passed.empty());
    RemoveMade();
}

// A volume that disappears around the character must be left like one it runs out of; otherwise
// the character would go on counting as inside. Both ways of removing it run through the same
// steps.
TEST_F(CharacterContacts, AVolumeSwitchedOffOrDestroyedWhileInsideIsLeft) {
    const struct {
        const char* what;
        void (*remove)(GameObject&);
    } cases[] = {
        {"switched off", [](GameObject& o) { o.SetActive(false); }},
        {"destroyed", [](GameObject& o) { o.scene().Destroy(o); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh game. Listen is not called again because this test reads
        // the character's state and not the recorded events.
        Boot();
        if (HasFatalFailure()) return;
        StartRunningSettled();
        if (HasFatalFailure()) return;
        // Through the physics step: long volumes around the character.
        Make("shed", "Shed", kObstacleLayer, true, {-30, 30, -5, 60, -20, 600});
        Make("underpass", "Underpass", kObstacleLayer, true, {-30, 30, -5, 60, -20, 600});
        std::vector<GameObject*> volumes = made;
        // The test removes the volumes itself, so the shared list must not keep pointers to
        // objects that may be destroyed.
        made.clear();
        // Two frames let the physics step report the new volumes, and two more after the removal
        // let their disappearance take effect. The boxes run from 20 behind to 600 ahead, so the
        // character does not leave them by running.
        Step(2);
        ASSERT_TRUE(character->IsInsideShed());
        ASSERT_TRUE(character->IsInsideUnderpass());
        for (GameObject* v : volumes) c.remove(*v);
        Step(2);
        EXPECT_FALSE(character->IsInsideShed());
        EXPECT_FALSE(character->IsInsideUnderpass());
        // The sets themselves must be empty as well, not just the answers derived from them, so
        // that no removed collider stays referenced.
        EXPECT_TRUE(character->shedColliders.empty());
        EXPECT_TRUE(character->underpassColliders.empty());
    }
}

// Covers two separate reasons for ignoring a contact: no run in progress, and collisions switched
// off. In both cases the contact's distance is still recorded, so that step has to come before the
// checks.
TEST_F(CharacterContacts, ContactsAreIgnoredOutOfTheGameAndWhileCollidingIsStopped) {
    // In the top menu.
    const Box frontChest{kCentreX0, kCentreX1, kChestY0, kChestY1, kAheadZ0, kAheadZ1};
    ASSERT_FALSE(game->IsInGame.Value());
    // A value set by hand, so that the recorded distance can be recognised as having come from z.
    character->z = 123.0f;
    Collider& menuObstacle = Make("obstacle", "HitBarrier", kObstacleLayer, false, frontChest);
    character->OnCharacterColliderEnter(menuObstacle);
    EXPECT_EQ(character->hitPoistionDistance, 123.0f)
        << "the contact distance is recorded even out of the game";
    EXPECT_TRUE(stumbles.empty());
    EXPECT_TRUE(crashes.empty());
    // Switched off before the run starts, because frames run from there on and the physics step
    // could report the obstacle.
    RemoveMade();

    StartDetachedRun();
    if (HasFatalFailure()) return;
    SetLaneChange(0);
    character->stopColliding = true;
    Collider& obstacle = Make("obstacle", "HitBarrier", kObstacleLayer, false, frontChest);
    character->OnCharacterColliderEnter(obstacle);
    EXPECT_TRUE(stumbles.empty());
    EXPECT_TRUE(crashes.empty());
    EXPECT_EQ(character->hitPoistionDistance, character->z);
    character->stopColliding = false;
    RemoveMade();
}

// Same geometry as the barrier hit from the front, so the contact is still a crash. An unknown tag
// changes only the reported type to None; it does not make the obstacle passable.
TEST_F(CharacterContacts, ACrashWithAnUnknownTagReportsNone) {
    StartDetachedRun();
    if (HasFatalFailure()) return;
    SetLaneChange(0);
    Collider& obstacle = Make("obstacle", "Scenery", kObstacleLayer, false,
                              {kCentreX0, kCentreX1, kChestY0, kChestY1, kAheadZ0, kAheadZ1});
    character->OnCharacterColliderEnter(obstacle);
    // Fatal on purpose, since the next line reads the first entry.
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0], Crash::None);
    RemoveMade();
}

// Keeps the run state attached and lets frames run, because the way back to the lane is played out
// over time.
TEST_F(CharacterContacts, TheBounceBackFromASideTakesHalfASecondPerLane) {
    StartRunningSettled();
    ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
    running->HandleSwipe(SwipeDir::Right);
    // A few frames bring the character part of the way into the right lane. The checks below make
    // sure that it has left the centre but not arrived, so that there is a real distance to
    // return.
    Step(4);
    ASSERT_EQ(character->trackMovement, 1);
    // The share of a lane already covered. The way back should take that share of half a second:
    // 0.3 of a lane would take 0.15 seconds.
    const float progress = character->trackIndexPosition - 1.0f;
    ASSERT_GT(progress, 0.05f);
    ASSERT_LT(progress, 0.95f);
    Collider& train = Make("train", "HitTrain", kObstacleLayer, false,
                           {kRightX0, kRightX1, kChestY0, kChestY1, kBesideZ0, kBesideZ1});
    character->OnCharacterColliderEnter(train);
    // Removed before the next frame, so that the physics step does not report the train a second
    // time and disturb the return.
    RemoveMade();
    ASSERT_EQ(stumbles.size(), 1u);
    EXPECT_EQ(stumbles[0].horizontal, SH::Left);
    ASSERT_EQ(character->trackMovement, -1);
    int frames = 0;
    // Ends when the lane movement has finished. The limit of 120 frames makes a return that never
    // ends fail the checks below instead of hanging the test.
    while (character->trackMovement != 0 && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_EQ(character->TrackIndex(), 1);
    EXPECT_FLOAT_EQ(character->x, Track::GetTrackX(1));
    // Time passes in whole frames, so the measured duration may differ from the exact one by up to
    // two and a half frames.
    EXPECT_NEAR(frames * kFrame, progress * 0.5f, 2.5f * kFrame);
    EXPECT_FALSE(game->isDead) << "a side stumble is not a crash";
}

TEST_F(CharacterContacts, RunningIntoABarrierAheadEndsTheRunAsABarrierCrash) {
    StartRunningSettled();
    ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
    // Through the physics step this time: a barrier across the centre lane 60 units ahead.
    Make("barrier", "HitBarrier", kObstacleLayer, false, {-8, 8, 2, 9, 60, 64});
    made.clear();  // stays active
    ASSERT_TRUE(StepUntil([this] { return !crashes.empty(); }, 120)) << "the barrier was never hit";
    // Compared as a complete list, so a second crash reported along with the first would fail.
    EXPECT_EQ(crashes, std::vector<Character_CriticalHitType>{Crash::Barrier});
    ASSERT_EQ(stumbles.size(), 1u);
    EXPECT_EQ(stumbles[0], (Stumble{SType::Normal, SH::Center, SV::Middle, "barrier"}));
    // With the state attached, the crash must also end the run and not merely be reported.
    EXPECT_TRUE(game->isDead);
}

// The counterpart to the height-band test, where a pickup on a child without a collider is found
// through its parent. Here the child has its own collider, so it may be collected only through
// that one.
TEST_F(CharacterContacts, APickupIsFoundOnItsOwnColliderNeverThroughAnotherObjectsCollider) {
    StartDetachedRun();
    if (HasFatalFailure()) return;
    // A volume whose child is a coin with its own volume: touching the parent is not touching the coin.
    Collider& parent = Make("holder", "Untagged", kDefaultLayer, true, {kCentreX0, kCentreX1, 0, 12, -5, 5});
    GameObject& coin = Scene::Current()->CreateObject("coin", &parent.transform());
    coin.layer = kPickupLayer;
    BoxCollider& coinBox = coin.AddComponent<BoxCollider>();
    coinBox.isTrigger = true;
    CountingPickup& pickup = coin.AddComponent<CountingPickup>();
    // The parent comes first and must leave the count at 0; the coin's own box then brings it to
    // 1, which shows that the coin could be collected all along.
    character->OnCharacterColliderEnter(parent);
    EXPECT_EQ(pickup.collected, 0);
    character->OnCharacterColliderEnter(coinBox);
    EXPECT_EQ(pickup.collected, 1);
    RemoveMade();
}

// A train with a line of coins on its roof: the line and its coins are the train's children.
GameObject& MakeRoofCoin(Collider& body) {
    GameObject& line = Scene::Current()->CreateObject("coinLine", &body.transform());
    // One unit above the middle of the roof. For a train reaching from 0 to 27 this is 28 above
    // the character's feet, far above the capsule's 12.
    line.transform().SetPosition(body.bounds().center + Vector3(0.0f, body.bounds().extents.y + 1.0f, 0.0f));
    GameObject& coin = Scene::Current()->CreateObject("coin", &line.transform());
    coin.layer = kPickupLayer;
    coin.AddComponent<BoxCollider>().isTrigger = true;
    // Returned without a pickup, so that the test can attach its own counter.
    return coin;
}

// The coin hangs two levels below the train, so a search from the train's collider down through
// its children would reach it. The contact must still be judged as the front of a train, and the
// coin must stay uncollected.
TEST_F(CharacterContacts, RunningIntoTheFrontOfATrainWithRoofCoinsIsATrainCrash) {
    StartRunningSettled();
    ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
    Collider& body = Make("train", "HitTrain", kObstacleLayer, false, {-8, 8, 0, 27, 60, 200});
    made.clear();
    GameObject& coin = MakeRoofCoin(body);
    CountingPickup& pickup = coin.AddComponent<CountingPickup>();
    ASSERT_TRUE(StepUntil([this] { return !crashes.empty(); }, 120)) << "the train was never hit";
    EXPECT_EQ(crashes, std::vector<Character_CriticalHitType>{Crash::Train});
    ASSERT_EQ(stumbles.size(), 1u);
    EXPECT_EQ(stumbles[0], (Stumble{SType::Normal, SH::Center, SV::Middle, "train"}));
    EXPECT_EQ(pickup.collected, 0);
    EXPECT_TRUE(game->isDead);
}

// Steps until the run ends or the frames run out; returns the longest stretch of frames during which the
// running character did not move forward.
int LongestStandStill(const std::function<void()>& step, const Game& game, const Character& character,
                      int frames) {
    // The current stretch grows by one for each frame without progress and falls back to 0 on
    // progress. Advances of 0.5, 0, 0, 0 and 0.4 give 1, 2 and 3 for the frames in the middle, so
    // the result is 3.
    int longest = 0, still = 0;
    float lastZ = character.z;
    for (int i = 0; i < frames && !game.isDead; ++i) {
        step();
        // Read after the step, so the frame in which the run ends does not count as standing
        // still.
        const bool running = game.IsRunningStateCurrent() && !game.isDead;
        // The condition covers both parts before the choice is made. A step of less than 0.01
        // counts as no progress, and so does a move backwards.
        still = running && character.z - lastZ < 0.01f ? still + 1 : 0;
        longest = std::max(longest, still);
        // Updated in each frame, also outside the running state, so that the next difference
        // covers a single frame.
        lastZ = character.z;
    }
    return longest;
}

// A contact is reported when it begins. If that moment falls while collisions are off, no further
// entry follows while the runner stays pressed against the wall, so the time spent held in place
// has to trigger the hit instead.
TEST_F(CharacterContacts, ASolidThatHoldsTheRunnerInPlaceIsRunIntoNeverStoodAgainst) {
    // Walls whose first touch went unheard (it came while collisions were off): holding the runner in
    // place for more than a moment must count as running into them.
    struct Case {
        const char* what;
        const char* tag;
        // The wall's top. At 27 the overlap fills the capsule's height and is centred at 6 of 12,
        // Middle; at 3 it is 0..3, centred at 1.5 of 12, Lower.
        float y1;
        std::optional<Character_CriticalHitType> crash;
        std::vector<Stumble> stumbles;
        int hitByTrain;
    } cases[] = {
        {"a train's front",
         "HitTrain",
         27,
         Crash::Train,
         {{SType::Normal, SH::Center, SV::Middle, "wall"}},
         0},
        {"a moving train", "HitMovingTrain", 27, Crash::MovingTrain, {}, 1},
        {"a low kerb", "HitBarrier", 3, std::nullopt, {{SType::Normal, SH::Center, SV::Lower, "wall"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        if (HasFatalFailure()) return;
        // The character to listen to is that of the newly booted game, so the subscriptions are
        // made again.
        Listen();
        StartRunningSettled();
        ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
        Make("wall", c.tag, kObstacleLayer, false, {-8, 8, 0, c.y1, 40, 80});
        made.clear();
        // Stays set until the controller reports something blocking the way forward, which ensures
        // that the first touch has already gone by when collisions are switched on again.
        character->stopColliding = true;
        ASSERT_TRUE(StepUntil([this] { return controller()->forwardBlocker() != nullptr; }, 120));
        character->stopColliding = false;
        // From here on only the reaction to being held in place is recorded.
        Clear();
        const int longest = LongestStandStill([this] { Step(); }, *game, *character, 180);
        // Two frames of slack are allowed on top of the configured time, as the measurement counts
        // whole frames.
        EXPECT_LE(longest * kFrame, running->heldStillTime + 2.0f * kFrame) << "the runner stood still";
        EXPECT_EQ(stumbles, c.stumbles);
        EXPECT_EQ(hitByTrain, c.hitByTrain);
        if (c.crash) {
            EXPECT_EQ(crashes, std::vector<Character_CriticalHitType>{*c.crash});
            EXPECT_TRUE(game->isDead);
        } else {
            EXPECT_TRUE(crashes.empty());
            EXPECT_FALSE(game->isDead) << "a low obstacle is hopped over";
            EXPECT_GT(character->z, 100.0f) << "the runner went on";
        }
    }
}

// The trains leave a gap of 4 units, from x = 8 to 12, while the trigger capsule is 8 wide, so the
// runner cannot slip between them. Moving the swipe frame by frame covers different positions
// relative to the two fronts.
TEST_F(CharacterContacts, ARunnerCaughtBetweenTwoOffsetTrainsCrashesOrStumblesOut) {
    // A train in the right lane whose front is a little ahead of the one in the runner's lane; the runner
    // swipes towards it at various moments and grazes its corner, is bounced back, or gets caught between
    // the two fronts. Whatever happens, the run ends and the runner never stands.
    for (int swipeAt = 0; swipeAt < 12; ++swipeAt) {
        SCOPED_TRACE(testing::Message() << "swipe after " << swipeAt << " frames");
        Boot();
        if (HasFatalFailure()) return;
        Listen();
        StartRunningSettled();
        ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
        // This front is 15 units nearer than that of the train in the runner's own lane, so a
        // swipe can meet its corner or side before the other train is reached.
        Make("trainRight", "HitTrain", kObstacleLayer, false, {12, 28, 0, 27, 30, 300});
        Make("trainAhead", "HitTrain", kObstacleLayer, false, {-8, 8, 0, 27, 45, 300});
        made.clear();
        Step(swipeAt);
        running->HandleSwipe(SwipeDir::Right);
        const int longest = LongestStandStill([this] { Step(); }, *game, *character, 300);
        EXPECT_LE(longest * kFrame, running->heldStillTime + 2.0f * kFrame) << "the runner stood still";
        EXPECT_TRUE(game->isDead) << "the run went on through two trains";
        // The exact outcome depends on the moment of the swipe, so either ending is accepted: at
        // least one crash, or at least two stumbles. A run that ended after a single stumble and
        // no crash fails.
        EXPECT_FALSE(crashes.empty() && stumbles.size() < 2) << "neither a crash nor a stumble death";
    }
}

}  // namespace
