#include "platform/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/collider.h"

namespace {
// Overlaps thinner than this do not count, so that boxes resting flush against each other (feet on a
// roof, a side against a wall) are touching, not colliding.
constexpr float kContactEpsilon = 1e-3f;
// Longest horizontal piece of a move: short enough to follow ramps and never longer than the footprint,
// so every piece's sweep covers the whole way.
constexpr float kMaxStepLength = 1.0f;
constexpr float kMinSize = 0.01f;
constexpr int kMaxSteps = 4096;

// A solid collider near the move, in world space. Ramps walkable for this controller keep their slope;
// everything else is a box.
struct Solid {
    Vector3 lo, hi;
    Collider* collider = nullptr;
    int riseAxis = -1;  // 0 (x) or 2 (z) for a walkable ramp
    float riseSign = 1.0f;
    float slope = 0.0f;

    // The highest point of the top over a footprint (only its x and z ranges are read).
    [[nodiscard]] float TopOver(const Vector3& fpLo, const Vector3& fpHi) const {
        if (riseAxis < 0) return hi.y;
        const int a = riseAxis;
        const float run = hi[a] - lo[a];
        const float u = riseSign > 0.0f ? std::min(fpHi[a], hi[a]) - lo[a] : hi[a] - std::max(fpLo[a], lo[a]);
        return lo.y + (hi.y - lo.y) * Mathf::Clamp01(u / run);
    }
};

struct Box {
    Vector3 lo, hi;
    void Shift(int axis, float d) {
        lo[axis] += d;
        hi[axis] += d;
    }
};

[[nodiscard]] bool Open(float aLo, float aHi, float bLo, float bHi) {
    return aLo < bHi - kContactEpsilon && bLo < aHi - kContactEpsilon;
}
[[nodiscard]] bool OpenXZ(const Solid& s, const Box& b) {
    return Open(b.lo.x, b.hi.x, s.lo.x, s.hi.x) && Open(b.lo.z, b.hi.z, s.lo.z, s.hi.z);
}
// The box shares volume with the solid (under its top, for a ramp).
[[nodiscard]] bool Penetrates(const Solid& s, const Box& b) {
    return OpenXZ(s, b) && Open(b.lo.y, b.hi.y, s.lo.y, s.TopOver(b.lo, b.hi));
}

// Buffers reused by every move, so that steady frames allocate nothing.
struct MoveScratch {
    std::vector<Solid> solids;
    std::vector<char> inside;  // per solid: overlapped at the start of the current piece
    std::vector<size_t> blockers;
    MoveScratch() {
        solids.reserve(1024);
        inside.reserve(1024);
        blockers.reserve(256);
    }
};

MoveScratch& Scratch() {
    // Process-wide, not session state: every move clears these before use; kept for their capacity.
    static MoveScratch scratch;
    return scratch;
}

// One move, piece by piece: across on x, then on z, then vertically.
class MoveSolver {
  public:
    MoveSolver(MoveScratch& scratch, Box box, float stepOffset, float tanSlopeLimit, float skinWidth)
        : s_(scratch),
          box_(box),
          stepOffset_(stepOffset),
          tanSlopeLimit_(tanSlopeLimit),
          skinWidth_(skinWidth) {
        s_.inside.assign(s_.solids.size(), 0);
    }

    [[nodiscard]] const Box& box() const { return box_; }
    [[nodiscard]] CollisionFlags flags() const { return flags_; }
    [[nodiscard]] Collider* forwardBlocker() const { return forwardBlocker_; }

    void Piece(const Vector3& part) {
        const bool standing = part.y <= 0.0f && Supported(skinWidth_);
        MoveAcross(0, part.x);
        MoveAcross(2, part.z);
        const bool landed = MoveVertical(part.y);
        // Standing on a ramp that falls away, or at a small drop: follow it down instead of flying off.
        if (!landed && standing) Snap(std::hypot(part.x, part.z) * tanSlopeLimit_ + skinWidth_);
    }

