// The spring jump in the shipped scene: a chain of springLevel + 1 jumps with one OnStop at its end, the
// coin rows along the arc, the end pickup's draw, a jetpack taking over mid-jump, and each jump giving back
// only its own coins.
#include "powerups/spring_jump.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogues/upgrades.h"
#include "platform/character_controller.h"
#include "platform/time.h"
#include "powerups/flypack.h"
#include "powerups/spring_jump_coins_manager.h"
#include "tests/app/game_fixture.h"
#include "track/coin_pool.h"
#include "track/track_object.h"

namespace {

using game_test::kFrame;

class Spring : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        spring = SpringJump::Instance();
        ASSERT_NE(spring, nullptr);
        ASSERT_NE(spring->coinsManager, nullptr);
        spring->OnStart.Subscribe([this] { ++starts; });
        spring->OnStop.Subscribe([this] {
            ++stops;
            startsAtStop = starts;
        });
    }
    // Lent coins whose object is on: the rows a player sees.
    [[nodiscard]] static int Shown(const std::vector<GameObject*>& coins) {
        return static_cast<int>(std::count_if(coins.begin(), coins.end(),
                                              [](const GameObject* c) { return c->activeInHierarchy(); }));
    }

    SpringJump* spring = nullptr;
    int starts = 0, stops = 0, startsAtStop = 0;
};

TEST_F(Spring, AChainHasSpringLevelPlusOneJumpsAndOnlyTheLastRaisesOnStop) {
    StartRunningSettled();
    if (HasFatalFailure()) return;
    ASSERT_EQ(game->springLevel, 3);
    game->PickupPowerJumper(true);
    const bool done = StepUntil(
        [this] {
            return game->springJumpsLeft == 0 && !spring->isActive && character->IsGrounded.Value() &&
                   game->IsRunningStateCurrent();
        },
        60 * 60);
    ASSERT_TRUE(done) << "the chain did not finish; jumps so far " << starts;
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(startsAtStop, 4) << "OnStop came before the last jump";
    EXPECT_FALSE(game->isDead);
    EXPECT_TRUE(Game::Charactercontroller()->enabled());
}

