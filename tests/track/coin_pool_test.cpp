/*
 * Drives a pool of forty coins through borrowing and returning, through the lines and arcs that
 * lay coins out, and through the counting of pickups. The fixture builds the pool and its coins in
 * one batch; the tests then use the pool directly or through the Activate and Deactivate of a
 * layout's TrackObject. A layout borrows its coins on activation and gives them back on
 * deactivation, so the layout tests end with no coin out.
 */
#include "track/coin_pool.h"

#include <gtest/gtest.h>

#include "core/game_stats.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "tests/support/expect_log.h"
#include "tests/track/track_test_scene.h"
#include "track/coin.h"
#include "track/coin_jump_curve.h"
#include "track/coin_line.h"
#include "track/track_object.h"

namespace {
using track_test::TrackScene;

// A scene with a pool of prewarmed coins (no run controller or character: layouts use their defaults).
class Coins : public TrackScene {
  protected:
    void SetUp() override {
        TrackScene::SetUp();
        scene.BeginBatch();
        GameObject& p = scene.CreateObject("CoinPool");
        pool = &p.AddComponent<CoinPool>();
        pool->prewarmCount = 40;  // the clean-up trims nothing below this
        for (int i = 0; i < 40; ++i) {
            GameObject& c = scene.CreateObject("coin", &p.transform());
            c.AddComponent<TrackObject>();
            c.AddComponent<BoxCollider>().isTrigger = true;
            c.AddComponent<Coin>();
            // The renderer sits on a child, where the pickup test looks it up with
            // GetComponentInChildren.
            scene.CreateObject("Pivot", &c.transform()).AddComponent<MeshRenderer>();
        }
        scene.EndBatch();
    }
    CoinPool* pool = nullptr;
};

TEST_F(Coins, BorrowedCoinsAreCountedAndReturnedOnce) {
    ASSERT_EQ(pool->coins.size(), 40u);
    GameObject* a = pool->GetCoin();
    GameObject* b = pool->GetCoin();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->NumberOfActiveCoins(), 2);
    pool->Put(*a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FLOAT_EQ(a->transform().position().y, -1000.0f);
    LogCapture log;
    ExpectLogError expect("coin 'coin' was returned twice");
    pool->Put(*a);  // a second return of the same coin is refused
    EXPECT_TRUE(log.Contains("returned twice"));
    EXPECT_EQ(pool->NumberOfActiveCoins(), 1);
    // Of 40 coins two went out, leaving 38, and one accepted return makes 39. Had the refused
    // return been stored as well, this would be 40.
    EXPECT_EQ(pool->coins.size(), 39u);
    pool->Put(*b);
    EXPECT_EQ(pool->NumberOfActiveCoins(), 0);
    // The high mark keeps the most coins that were out at one time, so it stays at 2 after the
    // count falls to 0.
    EXPECT_EQ(pool->numberOfActiveCoins_high, 2);
}

TEST_F(Coins, LinesHoldOneCoinPerSpacingStartingAtTheirNode) {
    struct Case {
        float length, spacing;
        size_t coins;
    };
    // Coins stand at 0, 15, 30 and so on while short of the length: 100 holds 0 to 90, which is
    // seven, while 90 holds 0 to 75, which is six, as a coin exactly at the end is left out.
    for (const Case& c : {Case{100, 15, 7}, Case{0, 15, 0}, Case{90, 15, 6}, Case{15, 15, 1}}) {
        GameObject& o = scene.CreateObject("line");
        o.transform().localPosition = Vector3(20, 0, 500);
        auto& line = o.AddComponent<CoinLine>();
        line.length = c.length;
        line.coinSpacing = c.spacing;
        o.GetComponent<TrackObject>()->Activate();
        ASSERT_EQ(line.activeCoins.size(), c.coins) << c.length;
        for (size_t i = 0; i < line.activeCoins.size(); ++i) {
            const Vector3 p = line.activeCoins[i]->transform().position();
            EXPECT_FLOAT_EQ(p.z, 500.0f + c.spacing * static_cast<float>(i));
            EXPECT_FLOAT_EQ(p.x, 20.0f);
            EXPECT_TRUE(line.activeCoins[i]->GetComponent<Coin>()->CanPickup());
        }
        o.GetComponent<TrackObject>()->Deactivate();
        EXPECT_TRUE(line.activeCoins.empty());
        EXPECT_EQ(pool->NumberOfActiveCoins(), 0);
    }
}

TEST_F(Coins, AnArcFollowsTheJumpAndReachesTheLandingOnlyAfterARespacing) {
    GameObject& o = scene.CreateObject("arc");
    o.transform().localPosition = Vector3(0, 0, 1000);
    auto& arc = o.AddComponent<CoinJumpCurve>();
    arc.coinSpacing = 15.0f;
    o.GetComponent<TrackObject>()->Activate();
    ASSERT_GE(arc.coins.size(), 3u);
    const float length = (arc.CalcJumpCurve(1.0f) - arc.CalcJumpCurve(0.0f)).z;
    for (size_t i = 0; i < arc.coins.size(); ++i) {
        const Vector3 p = arc.coins[i]->transform().position();
        const float r = (p.z - 1000.0f) / length;
        EXPECT_LT(r, 1.0f);  // never exactly at the landing point
        // A parabola over the fraction r of the jump: height 0 at both ends, three quarters of
        // JumpHeight at r 0.25 and all of it at r 0.5.
        EXPECT_NEAR(p.y, 4.0f * r * (1.0f - r) * arc.JumpHeight(), 1e-3f);
    }
    arc.PositionCoins(110.0f);
    EXPECT_NEAR(arc.coins.back()->transform().position().z, arc.CalcJumpCurve(1.0f, 110.0f).z, 1e-3f);
    EXPECT_NEAR(arc.coins.back()->transform().position().y, 0.0f, 1e-3f);
    o.GetComponent<TrackObject>()->Deactivate();
    EXPECT_EQ(pool->NumberOfActiveCoins(), 0);
    EXPECT_EQ(arc.activation, 0);
}

TEST_F(Coins, ACoinCountsOnceUntilItIsActivatedAgain) {
    GameObject* coin = pool->GetCoin();
    Coin* c = coin->GetComponent<Coin>();
    coin->GetComponent<TrackObject>()->Activate();
    // The statistics are a shared instance, so the test compares with the count it found and puts
    // that back at the end.
    const int before = GameStats::Instance().coins();
    c->NotifyPickup(nullptr);
    c->NotifyPickup(nullptr);
    EXPECT_EQ(GameStats::Instance().coins(), before + 1);
    EXPECT_FALSE(coin->GetComponentInChildren<MeshRenderer>()->enabled());
    coin->GetComponent<TrackObject>()->Activate();
    c->NotifyPickup(nullptr);
    EXPECT_EQ(GameStats::Instance().coins(), before + 2);
    GameStats::Instance().SetCoins(before);
}

}  // namespace