    // A top lies within tolerance below the feet.
    [[nodiscard]] bool Supported(float tolerance) const {
        const float top = HighestTopBelowFeet();
        return top >= box_.lo.y - tolerance;
    }

  private:
    void MoveAcross(int axis, float d) {
        if (std::abs(d) < 1e-7f) return;
        Box target = box_;
        target.Shift(axis, d);
        const Box swept{glm::min(box_.lo, target.lo), glm::max(box_.hi, target.hi)};
        s_.blockers.clear();
        for (size_t i = 0; i < s_.solids.size(); ++i) {
            const Solid& s = s_.solids[i];
            s_.inside[i] = Penetrates(s, box_);
            if (s_.inside[i]) continue;  // already overlapping: it does not hold the character
            if (OpenXZ(s, swept) && Open(box_.lo.y, box_.hi.y, s.lo.y, s.TopOver(swept.lo, swept.hi)))
                s_.blockers.push_back(i);
        }
        if (s_.blockers.empty()) {
            box_ = target;
            return;
        }
        // Step up onto what is in the way when it is low enough (or a ramp that is not too steep).
        bool canStep = true;
        float lift = 0.0f;
        for (size_t i : s_.blockers) {
            const Solid& s = s_.solids[i];
            const float need = s.TopOver(target.lo, target.hi) - box_.lo.y;
            float allowed = stepOffset_;
            if (s.riseAxis == axis && s.riseSign * d > 0.0f)
                allowed = std::max(allowed, std::abs(d) * s.slope + kContactEpsilon);
            if (need > allowed) canStep = false;
            lift = std::max(lift, need);
        }
        if (canStep) {
            Box raised = box_;
            raised.Shift(1, lift);
            Box lifted = target;
            lifted.Shift(1, lift);
            if (Free(raised) && Free(lifted)) {
                box_ = lifted;
                return;
            }
        }
        // Blocked: move up to the nearest face and slide no further along this axis.
        float distance = std::abs(d);
        Collider* nearest = nullptr;
        for (size_t i : s_.blockers) {
            const Solid& s = s_.solids[i];
            const float gap =
                std::max(d > 0.0f ? s.lo[axis] - box_.hi[axis] : box_.lo[axis] - s.hi[axis], 0.0f);
            if (gap <= distance) {
                distance = gap;
                nearest = s.collider;
            }
        }
        box_.Shift(axis, d > 0.0f ? distance : -distance);
        flags_ |= CollisionFlags::Sides;
        if (axis == 2 && d > 0.0f && nearest) forwardBlocker_ = nearest;
    }

    // True when a downward move was stopped by a top.
    bool MoveVertical(float dy) {
        if (dy < 0.0f) {
            const float land = HighestTopBelowFeet();
            if (box_.lo.y + dy <= land) {
                box_.Shift(1, land - box_.lo.y);
                flags_ |= CollisionFlags::Below;
                return true;
            }
            box_.Shift(1, dy);
        } else if (dy > 0.0f) {
            float ceiling = Mathf::Infinity;
            for (const Solid& s : s_.solids)
                if (OpenXZ(s, box_) && s.lo.y >= box_.hi.y - kContactEpsilon)
                    ceiling = std::min(ceiling, s.lo.y);
            if (box_.hi.y + dy >= ceiling) {
                box_.Shift(1, std::max(ceiling - box_.hi.y, 0.0f));
                flags_ |= CollisionFlags::Above;
            } else {
                box_.Shift(1, dy);
            }
        }
        return false;
    }

    void Snap(float reach) {
        const float land = HighestTopBelowFeet();
        if (box_.lo.y - land > reach) return;
        box_.Shift(1, land - box_.lo.y);
        flags_ |= CollisionFlags::Below;
    }

    // The highest top under the footprint that is not above the feet; -infinity when there is none.
    [[nodiscard]] float HighestTopBelowFeet() const {
        float best = -Mathf::Infinity;
        for (const Solid& s : s_.solids) {
            if (!OpenXZ(s, box_)) continue;
            const float top = s.TopOver(box_.lo, box_.hi);
            if (top <= box_.lo.y + kContactEpsilon) best = std::max(best, top);
        }
        return best;
    }

