// The authored catalogue keeps its promises: a laid piece is never drawn again, every variant leaves a
// way through, no two obstacles of a variant stand in the same lane at the same z, every run starts with
// room to react, and no coin or pickup sits inside an obstacle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/game_app.h"
#include "platform/collider.h"
#include "platform/layer_table.h"
#include "platform/rendering.h"
#include "platform/scene_loader.h"
#include "powerups/i_pickup.h"
#include "powerups/spawn_upgrade.h"
#include "tests/track/track_test_scene.h"
#include "track/coin.h"
#include "track/coin_pool.h"
#include "track/flag_object.h"
#include "track/moving_train.h"
#include "track/track_object.h"

namespace {
using track_test::TrackScene;

class ContentRules : public TrackScene {
  protected:
    void SetUp() override {
        TrackScene::SetUp();
        RegisterGameComponents();
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(SIDETRACK_DATA_DIR) + "/track/pieces")) {
            const std::string name = entry.path().stem().string();
            ASSERT_TRUE(SceneLoader::LoadInto(scene, "track/pieces/" + name, &track->transform())) << name;
        }
        ASSERT_GE(TrackPieceController::TrackPieces().size(), 30u);
    }
};

constexpr float kMinimumSpeed = 110.0f;  // the slowest running speed at which any piece can appear
constexpr float kGravity = 200.0f, kJumpHeight = 20.0f;
float JumpLength(float speed) {
    return 2.0f * speed * std::sqrt(2.0f * kGravity * kJumpHeight) / kGravity;
}

// The heavy checks lay every variant of every piece many times; each shard takes every kShards-th piece,
// so the shards run side by side.
constexpr int kShards = 6;
class ContentRulesShard : public ContentRules, public ::testing::WithParamInterface<int> {
  protected:
    template <typename Piece>
    [[nodiscard]] std::vector<Piece*> MyShare(const std::vector<Piece*>& all) const {
        std::vector<Piece*> mine;
        for (size_t i = 0; i < all.size(); ++i)
            if (static_cast<int>(i % kShards) == GetParam()) mine.push_back(all[i]);
        return mine;
    }
};
INSTANTIATE_TEST_SUITE_P(Pieces, ContentRulesShard, ::testing::Range(0, kShards));

bool IsNormal(const TrackPiece* p) {
    return p->zMinimum < 1000000.0f;
}

TEST_F(ContentRules, TheWindowAlwaysHoldsMorePiecesThanTheChain) {
    float minSize = 1e9f, maxSize = 0.0f;
    for (const TrackPiece* p : TrackPieceController::TrackPieces())
        if (IsNormal(p)) {
            minSize = std::min(minSize, p->zSize);
            maxSize = std::max(maxSize, p->zSize);
        }
    // The chain spans the clean-up distance behind, the ahead distance, one piece straddling each end.
    const int chain =
        static_cast<int>((track->cleanUpDistance + track->aheadDistance + 2.0f * maxSize) / minSize) + 1;
    TrackPieceController& c = track->trackPieces;
    // The first piece of a run is drawn at z 0 onto an empty chain: one drawable piece is enough there.
    c.Initialize(0.0f);
    float firstEnd = 1e9f;
    for (const TrackPiece* p : c.activeTrackPieces)
        if (p->probability > 0) firstEnd = std::min(firstEnd, p->zSize);
    ASSERT_LT(firstEnd, 1e9f) << "nothing to start a run on";
    for (float z = firstEnd; z < 200000.0f; z += 25.0f) {
        c.MoveForward(z);
        int drawable = 0;
        for (const TrackPiece* p : c.activeTrackPieces) drawable += p->probability > 0 ? 1 : 0;
        ASSERT_GT(drawable, chain) << "at z " << z;
    }
}

struct Obstacle {
    const GameObject* root;
    int lane;
    float z0, z1;
    std::string kind;  // train, ramp, jump, roll, high, bush, water, moving
};

int LaneOf(float x) {
    return static_cast<int>(std::lround((x + 20.0f) / 20.0f));
}

const GameObject* FlaggedRoot(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject.GetComponent<FlagObject>()) return &t->gameObject;
    return &o;
}

