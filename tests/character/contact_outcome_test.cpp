// The contact rules on their own: what each kind of contact comes to, from the facts of the contact alone
// (the shipped scene's contacts are played through the character in character_contacts_test.cpp).
#include "character/contact_outcome.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

// Found by the test framework (argument-dependent lookup reaches the global namespace only).
static std::ostream& operator<<(std::ostream& os, const ContactAction& a) {
    // Indexed by the integer value of the kind, so the names must stay in the order in which the
    // enumerators are declared. A kind inserted in the middle without its name here would shift
    // the names after it.
    static const char* const kKinds[] = {
        "EnterUnderpass", "EnterShed",     "Collect",         "MarkGrounded", "RecordDetector",
        "RecordHit",      "BackToLane",    "ForceBackToLane", "Hop",          "ResetTeleport",
        "TrainHit",       "FallIntoWater", "Stumble",         "Crash"};
    os << kKinds[static_cast<int>(a.kind)];
    // Prints only the values that the kind carries, so a failed comparison shows for example
    // BackToLane(-1, 0.5 s). Kinds without values print their name alone.
    switch (a.kind) {
        case ContactAction::Kind::Stumble:
            return os << "(type " << static_cast<int>(a.stumble) << ", h " << static_cast<int>(a.horizontal)
                      << ", v " << static_cast<int>(a.vertical) << ")";
        case ContactAction::Kind::BackToLane:
        case ContactAction::Kind::ForceBackToLane:
            return os << "(" << a.movement << ", " << a.amount << " s)";
        case ContactAction::Kind::Hop:
            return os << "(" << a.amount << ")";
        case ContactAction::Kind::RecordDetector:
            return os << "(" << static_cast<int>(a.obstacle) << ")";
        case ContactAction::Kind::Crash:
            return os << "(" << CriticalHitTypeName(a.crash) << ")";
        default:
            return os;
    }
}

namespace {

using Kind = ContactAction::Kind;
using SType = Character_StumbleType;
using SH = Character_StumbleHorizontalHit;
using SV = Character_StumbleVerticalHit;
using IX = Character_ImpactX;
using IY = Character_ImpactY;
using IZ = Character_ImpactZ;
using Crash = Character_CriticalHitType;
using Obstacle = Character_ObstacleType;
using Actions = std::vector<ContactAction>;

// Copies the actions into a vector, so that one comparison covers their number, order and values,
// and the framework can print both lists when they differ.
Actions Of(const ContactOutcome& o) {
    return Actions(o.begin(), o.end());
}

const ContactAction kRecordHit = ContactAction::Of(Kind::RecordHit);
const ContactAction kTrainHit = ContactAction::Of(Kind::TrainHit);
const ContactAction kResetTeleport = ContactAction::Of(Kind::ResetTeleport);

// Shorthand for a stumble of the Normal type. Bush stumbles are written out in full where they are
// expected.
ContactAction S(SH h, SV v) {
    return ContactAction::Stumble(SType::Normal, h, v);
}

// A solid obstacle met in the centre lane: its front, at the runner's chest, the overlap in the middle of
// its width, the runner straight behind its centre and not yet inside it.
ContactFacts Solid(const char* tag) {
    // Facts not set here keep the defaults of ContactFacts, and the cases rely on them: in the
    // game, alive, no helmet active and no lane change. Each case then alters just the facts it is
    // about.
    ContactFacts f;
    f.tag = tag;
    f.name = "obstacle";
    f.layer = ContactLayer::Other;
    f.height = 0.0f;
    f.controllerGrounded = true;
    f.impactX = IX::Middle;
    f.impactY = IY::Middle;
    f.impactZ = IZ::Before;
    f.characterX = 0.0f;
    f.obstacleCentreX = 0.0f;
    // The runner's collider at 100 is 2 short of the obstacle's front at 102. Cases that need the
    // front already reached set the two equal.
    f.characterColliderZ = 100.0f;
    f.obstacleMinZ = 102.0f;
    return f;
}

// Changing lane towards an obstacle whose corner lies in the lane ahead (+1: to the right, so the overlap
// is at the obstacle's left edge), or away from one left behind.
ContactFacts Corner(const char* tag, int movement, bool headingInto) {
    ContactFacts f = Solid(tag);
    f.trackMovement = movement;
    // Moving right into an obstacle gives true == true, so its centre is at 12 and the overlap at
    // its left edge. Moving left into one gives false == true, so the centre is at -12 and the
    // overlap at its right edge. Leaving one behind swaps the two sides.
    const bool toTheRight = (movement == 1) == headingInto;
    f.obstacleCentreX = toTheRight ? 12.0f : -12.0f;
    f.impactX = toTheRight ? IX::Left : IX::Right;
    return f;
}

// One row of a table. The facts come from a function, so each row builds its own and can alter
// them freely, and the expected list is the complete outcome in order.
struct Case {
    const char* what;
    std::function<ContactFacts()> facts;
    Actions expected;
};

// Taking the classifier as a parameter lets the same kind of table serve both ClassifyContact and
// ClassifyHeldStill. The check is not fatal, so one wrong row does not hide the ones after it.
void ExpectOutcomes(const std::vector<Case>& cases, ContactOutcome (*classify)(const ContactFacts&)) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Of(classify(c.facts())), c.expected);
    }
}