    // Nothing but solids already overlapped at the start of this piece shares volume with b.
    [[nodiscard]] bool Free(const Box& b) const {
        for (size_t i = 0; i < s_.solids.size(); ++i)
            if (!s_.inside[i] && Penetrates(s_.solids[i], b)) return false;
        return true;
    }

    MoveScratch& s_;
    Box box_;
    float stepOffset_;
    float tanSlopeLimit_;
    float skinWidth_;
    CollisionFlags flags_ = CollisionFlags::None;
    Collider* forwardBlocker_ = nullptr;
};

[[nodiscard]] bool IsSelfOrChild(const Transform& t, const Transform& self) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == &self) return true;
    return false;
}
}  // namespace

Bounds CharacterController::bounds() const {
    const Vector3 half(std::max(radius, kMinSize), std::max(height, kMinSize) * 0.5f,
                       std::max(radius, kMinSize));
    return Bounds{transform().position() + center, half};
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    forwardBlocker_ = nullptr;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        flags_ = CollisionFlags::None;
        return flags_;
    }
    Transform& t = transform();
    const Vector3 start = t.position();
    const Bounds shape = bounds();
    const Box startBox{shape.min(), shape.max()};
    const float tanSlopeLimit = std::tan(Mathf::Clamp(slopeLimit, 0.0f, 89.0f) * Mathf::Deg2Rad);
    const float step = std::max(stepOffset, 0.0f);
    const float skin = std::max(skinWidth, 0.0f);
    const float horizontal = std::hypot(motion.x, motion.z);

    // The solids that this move can reach, with room for stepping up and following the ground down.
    MoveScratch& scratch = Scratch();
    scratch.solids.clear();
    const Vector3 margin(1.0f, step + horizontal * tanSlopeLimit + skin + 1.0f, 1.0f);
    const Bounds reach = Bounds::FromMinMax(glm::min(startBox.lo, startBox.lo + motion) - margin,
                                            glm::max(startBox.hi, startBox.hi + motion) + margin);
    const Scene& own = scene();
    PoseCache poses;
    for (Collider* c : Collider::All()) {
        if (c->isTrigger || !c->isActiveAndEnabled() || &c->scene() != &own) continue;
        const Bounds b = c->BoundsAt(poses.Of(c->transform()));
        if (!b.Intersects(reach) || IsSelfOrChild(c->transform(), t)) continue;
        Solid solid{b.min(), b.max(), c};
        if (const auto* ramp = dynamic_cast<const RampCollider*>(c)) {
            const RampSurface surface = ramp->surface();
            // A ramp steeper than the slope limit is a wall: the character cannot walk up it.
            if (surface.slope() <= tanSlopeLimit) {
                solid.riseAxis = surface.riseAxis;
                solid.riseSign = surface.riseSign;
                solid.slope = surface.slope();
            }
        }
        scratch.solids.push_back(solid);
    }

    MoveSolver solver(scratch, startBox, step, tanSlopeLimit, skin);
    const float pieceLength = std::min(kMaxStepLength, std::max(radius, kMinSize));
    const int pieces = std::clamp(static_cast<int>(std::ceil(horizontal / pieceLength)), 1, kMaxSteps);
    const Vector3 part = motion / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) solver.Piece(part);

    flags_ = solver.flags();
    forwardBlocker_ = solver.forwardBlocker();
    grounded_ = motion.y <= 0.0f && solver.Supported(skin);
    t.SetPosition(start + (solver.box().lo - startBox.lo));
    return flags_;
}

void CharacterController::LoadFields(const SceneFields& fields) {
    fields.Read("radius", radius);
    fields.Read("height", height);
    fields.Read("center", center);
    fields.Read("stepOffset", stepOffset);
    fields.Read("slopeLimit", slopeLimit);
    fields.Read("skinWidth", skinWidth);
}
