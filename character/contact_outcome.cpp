#include "character/contact_outcome.h"

namespace {
using Kind = ContactAction::Kind;
using SType = Character_StumbleType;
using SH = Character_StumbleHorizontalHit;
using SV = Character_StumbleVerticalHit;
using ImpactX = Character_ImpactX;
using ImpactY = Character_ImpactY;
using ImpactZ = Character_ImpactZ;

enum class Band { Flight, Run, Below };
// Flight from 70 up, the running band from 0 (a unit of slack below it: a character standing on the
// ground may settle a hair under 0 and must still collect the coins lying there), below that the rest.
Band HeightBand(float y) {
    return y >= 70.0f ? Band::Flight : (y >= -1.0f ? Band::Run : Band::Below);
}

bool IsMovingTrain(const ContactFacts& c) {
    return c.tag == "HitMovingTrain";
}

// Running into an obstacle's front: a low one is hopped onto or over with a stumble, anything higher is a
// crash (a moving train runs the runner over; a teleporting runner crashes without stumbling).
void AddFrontal(const ContactFacts& c, ContactOutcome& out) {
    if (c.impactY == ImpactY::Lower) {
        out.Add(ContactAction::Hop(c.gliderhelm ? 1.5f : 8.0f));
        if (c.telehelm)
            out.Add(ContactAction::Of(Kind::ResetTeleport));
        else
            out.Add(ContactAction::Stumble(SType::Normal, SH::Center, SV::Lower));
        return;
    }
    if (IsMovingTrain(c))
        out.Add(ContactAction::Of(Kind::TrainHit));
    else if (c.telehelm)
        out.Add(ContactAction::Of(Kind::ResetTeleport));
    else
        out.Add(ContactAction::Stumble(SType::Normal, SH::Center,
                                       c.impactY == ImpactY::Middle ? SV::Middle : SV::Upper));
    out.Add(ContactAction::Crash(CriticalHitTypeByTag(c.tag)));
}

// A solid obstacle, judged by where the overlap lies.
void AddSolid(const ContactFacts& c, ContactOutcome& out) {
    out.Add(ContactAction::Of(Kind::RecordHit));
    const ImpactX X = c.impactX;
    const ImpactZ Z = c.impactZ;
    const int movement = c.trackMovement;
    const float px = c.characterX;
    const float cx = c.obstacleCentreX;
    const bool heading = (px < cx && movement == 1) || (px > cx && movement == -1) || px == cx;
    const bool reached = c.characterColliderZ >= c.obstacleMinZ && Z == ImpactZ::Before;
    const bool side = Z == ImpactZ::Middle || (heading && reached);
    const bool hitBounceOnly = c.layer == ContactLayer::HitBounceOnly;

    if (side) {
        if (movement != 0) out.Add(ContactAction::BackToLane(-movement, c.tutorialTrack ? 0.2f : 0.5f));
        if (X == ImpactX::Left)
            out.Add(ContactAction::Stumble(SType::Normal, SH::Left, SV::Middle));
        else if (X == ImpactX::Right)
            out.Add(ContactAction::Stumble(SType::Normal, SH::Right, SV::Middle));
        return;
    }
    if (X == ImpactX::Middle || movement == 0) {
        if (Z == ImpactZ::Before) AddFrontal(c, out);
        return;
    }
    // Grazing an obstacle's corner during a lane change.
    if (heading && Z == ImpactZ::Before) {
        if (IsMovingTrain(c)) {
            out.Add(ContactAction::Of(Kind::TrainHit));
            out.Add(ContactAction::Crash(CriticalHitTypeByTag(c.tag)));
        } else if (!hitBounceOnly) {
            out.Add(ContactAction::ForceBackToLane(-movement, 0.5f));
        } else if (!c.telehelm) {
            out.Add(ContactAction::Stumble(SType::Normal, SH::Center, SV::Lower));
        }
    } else if (hitBounceOnly) {
        out.Add(ContactAction::ForceBackToLane(-movement, 0.5f));
    }
    if (!c.telehelm) {
        if (X == ImpactX::Right)
            out.Add(ContactAction::Stumble(SType::Normal, SH::RightCorner, SV::Middle));
        else if (X == ImpactX::Left)
            out.Add(ContactAction::Stumble(SType::Normal, SH::LeftCorner, SV::Middle));
    }
}
}  // namespace

ContactOutcome ClassifyContact(const ContactFacts& c) {
    ContactOutcome out;
    if (!c.inGame) return out;
    if (c.tag == "Underpass") {
        out.Add(ContactAction::Of(Kind::EnterUnderpass));
        return out;
    }
    if (c.tag == "Shed") {
        out.Add(ContactAction::Of(Kind::EnterShed));
        return out;
    }
    if (c.stopColliding || c.layer == ContactLayer::KeepOnHelmet) return out;
    // A runner who has crashed collects and hits nothing more while it falls (the run's result is taken).
    if (c.dead) return out;
    // A pickup out of the runner's height band is not taken: it falls through to the rules of its layer.
    if (c.hasPickup && HeightBand(c.height) == HeightBand(c.pickupHeight)) {
        out.Add(ContactAction::Of(Kind::Collect));
        return out;
    }
    if (c.layer == ContactLayer::Default) {
        if (c.isTrigger && c.controllerGrounded) out.Add(ContactAction::Of(Kind::MarkGrounded));
        const Character_ObstacleType t = ObstacleTypeByTag(c.tag);
        if (c.isTrigger && t != Character_ObstacleType::None) out.Add(ContactAction::RecordDetector(t));
        return out;
    }
    if (c.isTrigger) {
        if (c.name == "bush") {
            out.Add(ContactAction::Stumble(SType::Bush, SH::Center, SV::Lower));
        } else if (c.name == "water") {
            out.Add(ContactAction::Of(Kind::RecordHit));
            out.Add(ContactAction::Of(Kind::FallIntoWater));
            out.Add(ContactAction::Crash(CriticalHitTypeByTag(c.tag)));
        } else {
            out.Add(ContactAction::Stumble(SType::Normal, SH::Center, SV::Middle));
        }
        return out;
    }
    AddSolid(c, out);
    return out;
}

ContactOutcome ClassifyHeldStill(const ContactFacts& c) {
    ContactOutcome out;
    if (!c.inGame || c.dead) return out;
    out.Add(ContactAction::Of(Kind::RecordHit));
    AddFrontal(c, out);
    return out;
}

Character_ObstacleType ObstacleTypeByTag(std::string_view tag) {
    if (tag == "JumpTrain") return Character_ObstacleType::JumpTrain;
    if (tag == "RollBarrier") return Character_ObstacleType::RollBarrier;
    if (tag == "JumpBarrier") return Character_ObstacleType::JumpBarrier;
    if (tag == "JumpHighBarrier") return Character_ObstacleType::JumpHighBarrier;
    return Character_ObstacleType::None;
}

Character_CriticalHitType CriticalHitTypeByTag(std::string_view tag) {
    if (tag == "HitTrain") return Character_CriticalHitType::Train;
    if (tag == "HitBarrier") return Character_CriticalHitType::Barrier;
    if (tag == "HitMovingTrain") return Character_CriticalHitType::MovingTrain;
    if (tag == "FallIntoWater") return Character_CriticalHitType::FallIntoWater;
    return Character_CriticalHitType::None;
}
