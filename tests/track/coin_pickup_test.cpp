// Coins collected in the real game: what one coin adds to the run (double coins included), the counters
// the missions read by where the runner was, and the pickup feedback it starts.
#include <gtest/gtest.h>

#include <string>

#include "core/game_stats.h"
#include "presentation/pickup_particles.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "tests/app/game_fixture.h"
#include "track/coin.h"
#include "track/coin_pool.h"
#include "track/track_object.h"

namespace {

class CoinPickup : public game_test::GameFixture {
  protected:
    // Copies the whole profile data, changes one flag and puts it back, so the rest of the profile
    // stays as it was.
    void OwnDoubleCoins(bool owned) {
        ProfileData d = PlayerInfo::Instance().data();
        d._hasDoubleCoins = owned;
        PlayerInfo::Instance().ReplaceData(d);
    }
    // A coin from the scene's pool, switched on and standing at p.
    Coin& CoinAt(const Vector3& p) {
        GameObject* o = CoinPool::Instance()->GetCoin();
        o->GetComponent<TrackObject>()->Activate();
        o->transform().SetPosition(p);
        return *o->GetComponent<Coin>();
    }
    // Adds up magnitudes, so one report of 2 equals two reports of 1, and a target nobody reported
    // gives 0. Recording has to be on before the pickup.
    [[nodiscard]] static int Reported(TaskTarget t) {
        int sum = 0;
        for (const auto& r : TasksManager::Instance().reports())
            if (r.target == t) sum += r.magnitude;
        return sum;
    }
    [[nodiscard]] PickupParticles* particles() const { return character->CharacterPickupParticleSystem; }
};

TEST_F(CoinPickup, ACoinCountsByLaneAndHeightAndTwiceWithDoubleCoins) {
    const struct {
        int lane;
        float height;  // of the runner
        bool doubleCoins;
        // Doubling changes what the coin is worth, not how many were collected: in lane 2 with
        // double coins, added is 2 while right stays 1, and at height 30 inAir is 1 as well.
        int added, left, centre, right, inAir;
    } cases[] = {
        {0, 0.0f, false, 1, 1, 0, 0, 0},  {1, 0.0f, false, 1, 0, 1, 0, 0}, {2, 0.0f, true, 2, 0, 0, 1, 0},
        {1, 30.0f, false, 1, 0, 1, 0, 1}, {2, 30.0f, true, 2, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("lane " + std::to_string(c.lane) + " at " + std::to_string(c.height) +
                     (c.doubleCoins ? " doubled" : ""));
        // The lane and air counters are compared as absolute numbers, so each case needs a new
        // game; only the coin total is taken as a difference.
        Boot();
        StartRunningSettled();
        OwnDoubleCoins(c.doubleCoins);
        TasksManager::Instance().SetRecording(true);
        GameStats& stats = GameStats::Instance();
        const int coins = stats.coins();
        // Only the index changes and the runner's x stays, so the lane counters have to follow
        // trackIndex and not the position.
        character->trackIndex = c.lane;
        Vector3 p = character->transform().position();
        p.y = c.height;
        character->transform().SetPosition(p);

        // 500 ahead is out of the runner's way, and no frame is stepped here, so the coin is
        // collected by the direct NotifyPickup call alone.
        Coin& coin = CoinAt(p + Vector3(0.0f, 0.0f, 500.0f));
        coin.NotifyPickup(particles());
        EXPECT_EQ(stats.coins() - coins, c.added);
        EXPECT_EQ(Reported(TaskTarget::EarnCoin), c.added);
        EXPECT_EQ(stats.coinsCollectedOnLeftTrack(), c.left);
        EXPECT_EQ(stats.coinsCollectedOnCenterTrack(), c.centre);
        EXPECT_EQ(stats.coinsCollectedOnRightTrack(), c.right);
        EXPECT_EQ(Reported(TaskTarget::CollectCoinsLeftLane), c.left);
        EXPECT_EQ(Reported(TaskTarget::CollectCoinsCenterLane), c.centre);
        EXPECT_EQ(Reported(TaskTarget::CollectCoinsRightLane), c.right);
        EXPECT_EQ(stats.coinsInAir(), c.inAir);
        EXPECT_EQ(Reported(TaskTarget::EarnCoinWithoutTouchingGround), c.inAir);
        // Height by itself must count as in the air only, not as a flypack or spring jump coin.
        EXPECT_EQ(stats.coinsWithFlypack(), 0);
        EXPECT_EQ(stats.coinsWithSpringJump(), 0);
        // Once collected, the coin counts nothing more until its layout switches it on again.
        coin.NotifyPickup(particles());
        EXPECT_EQ(stats.coins() - coins, c.added);
    }
}

// Unlike the table above, nothing calls NotifyPickup here: stepped frames carry the runner into
// the coin, which covers the detection too.
TEST_F(CoinPickup, RunningThroughACoinCollectsItWithItsFeedback) {
    StartRunningSettled();
    OwnDoubleCoins(true);
    ASSERT_NE(particles(), nullptr);
    TasksManager::Instance().SetRecording(true);
    const int coins = GameStats::Instance().coins();
    const int flashes = particles()->flashesStarted;
    // A value other than 0, so that the 0 expected at the end proves a reset and not an untouched
    // start.
    particles()->coinStairway = 5;  // left from an arc of coins
    // Keeps the runner's x, so the coin stands straight in its path.
    Vector3 ahead = character->transform().position() + Vector3(0.0f, 0.0f, 40.0f);
    ahead.y = 0.0f;  // the height coins stand at on the ground
    Coin& coin = CoinAt(ahead);
    // CanPickup turning false is the sign that the coin was collected; the limit of 60 makes a
    // missed coin fail instead of stepping forever.
    ASSERT_TRUE(StepUntil([&] { return !coin.CanPickup(); }, 60)) << "the runner ran past the coin";
    EXPECT_EQ(GameStats::Instance().coins() - coins, 2);
    EXPECT_EQ(Reported(TaskTarget::EarnCoin), 2);
    // One flash for one coin, even though it paid 2.
    EXPECT_EQ(particles()->flashesStarted, flashes + 1);
    EXPECT_EQ(particles()->coinStairway, 0) << "a coin on the ground starts the pitch stairway again";
    EXPECT_FLOAT_EQ(particles()->CoinPickup.minPitch, 1.0f);
}

}  // namespace