std::vector<Obstacle> ActiveObstacles(const TrackPiece& piece) {
    std::vector<Collider*> colliders;
    piece.gameObject().GetComponentsInChildren(colliders, false);
    std::vector<Obstacle> out;
    const float base = piece.transform().position().z;
    for (const Collider* c : colliders) {
        const GameObject& o = c->gameObject();
        const Bounds b = c->bounds();
        const int lane = LaneOf(b.center.x);
        if (lane < 0 || lane > 2) continue;  // props beside the lanes
        std::string kind;
        if (dynamic_cast<const RampCollider*>(c))
            kind = "ramp";
        else if (o.name == "train")
            kind = "train";
        else if (o.name == "movingTrain")
            kind = "moving";
        else if (o.name == "blocker_jump")
            kind = "jump";
        else if (o.name == "blocker_roll")
            kind = "roll";
        else if (o.name == "blocker_standard")
            kind = "high";
        else if (o.name == "bush")
            kind = "bush";
        else if (o.name == "water")
            kind = "water";
        else
            continue;
        float z0 = b.min().z - base, z1 = b.max().z - base;
        if (kind == "moving") {
            // The train closes in over the whole approach: its lane is taken up to where it meets the runner.
            const auto* m = o.GetComponent<MovingTrain>();
            z0 = 0.0f;
            z1 = o.transform().position().z - base + m->trainCount * 30.0f;
        }
        out.push_back({FlaggedRoot(o), lane, z0, z1, kind});
    }
    return out;
}

// A lane is open at z when nothing covers it, or what covers it is jumped, rolled under, brushed through,
// or run over on a roof reached by a ramp.
bool LaneOpen(const std::vector<Obstacle>& obstacles, int lane, float z) {
    for (const Obstacle& o : obstacles) {
        if (o.lane != lane || z < o.z0 || z > o.z1) continue;
        if (o.kind == "jump" || o.kind == "roll" || o.kind == "bush" || o.kind == "ramp") continue;
        if (o.kind == "water" && o.z1 - o.z0 < JumpLength(kMinimumSpeed)) continue;
        if (o.kind == "train") {
            // On a roof: a ramp in this lane leads up to this train or to one right before it.
            float start = o.z0;
            bool reached = false;
            for (int guard = 0; guard < 8 && !reached; ++guard) {
                bool extended = false;
                for (const Obstacle& r : obstacles) {
                    if (r.lane != lane) continue;
                    if (r.kind == "ramp" && std::abs(r.z1 - start) < 1.5f) reached = true;
                    if (r.kind == "train" && r.z1 < start && start - r.z1 < 1.5f) {
                        start = r.z0;
                        extended = true;
                    }
                }
                if (!extended) break;
            }
            if (reached) continue;
        }
        return false;
    }
    return true;
}

// Every run starts on a piece drawn at z 0: whatever its variants, its first obstacle (in any lane) lies
// this far ahead, over two seconds at the starting speed.
constexpr float kStartClear = 250.0f;

TEST_P(ContentRulesShard, EveryRunStartsWithRoomToReact) {
    ASSERT_GT(kStartClear / kMinimumSpeed, 2.0f);
    TrackPieceController& c = track->trackPieces;
    c.Initialize(0.0f);
    ASSERT_FALSE(c.activeTrackPieces.empty());
    for (TrackPiece* piece : MyShare(c.activeTrackPieces)) {
        for (int pass = 0; pass < 24; ++pass) {
            Random::Seed(2000u + static_cast<uint32_t>(pass));
            track->Restart();
            track->LayTrackPieces(0.0f);
            Step(400);
            ASSERT_FALSE(track->activeTrackPieces.empty());
            // Whatever came first, and this piece laid at the start as well.
            track->Restart();
            track->LayTrackPiece(*piece);
            Step(400);
            for (const Obstacle& o : ActiveObstacles(*piece)) {
                if (o.kind == "ramp") continue;  // run up, not into
                EXPECT_GE(o.z0, kStartClear) << piece->gameObject().name << " (pass " << pass << "): a "
                                             << o.kind << " in lane " << o.lane << " at z " << o.z0;
            }
        }
    }
}