// The order of the actions is part of the expectation: the hit is recorded first, then comes a hop
// or train hit, then the stumble or teleport reset, and the crash last. A moving train's front
// gives a train hit in place of the stumble.
TEST(ContactOutcome, SolidObstaclesMetFromTheFrontHopStumbleOrCrash) {
    ExpectOutcomes(
        {
            {"the front of a barrier at chest height",
             [] { return Solid("HitBarrier"); },
             {kRecordHit, S(SH::Center, SV::Middle), ContactAction::Crash(Crash::Barrier)}},
            {"the front of a train at head height",
             [] {
                 ContactFacts f = Solid("HitTrain");
                 // Head height changes only the vertical part of the stumble; the crash stays. Of
                 // the three heights, only Lower spares the runner the crash.
                 f.impactY = IY::Upper;
                 return f;
             },
             {kRecordHit, S(SH::Center, SV::Upper), ContactAction::Crash(Crash::Train)}},
            {"a low obstacle: a hop of 8 and a low stumble, no crash",
             [] {
                 ContactFacts f = Solid("HitBarrier");
                 f.impactY = IY::Lower;
                 return f;
             },
             {kRecordHit, ContactAction::Hop(8.0f), S(SH::Center, SV::Lower)}},
            {"a low obstacle while gliding hops only 1.5",
             [] {
                 ContactFacts f = Solid("HitBarrier");
                 f.impactY = IY::Lower;
                 f.gliderhelm = true;
                 return f;
             },
             {kRecordHit, ContactAction::Hop(1.5f), S(SH::Center, SV::Lower)}},
            {"a low obstacle while teleporting resets the teleport instead of stumbling",
             [] {
                 ContactFacts f = Solid("HitBarrier");
                 f.impactY = IY::Lower;
                 // The teleport takes the place of the stumble only. The hop is still the full 8,
                 // because the smaller one belongs to gliding.
                 f.telehelm = true;
                 return f;
             },
             {kRecordHit, ContactAction::Hop(8.0f), kResetTeleport}},
            {"a barrier's front while teleporting is a crash without a stumble",
             [] {
                 ContactFacts f = Solid("HitBarrier");
                 // Compare the low obstacle above: the reset again replaces the stumble, but at
                 // chest height the crash still follows it.
                 f.telehelm = true;
                 return f;
             },
             {kRecordHit, kResetTeleport, ContactAction::Crash(Crash::Barrier)}},
            {"the front of a moving train",
             [] { return Solid("HitMovingTrain"); },
             {kRecordHit, kTrainHit, ContactAction::Crash(Crash::MovingTrain)}},
            {"the front of something with an unknown tag still crashes, as None",
             [] { return Solid("Scenery"); },
             {kRecordHit, S(SH::Center, SV::Middle), ContactAction::Crash(Crash::None)}},
            {"an obstacle already passed",
             [] {
                 ContactFacts f = Solid("HitBarrier");
                 // Once the obstacle is behind the runner the contact is still recorded, but it
                 // has no further effect.
                 f.impactZ = IZ::After;
                 return f;
             },
             {kRecordHit}},
            {"the front while changing lane, overlap in the middle of its width",
             [] {
                 ContactFacts f = Solid("HitBarrier");
                 f.trackMovement = 1;
                 // The centre lies 5 to the right and the runner is moving right, yet the overlap
                 // in the middle of the width makes this a front hit and not a corner. The lane
                 // change is not reversed.
                 f.obstacleCentreX = 5.0f;
                 return f;
             },
             {kRecordHit, S(SH::Center, SV::Middle), ContactAction::Crash(Crash::Barrier)}},
        },
        ClassifyContact);
}

