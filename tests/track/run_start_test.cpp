// The first stretch of every run gives the player time to react: on the real track, whatever the seed,
// nothing stands in any lane for the first 250 units (over two seconds at the starting speed).
#include <gtest/gtest.h>

#include <string>

#include "platform/collider.h"
#include "tests/app/game_fixture.h"
#include "track/flag_object.h"

namespace {

class RunStart : public game_test::GameFixture {
  protected:
    RunStart() { withTrack = true; }
};

// The nearest obstacle on the track ahead: a collider under a flagged node that is not parked below it.
float NearestObstacle(std::string& what) {
    float nearest = 1e9f;
    for (Collider* c : Collider::All()) {
        const GameObject& o = c->gameObject();
        if (!o.activeInHierarchy() || o.layer == 0 || o.layer == 16) continue;  // detectors, roofs, volumes
        bool flagged = false;
        for (const Transform* t = &o.transform(); t && !flagged; t = t->parent())
            flagged = t->gameObject.GetComponent<FlagObject>() != nullptr;
        const Bounds b = c->bounds();
        if (!flagged || b.max().y < -500.0f || b.min().z < -1.0f) continue;
        if (b.min().z < nearest) {
            nearest = b.min().z;
            what = o.name;
        }
    }
    return nearest;
}

TEST_F(RunStart, NoObstacleStandsInTheFirstStretchOfAnyRun) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Boot(seed);
        if (HasFatalFailure()) return;
        for (int run = 0; run < 2; ++run) {
            StartRunning();
            if (HasFatalFailure()) return;
            const float start = character->z;
            Step(30);  // the pieces' objects are switched on over the first frames
            std::string what;
            const float nearest = NearestObstacle(what);
            EXPECT_GE(nearest - start, 250.0f) << "run " << run << ": a " << what << " at z " << nearest;
            EXPECT_LT(nearest, 1e9f) << "no obstacle at all on the track";
            game->OnCriticalHit(Character_CriticalHitType::Train);
            ASSERT_TRUE(StepUntil([this] { return game->isDead; }, 60));
            game->StartNewRun(false);
        }
    }
}

}  // namespace
