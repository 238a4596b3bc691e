#include "app/autopilot_steering.h"

#include <algorithm>
#include <cmath>

#include "character/character.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "platform/layer_table.h"
#include "powerups/i_pickup.h"
#include "track/track.h"

namespace {
bool IsCoin(const Collider& c) {
    const std::string& n = c.gameObject().name;
    return c.gameObject().CompareTag("Coin") || n.rfind("Coin", 0) == 0 || n.rfind("coin", 0) == 0;
}
// A power-up, key or box (any collectable that is not a coin) on the collider's object.
bool IsPowerupPickup(const Collider& c) {
    for (const auto& component : c.gameObject().components())
        if (dynamic_cast<const IPickup*>(component.get())) return true;
    return false;
}
}  // namespace

void AutopilotSteering::Scan(const Character& character, float speed, Lane (&lanes)[3]) const {
    for (auto& l : lanes) l = Lane{};
    const Vector3 p = character.transform().position();
    const float feet = p.y;
    const float lookahead = std::max(speed, 110.0f) * 1.6f + 60.0f;
    const int defaultLayer = 0;
    for (const Collider* c : Collider::All()) {
        if (!c->isActiveAndEnabled()) continue;
        const GameObject& o = c->gameObject();
        const bool isRamp = dynamic_cast<const RampCollider*>(c) != nullptr;  // ramps are tagged "Ground"
        if (o.CompareTag("Player") || ((o.CompareTag("Ground") || o.CompareTag("Station")) && !isRamp))
            continue;
        const Bounds b = c->bounds();
        const float ahead = b.min().z - p.z;
        if (b.max().z < p.z - 2.0f || ahead > lookahead) continue;
        const float dist = std::max(ahead, 0.0f);
        const bool ramp = isRamp;
        for (int lane = 0; lane < 3; ++lane) {
            const float laneX = Track::Instance()
                                    ? Track::Instance()->GetPosition(Track::GetTrackX(lane), 0.0f).x
                                    : 20.0f * static_cast<float>(lane - 1);
            if (b.max().x < laneX - 5.0f || b.min().x > laneX + 5.0f) continue;
            Lane& L = lanes[lane];
            if (IsCoin(*c)) {
                L.coinsAt = std::min(L.coinsAt, dist);
                continue;
            }
            if (c->isTrigger && IsPowerupPickup(*c)) {
                // Taken only in the runner's own height band: one on a roof needs the roof first.
                if (std::abs(b.center.y - feet) < 30.0f) L.pickupAt = std::min(L.pickupAt, dist);
                continue;
            }
            if (ramp) {
                // A ramp is a way up only from its foot: from beside, once it has begun, its side is a wall.
                if (lane != character.trackIndex && ahead < 30.0f)
                    L.blockedAt = std::min(L.blockedAt, dist);
                else
                    L.rampAt = std::min(L.rampAt, dist);
                continue;
            }
            // Pass detectors on the default layer are harmless; other triggers (bushes, signals, water)
            // and every solid are obstacles.
            if (c->isTrigger && (o.layer == defaultLayer || o.layer == 16)) continue;  // detectors, volumes
            if (o.CompareTag("Underpass") || o.CompareTag("Shed")) continue;
            if (o.name == "water") {
                L.blockedAt = std::min(L.blockedAt, dist);
                continue;
            }
            if (o.CompareTag("HitMovingTrain")) L.movingTrain = true;
            // The level's names say what an obstacle asks of the runner; the shape is the fallback.
            const std::string& n = o.name;
            const float top = b.max().y - feet;
            const float bottom = b.min().y - feet;
            // Barriers stand on the ground: seen from a roof they are still ahead, since no roof runs over
            // them; the runner comes down before it reaches them.
            if (n == "blocker_jump" || n == "bush" || n == "powerbox") {
                L.jumpAt = std::min(L.jumpAt, dist);
            } else if (n == "blocker_roll") {
                L.rollAt = std::min(L.rollAt, dist);
            } else if (n == "blocker_standard" || n == "lightSignal") {
                L.blockedAt = std::min(L.blockedAt, dist);
            } else if (n == "train" || n == "movingTrain") {
                if (top > 1.5f) L.blockedAt = std::min(L.blockedAt, dist);
            } else if (top <= 1.5f) {
                continue;  // a roof we already run on, or a kerb
            } else if (bottom >= 4.5f && top > 12.0f && !o.CompareTag("HitTrain") &&
                       !o.CompareTag("HitMovingTrain")) {
                L.rollAt = std::min(L.rollAt, dist);
            } else if (top <= 11.0f) {
                L.jumpAt = std::min(L.jumpAt, dist);
            } else {
                L.blockedAt = std::min(L.blockedAt, dist);
            }
        }
    }
    // A train reached by a ramp is a roof to run on, not a wall.
    for (auto& L : lanes)
        if (L.rampAt < L.blockedAt && !L.movingTrain) L.blockedAt = 1e9f;
}