// The way back is the lane movement with its sign turned, so +1 gives -1. The stumble side follows
// the struck edge of the obstacle: changing right meets its left edge and gives Left.
TEST(ContactOutcome, SideContactsSendTheRunnerBackAndStumbleToThatSide) {
    ExpectOutcomes(
        {
            {"the side of a train while changing right",
             [] {
                 ContactFacts f = Corner("HitTrain", 1, true);
                 // Corner leaves the impact before the obstacle. Moving it to the middle of the
                 // length turns the same meeting from a corner into a side, so BackToLane is
                 // expected and not ForceBackToLane.
                 f.impactZ = IZ::Middle;
                 return f;
             },
             {kRecordHit, ContactAction::BackToLane(-1, 0.5f), S(SH::Left, SV::Middle)}},
            {"the side of a train while changing left",
             [] {
                 ContactFacts f = Corner("HitTrain", -1, true);
                 f.impactZ = IZ::Middle;
                 return f;
             },
             {kRecordHit, ContactAction::BackToLane(1, 0.5f), S(SH::Right, SV::Middle)}},
            {"the way back takes 0.2 s on the tutorial track",
             [] {
                 ContactFacts f = Corner("HitTrain", 1, true);
                 f.impactZ = IZ::Middle;
                 // Only the duration differs from the first case, 0.2 s against 0.5 s; direction
                 // and stumble stay the same.
                 f.tutorialTrack = true;
                 return f;
             },
             {kRecordHit, ContactAction::BackToLane(-1, 0.2f), S(SH::Left, SV::Middle)}},
            {"the side of a train alongside, no lane change",
             [] {
                 ContactFacts f = Solid("HitTrain");
                 f.impactZ = IZ::Middle;
                 // Without a lane change there is no movement to reverse, so no BackToLane is
                 // expected. The left edge alone is enough for the stumble.
                 f.impactX = IX::Left;
                 f.obstacleCentreX = 12.0f;
                 return f;
             },
             {kRecordHit, S(SH::Left, SV::Middle)}},
            {"beside a train, the overlap in the middle of its width",
             [] {
                 ContactFacts f = Solid("HitTrain");
                 // An overlap in the middle of the width gives no side to stumble to, so only the
                 // record remains.
                 f.impactZ = IZ::Middle;
                 return f;
             },
             {kRecordHit}},
            {"heading into a train whose front is already reached",
             [] {
                 ContactFacts f = Corner("HitTrain", 1, true);
                 // The impact still counts as before the obstacle, but both positions are now 102.
                 // Equality already counts as reached, so the contact is taken as a side: Left
                 // instead of LeftCorner.
                 f.characterColliderZ = f.obstacleMinZ;
                 return f;
             },
             {kRecordHit, ContactAction::BackToLane(-1, 0.5f), S(SH::Left, SV::Middle)}},
            {"a reached front of a train left behind is a corner, not a side",
             [] {
                 ContactFacts f = Corner("HitTrain", 1, false);
                 // The same equality as in the case above, but the train's centre is at -12 while
                 // the runner moves right, away from it. The reached front then makes no
                 // difference: a corner stumble and no way back.
                 f.characterColliderZ = f.obstacleMinZ;
                 return f;
             },
             {kRecordHit, S(SH::RightCorner, SV::Middle)}},
        },
        ClassifyContact);
}