TEST_F(Spring, RowsAreLaidAt320480And640IntoAnEightHundredUnitJump) {
    StartRunningSettled();
    if (HasFatalFailure()) return;
    struct Case {
        int start, end;
        std::vector<float> rowsAt;
    };
    const Case cases[] = {
        {1, 1, {}},                        // the design's defaults lay none
        {1, 5, {320.0f, 480.0f, 640.0f}},  // the shipped scene's rows
        {0, 3, {160.0f, 320.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.start << ".." << c.end);
        spring->startRowPosition = c.start;
        spring->endRowPosition = c.end;
        game->springJumpsLeft = 0;
        const float z0 = character->z;
        game->StartSpringJump(false);
        Step();
        const std::vector<GameObject*>& coins = spring->coinsManager->coins();
        ASSERT_EQ(coins.size(), 3 * c.rowsAt.size());
        for (size_t row = 0; row < c.rowsAt.size(); ++row) {
            const float at = c.rowsAt[row];
            const float height = spring->jumpCurve.Evaluate(at / spring->jumpDistance) * spring->jumpHeight;
            for (size_t lane = 0; lane < 3; ++lane) {
                const Vector3 p = coins[3 * row + lane]->transform().position();
                EXPECT_NEAR(p.z - z0, at, 0.01f);
                EXPECT_FLOAT_EQ(p.x, -20.0f + 20.0f * static_cast<float>(lane));
                EXPECT_NEAR(p.y, height, 0.01f);
            }
        }
        // Down: the jump ends into a roll and the runner is back in the running state.
        game->characterState->HandleSwipe(SwipeDir::Down);
        EXPECT_FALSE(spring->isActive);
        EXPECT_TRUE(character->IsRolling());
        ASSERT_TRUE(StepUntil([this] { return character->IsGrounded.Value(); }, 600));
        ASSERT_TRUE(StepUntil([this] { return !character->IsRolling(); }, 120));
    }
}

TEST_F(Spring, AJetpackTakesOverAJumpAndTheJumpsCoinsStillGoAway) {
    StartRunningSettled();
    if (HasFatalFailure()) return;
    game->PickupPowerJumper(true);
    Step(60);
    ASSERT_TRUE(spring->isActive);
    const float endZ = spring->jumpDistance + character->z - 60.0f * kFrame * game->currentSpeed;
    ASSERT_EQ(spring->coinsManager->CoinsLent(), 9);
    game->springJumpsLeft = 0;  // the last jump of its chain: no next jump lays rows after the landing
    game->StartFlypack();
    Step();
    EXPECT_FALSE(spring->isActive);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(game->IsInFlypackMode());
    ASSERT_TRUE(StepUntil([&] { return character->z > endZ + 100.0f + 5.0f; }, 60 * 10));
    EXPECT_EQ(spring->coinsManager->CoinsLent(), 0);
    EXPECT_FALSE(spring->mysteryBoxTemplate->activeSelf());
}

// The fault mended here: a jump started before the previous one's clean-up ran (a landing on a high
// roof, a new spring) used to lose its rows to that clean-up.
TEST_F(Spring, OneJumpsCleanUpLeavesTheNextJumpsCoins) {
    StartRunningSettled();
    if (HasFatalFailure()) return;
    game->springJumpsLeft = 0;
    game->StartSpringJump(true);
    Step();
    ASSERT_TRUE(StepUntil([this] { return !spring->isActive; }, 60 * 12));
    const float firstEnd = character->z;
    game->StartSpringJump(true);
    Step();
    ASSERT_TRUE(spring->isActive);
    const std::vector<GameObject*> second = spring->coinsManager->coins();
    ASSERT_EQ(second.size(), 9u);
    ASSERT_TRUE(StepUntil([&] { return character->z > firstEnd + 110.0f; }, 120));
    EXPECT_EQ(spring->coinsManager->CoinsLent(), 9);
    EXPECT_EQ(Shown(second), 9);
    EXPECT_EQ(spring->coinsManager->coins(), second);
}

TEST(SpringCoinSets, ReleasingASetGivesBackOnlyItsCoinsEvenWhenItsSlotServesALaterJump) {
    Scene scene;
    GameObject& poolObject = scene.CreateObject("CoinPool");
    for (int i = 0; i < 40; ++i) {
        GameObject& coin = scene.CreateObject("Coin", &poolObject.transform());
        coin.AddComponent<TrackObject>();
    }
    CoinPool& pool = poolObject.AddComponent<CoinPool>();  // awoken now: takes the coins under it
    SpringJumpCoinsManager& manager = scene.CreateObject("Coins").AddComponent<SpringJumpCoinsManager>();
    const SpringJumpCoinsManager::SetId first = manager.BeginJump();
    manager.MoveCoin(Vector3(0.0f, 50.0f, 100.0f));
    manager.MoveCoin(Vector3(0.0f, 50.0f, 200.0f));
    const SpringJumpCoinsManager::SetId second = manager.BeginJump();
    manager.MoveCoin(Vector3(0.0f, 50.0f, 900.0f));
    manager.ReleaseCoins(first);
    EXPECT_EQ(manager.CoinsLent(), 1);
    EXPECT_EQ(manager.CoinsOf(second).size(), 1u);
    manager.ReleaseCoins(first);  // twice: nothing more
    EXPECT_EQ(manager.CoinsLent(), 1);
    // Every slot taken: the oldest is given back for the new jump, and its old id no longer reaches it.
    SpringJumpCoinsManager::SetId last{};
    for (int i = 0; i < SpringJumpCoinsManager::kSets; ++i) {
        last = manager.BeginJump();
        manager.MoveCoin(Vector3(0.0f, 50.0f, 1000.0f + static_cast<float>(i)));
    }
    EXPECT_EQ(manager.CoinsLent(), SpringJumpCoinsManager::kSets);
    manager.ReleaseCoins(second);
    EXPECT_EQ(manager.CoinsOf(last).size(), 1u);
    manager.ReleaseCoins();
    EXPECT_EQ(manager.CoinsLent(), 0);
    EXPECT_EQ(pool.NumberOfActiveCoins(), 0);
}

TEST_F(Spring, TheEndPickupIsDrawnByPowerUpWeightAndUnlistedPickupsNeverShow) {
    spring->weightList = {{"KeyPickup", PropType::gem}, {"MysteryBoxPickup", PropType::chest}};
    spring->BuildWeightedList();
    const Upgrade* gem = Upgrades::Find(PropType::gem);
    ASSERT_NE(gem, nullptr);
    ASSERT_GT(gem->spawnProbability, 0);
    EXPECT_EQ(static_cast<int>(spring->weightedList.size()), gem->spawnProbability);
    for (const GameObject* p : spring->weightedList) EXPECT_EQ(p->name, "KeyPickup");
    StartRunningSettled();
    if (HasFatalFailure()) return;
    game->springJumpsLeft = 0;
    game->StartSpringJump(true);
    Step();
    ASSERT_NE(spring->lastDrawn, nullptr);
    EXPECT_EQ(spring->lastDrawn->name, "KeyPickup");
    for (const GameObject* p : spring->list) EXPECT_EQ(p->activeSelf(), p->name == "KeyPickup") << p->name;
    EXPECT_TRUE(spring->mysteryBoxTemplate->activeSelf());
    EXPECT_NEAR(spring->mysteryBoxTemplate->transform().position().y,
                spring->jumpCurve.Evaluate(1.0f) * spring->jumpHeight, 0.01f);
}

}  // namespace
