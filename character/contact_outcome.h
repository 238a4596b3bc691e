#pragma once
// What a contact of the runner's trigger capsule comes to, decided from plain facts about the touched
// collider and the runner: the rules read, and are tested, apart from the character that carries them out.
#include <array>
#include <cstddef>
#include <string_view>

#include "character/character_enums.h"
#include "platform/log.h"

// The layers that mean something to a contact; every other layer is an obstacle's.
enum class ContactLayer { Default, KeepOnHelmet, HitBounceOnly, Other };

// One contact, as the rules see it.
struct ContactFacts {
    // The touched object.
    std::string_view tag;
    std::string_view name;
    ContactLayer layer = ContactLayer::Other;
    bool isTrigger = false;

    // The runner and its run.
    bool inGame = true;
    bool dead = false;
    bool stopColliding = false;
    bool controllerGrounded = false;
    bool telehelm = false;
    bool gliderhelm = false;
    bool tutorialTrack = false;
    int trackMovement = 0;  // the lane change under way: -1, 0 or +1
    float height = 0.0f;    // the runner's

    // A pickup on the touched object (or a child of it without a collider of its own), and its height.
    bool hasPickup = false;
    float pickupHeight = 0.0f;

    // Where a solid obstacle was met: the overlap across its width, up the runner and along its depth,
    // and the positions that tell whether the runner is heading into it and has already reached it.
    Character_ImpactX impactX = Character_ImpactX::Middle;
    Character_ImpactY impactY = Character_ImpactY::Middle;
    Character_ImpactZ impactZ = Character_ImpactZ::Before;
    float characterX = 0.0f;
    float obstacleCentreX = 0.0f;
    float characterColliderZ = 0.0f;  // the centre of the runner's capsule
    float obstacleMinZ = 0.0f;
};

// One step of what a contact does, carried out in order.
struct ContactAction {
    enum class Kind {
        EnterUnderpass,   // join the set of underpass volumes touched
        EnterShed,        // join the set of shed volumes touched; the camera ceiling follows the shed's top
        Collect,          // the pickup is collected
        MarkGrounded,     // a pass detector entered on the ground
        RecordDetector,   // the lane and type of the pass detector entered (obstacle)
        RecordHit,        // the obstacle's tag becomes the last hit's
        BackToLane,       // a lane change the other way (movement, seconds)
        ForceBackToLane,  // the same, whatever lane change is under way (movement, seconds)
        Hop,              // a small jump onto or over a low obstacle (height)
        ResetTeleport,    // a teleporting runner's effect is reset instead of a stumble
        TrainHit,         // a moving train ran into the runner
        FallIntoWater,
        Stumble,  // (stumble, horizontal, vertical) with the object's name
        Crash,    // a critical hit (crash)
    };
    Kind kind = Kind::Stumble;
    Character_StumbleType stumble = Character_StumbleType::Normal;
    Character_StumbleHorizontalHit horizontal = Character_StumbleHorizontalHit::Center;
    Character_StumbleVerticalHit vertical = Character_StumbleVerticalHit::Middle;
    int movement = 0;
    float amount = 0.0f;  // seconds of a lane change, or the height of a hop
    Character_ObstacleType obstacle = Character_ObstacleType::None;
    Character_CriticalHitType crash = Character_CriticalHitType::None;

    bool operator==(const ContactAction&) const = default;

    static ContactAction Of(Kind kind) { return {.kind = kind}; }
    static ContactAction Stumble(Character_StumbleType type, Character_StumbleHorizontalHit horizontal,
                                 Character_StumbleVerticalHit vertical) {
        return {.kind = Kind::Stumble, .stumble = type, .horizontal = horizontal, .vertical = vertical};
    }
    static ContactAction BackToLane(int movement, float seconds) {
        return {.kind = Kind::BackToLane, .movement = movement, .amount = seconds};
    }
    static ContactAction ForceBackToLane(int movement, float seconds) {
        return {.kind = Kind::ForceBackToLane, .movement = movement, .amount = seconds};
    }
    static ContactAction Hop(float height) { return {.kind = Kind::Hop, .amount = height}; }
    static ContactAction RecordDetector(Character_ObstacleType type) {
        return {.kind = Kind::RecordDetector, .obstacle = type};
    }
    static ContactAction Crash(Character_CriticalHitType type) {
        return {.kind = Kind::Crash, .crash = type};
    }
};

// The steps of one contact (a handful at most; held in place, so contacts allocate nothing).
class ContactOutcome {
  public:
    static constexpr std::size_t kMaxActions = 4;

    void Add(const ContactAction& action) {
        SIDETRACK_CHECK(count_ < kMaxActions && "a contact rule with more steps than an outcome holds");
        actions_[count_++] = action;
    }
    [[nodiscard]] const ContactAction* begin() const { return actions_.data(); }
    [[nodiscard]] const ContactAction* end() const { return actions_.data() + count_; }
    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }

  private:
    std::array<ContactAction, kMaxActions> actions_{};
    std::size_t count_ = 0;
};

// A contact entered by the runner's trigger capsule.
[[nodiscard]] ContactOutcome ClassifyContact(const ContactFacts& contact);
// A solid that has held the running runner in place, taken as run into from the front (only the tag,
// the height of the overlap and the runner's state count).
[[nodiscard]] ContactOutcome ClassifyHeldStill(const ContactFacts& contact);

[[nodiscard]] Character_ObstacleType ObstacleTypeByTag(std::string_view tag);
// The kind of crash the tag of the object hit stands for.
[[nodiscard]] Character_CriticalHitType CriticalHitTypeByTag(std::string_view tag);