// Here the front is not yet reached and the overlap is at an edge. Whether the runner heads
// towards the obstacle's centre or away from it decides between being forced back and a mere
// stumble.
TEST(ContactOutcome, CornersGrazedDuringALaneChangeBounceStumbleOrCrash) {
    ExpectOutcomes(
        {
            {"heading into the corner of a train ahead",
             [] { return Corner("HitTrain", 1, true); },
             {kRecordHit, ContactAction::ForceBackToLane(-1, 0.5f), S(SH::LeftCorner, SV::Middle)}},
            {"heading left into the corner of a train ahead",
             [] { return Corner("HitTrain", -1, true); },
             {kRecordHit, ContactAction::ForceBackToLane(1, 0.5f), S(SH::RightCorner, SV::Middle)}},
            {"heading into a corner while teleporting only bounces",
             [] {
                 ContactFacts f = Corner("HitTrain", 1, true);
                 // Teleporting drops the stumble but keeps the bounce. Unlike a front hit, a
                 // grazed corner does not reset the teleport.
                 f.telehelm = true;
                 return f;
             },
             {kRecordHit, ContactAction::ForceBackToLane(-1, 0.5f)}},
            {"heading into a bounce-only obstacle: a low stumble, then a corner stumble",
             [] {
                 ContactFacts f = Corner("HitBarrier", 1, true);
                 // The layer changes the result, not the barrier tag: two stumbles are expected,
                 // the low one first, and no ForceBackToLane.
                 f.layer = ContactLayer::HitBounceOnly;
                 return f;
             },
             {kRecordHit, S(SH::Center, SV::Lower), S(SH::LeftCorner, SV::Middle)}},
            {"heading into a bounce-only obstacle while teleporting",
             [] {
                 ContactFacts f = Corner("HitBarrier", 1, true);
                 f.layer = ContactLayer::HitBounceOnly;
                 // Both stumbles of the case above fall away while teleporting, and as there was
                 // no bounce to begin with, only the record is left.
                 f.telehelm = true;
                 return f;
             },
             {kRecordHit}},
            {"grazing the corner of a train left behind",
             [] { return Corner("HitTrain", 1, false); },
             {kRecordHit, S(SH::RightCorner, SV::Middle)}},
            {"grazing the corner of a bounce-only obstacle left behind also bounces",
             [] {
                 ContactFacts f = Corner("HitBarrier", 1, false);
                 // The reverse of heading into such an obstacle: here the runner is forced back,
                 // from +1 to -1, and there is one stumble instead of two.
                 f.layer = ContactLayer::HitBounceOnly;
                 return f;
             },
             {kRecordHit, ContactAction::ForceBackToLane(-1, 0.5f), S(SH::RightCorner, SV::Middle)}},
            {"heading into the corner of a moving train: hit, crash, then the corner stumble",
             [] { return Corner("HitMovingTrain", 1, true); },
             {kRecordHit, kTrainHit, ContactAction::Crash(Crash::MovingTrain),
              S(SH::LeftCorner, SV::Middle)}},
            {"the corner of a moving train left behind is only grazed",
             [] { return Corner("HitMovingTrain", 1, false); },
             {kRecordHit, S(SH::RightCorner, SV::Middle)}},
            {"right on the obstacle's centre line counts as heading into it",
             [] {
                 ContactFacts f = Corner("HitTrain", 1, false);
                 // Corner first puts the centre at -12 with the overlap at the right edge, then
                 // the centre moves to the runner's own 0. No distance to either side counts as
                 // heading in, hence the bounce, while the untouched right edge still gives
                 // RightCorner.
                 f.obstacleCentreX = f.characterX;
                 return f;
             },
             {kRecordHit, ContactAction::ForceBackToLane(-1, 0.5f), S(SH::RightCorner, SV::Middle)}},
        },
        ClassifyContact);
}

// A trigger on the given layer, around the runner.
ContactFacts Trigger(const char* tag, const char* name, ContactLayer layer) {
    // Carries no pickup and starts grounded. A case about collecting or about being in the air has
    // to change those facts itself.
    ContactFacts f;
    f.tag = tag;
    f.name = name;
    f.layer = layer;
    f.isTrigger = true;
    f.controllerGrounded = true;
    return f;
}