SwipeDir AutopilotSteering::Decide(const Character& character, float speed, float skill,
                                   float noticeRoll) const {
    Lane lanes[3];
    Scan(character, speed, lanes);
    const int lane = std::clamp(character.trackIndexTarget, 0, 2);
    const Lane& here = lanes[lane];
    const float v = std::max(speed, 1.0f);
    // Reaction distances: a lane change takes 30 units of track, a jump clears a barrier from ~20 units.
    const float laneChangeAt = v * 0.45f + 25.0f;
    // Jumps and rolls early rather than late: a jump covers about 0.9 s of track, a roll 0.6 s.
    const float jumpAt = v * 0.3f + 8.0f;
    const float rollAt = v * 0.25f + 8.0f;
    // The chance of seeing the threat on a given frame: a sharp player always does, a hopeless one never.
    const bool sees = noticeRoll < Mathf::Clamp01(skill * 1.6f - 0.45f);
    if (!sees) return SwipeDir::None;
    const bool grounded = character.IsGrounded.Value();

    auto clearance = [&](int l) {
        const Lane& L = lanes[l];
        return std::min({L.blockedAt, L.jumpAt + 40.0f, L.rollAt + 40.0f}) - (L.movingTrain ? 80.0f : 0.0f);
    };
    const float threat = here.blockedAt - (here.movingTrain ? 60.0f : 0.0f);
    if (threat < laneChangeAt && character.trackMovement == 0) {
        // The clearest lane, possibly two lanes away when the one between is open long enough to cross.
        int best = lane;
        float bestClear = clearance(lane);
        for (int l = 0; l < 3; ++l) {
            if (l == lane) continue;
            if (std::abs(l - lane) == 2 && clearance(1) < 35.0f) continue;
            if (clearance(l) > bestClear + 10.0f) {
                best = l;
                bestClear = clearance(l);
            }
        }
        if (best != lane) return best < lane ? SwipeDir::Left : SwipeDir::Right;
    }
    // Coming down from a jump, an up-swipe is kept and taken on landing: ask early for the next barrier.
    const bool canAskJump =
        (grounded && !character.IsJumping()) || (character.verticalSpeed < 0.0f && !character.inAirJump);
    // On a roof, a barrier on the ground beyond its end is jumped from the roof: coming down first would
    // land on it.
    const float feet = character.transform().position().y;
    const float drop = feet > 5.0f ? v * std::sqrt(2.0f * feet / std::max(character.gravity, 1.0f)) : 0.0f;
    if (here.jumpAt < jumpAt + drop && here.jumpAt > 3.0f && canAskJump) return SwipeDir::Up;
    if (here.rollAt < rollAt && !character.IsRolling()) return SwipeDir::Down;
    // Play safe: with anything ahead in this lane, move early to a neighbouring lane that is clear for
    // much longer (no jump or roll needed there).
    auto open = [&](int l) {
        const Lane& L = lanes[l];
        return std::min({L.blockedAt, L.jumpAt, L.rollAt}) - (L.movingTrain ? 120.0f : 0.0f);
    };
    if (character.trackMovement == 0 && grounded && open(lane) < laneChangeAt * 2.5f) {
        for (int l : {lane - 1, lane + 1}) {
            if (l < 0 || l > 2) continue;
            if (open(l) > open(lane) + 80.0f && open(l) > laneChangeAt * 1.5f)
                return l < lane ? SwipeDir::Left : SwipeDir::Right;
        }
    }
    // Nothing to dodge: go for a power-up in a free neighbouring lane, and stay in a lane that has one.
    if (character.trackMovement == 0 && here.pickupAt > 200.0f && threat > laneChangeAt * 2.0f) {
        for (int l : {lane - 1, lane + 1}) {
            if (l < 0 || l > 2) continue;
            if (lanes[l].pickupAt < 160.0f && lanes[l].pickupAt > 25.0f && clearance(l) > lanes[l].pickupAt)
                return l < lane ? SwipeDir::Left : SwipeDir::Right;
        }
    }
    if (here.pickupAt < 200.0f) return SwipeDir::None;
    // Nothing to dodge: drift toward coins in a free neighbouring lane.
    if (character.trackMovement == 0 && here.coinsAt > 80.0f && threat > laneChangeAt * 2.0f) {
        for (int l : {lane - 1, lane + 1}) {
            if (l < 0 || l > 2) continue;
            if (lanes[l].coinsAt < 60.0f && clearance(l) > laneChangeAt * 2.0f)
                return l < lane ? SwipeDir::Left : SwipeDir::Right;
        }
    }
    return SwipeDir::None;
}

bool AutopilotSteering::IsSafe(const Character& character, float speed, SwipeDir dir) const {
    Lane lanes[3];
    Scan(character, speed, lanes);
    const int lane = std::clamp(character.trackIndexTarget, 0, 2);
    const float v = std::max(speed, 1.0f);
    const float margin = v * 1.2f + 40.0f;
    auto clear = [&](int l) {
        const Lane& L = lanes[l];
        return std::min({L.blockedAt, L.jumpAt, L.rollAt}) > margin && !L.movingTrain;
    };
    switch (dir) {
        case SwipeDir::Left:
            return lane > 0 && clear(lane - 1) && clear(lane);
        case SwipeDir::Right:
            return lane < 2 && clear(lane + 1) && clear(lane);
        case SwipeDir::Up:
        case SwipeDir::Down:
            return clear(lane);
        case SwipeDir::None:
            return true;
    }
    return true;
}