TEST_P(ContentRulesShard, NoPickupLiesInsideAnObstacle) {
    // A pool of coins shaped like the game's, so that the pieces' lines, arcs and moving coins place them.
    const int pickupLayer = LayerTable::NameToLayer("Pickup");
    const int defaultLayer = LayerTable::NameToLayer("Default");
    scene.BeginBatch();
    GameObject& p = scene.CreateObject("CoinPool");
    CoinPool& pool = p.AddComponent<CoinPool>();
    pool.prewarmCount = 400;
    for (int i = 0; i < 400; ++i) {
        GameObject& coin = scene.CreateObject("coin", &p.transform());
        coin.layer = pickupLayer;
        coin.AddComponent<TrackObject>();
        BoxCollider& box = coin.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = Vector3(7, 8, 5);
        box.center = Vector3(0, 4, 0);
        coin.AddComponent<Coin>();
        scene.CreateObject("Pivot", &coin.transform()).AddComponent<MeshRenderer>();
    }
    scene.EndBatch();

    auto isPickup = [](const GameObject& o) {
        for (const auto& c : o.components())
            if (dynamic_cast<const IPickup*>(c.get())) return true;
        return false;
    };
    // Every piece: the catalogue, the flight, landing and headstart pieces and the tutorial.
    std::vector<TrackPiece*> pieces;
    track->gameObject().GetComponentsInChildren(pieces, true);
    for (TrackPiece* piece : MyShare(pieces)) {
        for (int pass = 0; pass < 4; ++pass) {
            Random::Seed(3000u + static_cast<uint32_t>(pass));
            track->Restart();
            track->LayTrackPiece(*piece);
            Step(300);
            // Every pickup a spawn point can show, all at once: whichever the spawner chooses is clear too.
            std::vector<SpawnUpgrade*> spawns;
            piece->gameObject().GetComponentsInChildren(spawns, true);
            for (SpawnUpgrade* spawn : spawns)
                for (Transform* slot : spawn->transform().children()) {
                    slot->gameObject.SetActive(true);
                    for (Transform* inner : slot->children()) inner->gameObject.SetActive(true);
                }
            std::vector<Collider*> colliders;
            piece->gameObject().GetComponentsInChildren(colliders, false);
            std::vector<const Collider*> obstacles, pickups;
            for (const Collider* c : colliders) {
                const GameObject& o = c->gameObject();
                if (isPickup(o))
                    pickups.push_back(c);
                else if (o.layer != defaultLayer && o.layer != pickupLayer && o.layer != 16)
                    obstacles.push_back(c);
            }
            const std::string name = piece->gameObject().name;
            if (pass == 0 && name != "tutorial") {
                EXPECT_FALSE(pickups.empty()) << name << " holds no coins";
            }
            for (const Collider* pc : pickups) {
                // Touching an obstacle must never be taken for touching the coin: no collider above it.
                for (const Transform* t = pc->transform().parent(); t; t = t->parent())
                    ASSERT_EQ(t->gameObject.GetComponent<Collider>(), nullptr)
                        << name << ": a pickup under the collider of " << t->gameObject.name;
                const Bounds a = pc->bounds();
                for (const Collider* oc : obstacles) {
                    const Bounds b = oc->bounds();
                    bool inside = true;
                    for (int axis = 0; axis < 3; ++axis)
                        inside = inside && a.min()[axis] < b.max()[axis] - 0.01f &&
                                 b.min()[axis] < a.max()[axis] - 0.01f;
                    ASSERT_FALSE(inside) << name << " (pass " << pass << "): a pickup at z "
                                         << a.center.z - piece->transform().position().z << " inside "
                                         << oc->gameObject().name;
                }
            }
        }
    }
}

TEST_P(ContentRulesShard, EveryVariantLeavesAWayThroughAndNoObstaclesOverlapInALane) {
    const float jump = JumpLength(kMinimumSpeed);
    ASSERT_GT(jump, 30.0f);
    std::vector<TrackPiece*> pieces;
    for (TrackPiece* p : TrackPieceController::TrackPieces())
        if (IsNormal(p)) pieces.push_back(p);
    for (TrackPiece* piece : MyShare(pieces)) {
        for (int pass = 0; pass < 24; ++pass) {
            Random::Seed(1000u + static_cast<uint32_t>(pass));
            track->Restart();
            track->LayTrackPiece(*piece);
            Step(400);
            const std::vector<Obstacle> obstacles = ActiveObstacles(*piece);
            for (size_t i = 0; i < obstacles.size(); ++i)
                for (size_t j = i + 1; j < obstacles.size(); ++j) {
                    const Obstacle& a = obstacles[i];
                    const Obstacle& b = obstacles[j];
                    if (a.root == b.root || a.lane != b.lane || a.kind == "moving" || b.kind == "moving")
                        continue;
                    const bool overlap = a.z0 < b.z1 - 0.5f && b.z0 < a.z1 - 0.5f;
                    ASSERT_FALSE(overlap) << piece->gameObject().name << ": " << a.kind << " and " << b.kind
                                          << " share lane " << a.lane << " at z " << a.z0 << ".." << a.z1;
                }
            for (float z = 0.0f; z < piece->zSize; z += 2.0f) {
                bool open = false;
                for (int lane = 0; lane < 3 && !open; ++lane) open = LaneOpen(obstacles, lane, z);
                ASSERT_TRUE(open) << piece->gameObject().name << " (pass " << pass
                                  << ") has no way through at z " << z;
            }
        }
    }
}

}  // namespace