// Water is the only trigger here that is recorded as a hit. The bush and the light signal have the
// same tag and layer, so the name alone separates a Bush stumble from a Normal one.
TEST(ContactOutcome, TriggersAreVolumesPassDetectorsBushesWaterOrStumbles) {
    ExpectOutcomes(
        {
            {"an underpass volume",
             [] { return Trigger("Underpass", "underpass", ContactLayer::Other); },
             {ContactAction::Of(Kind::EnterUnderpass)}},
            {"a shed volume",
             [] { return Trigger("Shed", "shed", ContactLayer::Other); },
             {ContactAction::Of(Kind::EnterShed)}},
            {"a pass detector entered on the ground",
             [] { return Trigger("RollBarrier", "detector", ContactLayer::Default); },
             {ContactAction::Of(Kind::MarkGrounded), ContactAction::RecordDetector(Obstacle::RollBarrier)}},
            {"a pass detector entered in the air",
             [] {
                 ContactFacts f = Trigger("JumpTrain", "detector", ContactLayer::Default);
                 // In the air only MarkGrounded drops out; the detector is recorded all the same.
                 f.controllerGrounded = false;
                 return f;
             },
             {ContactAction::RecordDetector(Obstacle::JumpTrain)}},
            {"an untagged trigger on the default layer",
             [] { return Trigger("Untagged", "detector", ContactLayer::Default); },
             {ContactAction::Of(Kind::MarkGrounded)}},
            {"a solid on the default layer is nothing",
             [] {
                 ContactFacts f = Solid("HitBarrier");
                 // On the default layer a solid is not even recorded as a hit, although its tag
                 // would mean a crash on another layer.
                 f.layer = ContactLayer::Default;
                 return f;
             },
             {}},
            {"a bush",
             [] { return Trigger("Untagged", "bush", ContactLayer::Other); },
             {ContactAction::Stumble(SType::Bush, SH::Center, SV::Lower)}},
            {"water",
             [] { return Trigger("FallIntoWater", "water", ContactLayer::Other); },
             {kRecordHit, ContactAction::Of(Kind::FallIntoWater),
              ContactAction::Crash(Crash::FallIntoWater)}},
            {"any other trigger off the default layer",
             [] { return Trigger("Untagged", "lightSignal", ContactLayer::Other); },
             {ContactAction::Stumble(SType::Normal, SH::Center, SV::Middle)}},
        },
        ClassifyContact);
}

// Runner and pickup must be in the same band, however near they are: 70 and 69.9 do not match,
// while 10 and 69.9 do. Height 70 itself belongs to the upper band. A runner at -0.01 still
// reaches a pickup at 0, but one at 10 does not reach -1.5.
TEST(ContactOutcome, PickupsAreCollectedOnlyInTheRunnersHeightBand) {
    const struct {
        float runner, pickup;
        bool collected;
    } cases[] = {
        {10, 75, false},    {10, 10, true},  {10, 0, true},   {10, 69.9f, true}, {10, 70, false},
        {10, -1.5f, false}, {80, 75, true},  {80, 70, true},  {-0.01f, 0, true}, {80, 10, false},
        {70, 69.9f, false}, {-10, -5, true}, {-10, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "runner at " << c.runner << ", pickup at " << c.pickup);
        ContactFacts f = Trigger("Untagged", "coin", ContactLayer::Default);
        // A grounded runner would get MarkGrounded from any trigger on the default layer. In the
        // air, a pickup that is not collected leaves an empty list.
        f.controllerGrounded = false;
        f.hasPickup = true;
        f.height = c.runner;
        f.pickupHeight = c.pickup;
        // One in another band falls through to the rules for its layer: a harmless pass here.
        EXPECT_EQ(Of(ClassifyContact(f)),
                  c.collected ? Actions{ContactAction::Of(Kind::Collect)} : Actions{});
    }
}

// Entering a volume such as the shed still counts in all these states except out of the game,
// whereas solids and pickups are ignored in each of them.
TEST(ContactOutcome, ContactsAreIgnoredOutOfTheGameWhileCollidingIsStoppedAndAfterTheCrash) {
    struct Ignored {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. It is applied
        // after the facts are built, so the helmet case overwrites the layer that Solid or Trigger
        // chose.
        void (*set)(ContactFacts&);
        bool volumesStillCount;
    } const states[] = {
        {"out of the game", [](ContactFacts& f) { f.inGame = false; }, false},
        {"colliding stopped", [](ContactFacts& f) { f.stopColliding = true; }, true},
        {"the helmet's ignore layer", [](ContactFacts& f) { f.layer = ContactLayer::KeepOnHelmet; }, true},
        // A runner who has crashed collects and hits nothing more while it falls.
        {"after the crash", [](ContactFacts& f) { f.dead = true; }, true},
    };
    for (const Ignored& s : states) {
        SCOPED_TRACE(s.what);
        ContactFacts barrier = Solid("HitBarrier");
        s.set(barrier);
        // Empty means that the hit is not recorded either, not merely that the stumble and crash
        // are left out.
        EXPECT_TRUE(ClassifyContact(barrier).empty());
        ContactFacts coin = Trigger("Untagged", "coin", ContactLayer::Default);
        // The coin is a trigger on the default layer met by a grounded runner, so an empty outcome
        // shows that MarkGrounded is held back along with the collecting.
        coin.hasPickup = true;
        s.set(coin);
        EXPECT_TRUE(ClassifyContact(coin).empty());
        ContactFacts shed = Trigger("Shed", "shed", ContactLayer::Other);
        s.set(shed);
        EXPECT_EQ(Of(ClassifyContact(shed)),
                  s.volumesStillCount ? Actions{ContactAction::Of(Kind::EnterShed)} : Actions{});
    }
}

TEST(ContactOutcome, ASolidThatHoldsTheRunnerStillIsTakenAsRunIntoFromTheFront) {
    // Returns a builder for the table. The inner lambda copies the tag and height, because it is
    // called after this outer call has returned.
    auto held = [](const char* tag, IY y) {
        return [tag, y] {
            // Where the runner stands beside it does not matter: only its height on the runner does.
            ContactFacts f = Corner(tag, 1, false);
            // With ClassifyContact, an impact in the middle of the length is no front hit and
            // brings no crash. ClassifyHeldStill has to give the front result all the same.
            f.impactZ = IZ::Middle;
            f.impactY = y;
            return f;
        };
    };
    ExpectOutcomes(
        {
            {"a train's front",
             held("HitTrain", IY::Middle),
             {kRecordHit, S(SH::Center, SV::Middle), ContactAction::Crash(Crash::Train)}},
            {"a train's front at head height",
             held("HitTrain", IY::Upper),
             {kRecordHit, S(SH::Center, SV::Upper), ContactAction::Crash(Crash::Train)}},
            {"a moving train",
             held("HitMovingTrain", IY::Middle),
             {kRecordHit, kTrainHit, ContactAction::Crash(Crash::MovingTrain)}},
            {"a low kerb",
             held("HitBarrier", IY::Lower),
             {kRecordHit, ContactAction::Hop(8.0f), S(SH::Center, SV::Lower)}},
            {"after the crash",
             [&] {
                 // The second pair of parentheses runs the builder at once, so that its facts can
                 // be altered. Capturing held by reference is fine because the table is used up
                 // before this test returns.
                 ContactFacts f = held("HitTrain", IY::Middle)();
                 f.dead = true;
                 return f;
             },
             {}},
            {"out of the game",
             [&] {
                 ContactFacts f = held("HitTrain", IY::Middle)();
                 // As with ClassifyContact, being out of the game leaves nothing at all, not even
                 // the recorded hit.
                 f.inGame = false;
                 return f;
             },
             {}},
        },
        ClassifyHeldStill);
}

// The two lookups cover separate sets of tags: the Jump and Roll tags name obstacles to be passed,
// the Hit tags and water name crashes. A tag from the other set gives None.
TEST(ContactOutcome, TagsNameTheObstacleTypesAndCrashKinds) {
    EXPECT_EQ(ObstacleTypeByTag("JumpTrain"), Obstacle::JumpTrain);
    EXPECT_EQ(ObstacleTypeByTag("RollBarrier"), Obstacle::RollBarrier);
    EXPECT_EQ(ObstacleTypeByTag("JumpBarrier"), Obstacle::JumpBarrier);
    // The longer tag must not be taken for JumpBarrier, so the whole tag has to tell them apart.
    EXPECT_EQ(ObstacleTypeByTag("JumpHighBarrier"), Obstacle::JumpHighBarrier);
    EXPECT_EQ(ObstacleTypeByTag("HitTrain"), Obstacle::None);
    EXPECT_EQ(ObstacleTypeByTag(""), Obstacle::None);
    EXPECT_EQ(CriticalHitTypeByTag("HitTrain"), Crash::Train);
    EXPECT_EQ(CriticalHitTypeByTag("HitBarrier"), Crash::Barrier);
    EXPECT_EQ(CriticalHitTypeByTag("HitMovingTrain"), Crash::MovingTrain);
    EXPECT_EQ(CriticalHitTypeByTag("FallIntoWater"), Crash::FallIntoWater);
    // JumpTrain is a known tag, but only as an obstacle type, so asking for its crash kind gives
    // None and not Train.
    EXPECT_EQ(CriticalHitTypeByTag("JumpTrain"), Crash::None);
    EXPECT_EQ(CriticalHitTypeByTag(""), Crash::None);
}

}  // namespace
