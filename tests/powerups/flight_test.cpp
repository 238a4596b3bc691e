// Jetpack flights and headstarts in the shipped scene: the take-off, the flight's length from the track it
// could lay, the landing before the landing piece, the run's pause in the air, the long-headstart climb and
// the landing speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/game_stats.h"
#include "platform/camera.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/flypack.h"
#include "powerups/in_air_coins_manager.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"
#include "track/coin_pool.h"
#include "track/track_piece.h"

namespace {

using game_test::kFrame;

// A run on the real track at a constant 110 (the speed curve's start), on the normal pieces.
class Flight : public game_test::GameFixture {
  protected:
    Flight() { withTrack = true; }
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        game->track->tutorial = false;
        flypack = Flypack::Instance();
        ASSERT_NE(flypack, nullptr);
        flypack->OnStop.Subscribe([this] {
            ++stops;
            landedAt = character->z;
        });
    }
    void StartAtBaseSpeed() {
        game->currentSpeedInfo = Game::SpeedInfo{110.0f, 110.0f, 200.0f};
        StartRunningSettled();
    }
    [[nodiscard]] bool Landed() const { return stops > 0 && game->IsRunningStateCurrent(); }

    Flypack* flypack = nullptr;
    int stops = 0;
    float landedAt = 0.0f;
};

TEST_F(Flight, AJetpackAt110TakesOffOver330UnitsAndItsCoinsStart530Ahead) {
    StartAtBaseSpeed();
    if (HasFatalFailure()) return;
    Step(2);
    const float pickupZ = character->z;
    game->StartFlypack();
    Step();  // the start step and the first take-off step
    EXPECT_TRUE(flypack->isActive);
    EXPECT_FLOAT_EQ(flypack->flypackSpeed, 220.0f);
    EXPECT_FLOAT_EQ(flypack->flyAheadDistance, 330.0f);
    EXPECT_FLOAT_EQ(game->currentSpeed, 220.0f);
    // The take-off ends when its 1.5 s are up, 330 units on.
    ASSERT_TRUE(StepUntil([this] { return character->characterCollider->enabled(); }, 200));
    EXPECT_NEAR(character->z - pickupZ, 330.0f, 220.0f * kFrame * 1.5f);
    EXPECT_NEAR(Height(), flypack->flyHeight, 0.5f);
    // The coin trail, one coin a frame, starts in the middle lane 530 units past the pickup.
    InAirCoinsManager* coins = flypack->coinsManager;
    ASSERT_NE(coins, nullptr);
    ASSERT_FALSE(coins->coins.empty());
    const Vector3 first = coins->coins.front()->transform().position();
    EXPECT_NEAR(first.z - pickupZ, 530.0f, 1.0f);
    EXPECT_FLOAT_EQ(first.x, 0.0f);
    EXPECT_NEAR(first.y, flypack->flyHeight, 0.01f);
}

TEST_F(Flight, TheJetpackFliesTheLaidDistanceAndLands50BeforeTheLandingPiece) {
    StartAtBaseSpeed();
    if (HasFatalFailure()) return;
    const float startZ = character->z;
    const float chainEnd = game->track->trackPieceZ;
    game->StartFlypack();
    Step();
    TrackPiece* landing = game->track->jetpackLandingPiece;
    ASSERT_NE(landing, nullptr);
    ASSERT_TRUE(game->track->IsLaid(landing));
    const float landingZ = landing->transform().position().z;
    EXPECT_GT(landingZ - startZ, 330.0f + 50.0f);
    // Only flight pieces, free of obstacles, are laid under the flight (there are too few of them for a
    // whole jetpack: the flight is then as long as they reach).
    for (const TrackPiece* p : game->track->activeTrackPieces) {
        const float z = p->transform().position().z;
        if (z < chainEnd || p == landing) continue;
        EXPECT_TRUE(p->zMaximum <= 0.0f && p->zMinimum >= 1000000.0f) << p->gameObject().name << " at " << z;
    }
    EXPECT_NEAR(flypack->extendedFlyDuration, (landingZ - startZ - 50.0f) / 220.0f - 1.5f, 1e-3f);
    ASSERT_TRUE(StepUntil([this] { return Landed(); }, 60 * 30));
    EXPECT_EQ(stops, 1);
    EXPECT_NEAR(landedAt, landingZ - 50.0f, 220.0f * kFrame * 1.5f);
    EXPECT_FALSE(flypack->isActive);
    EXPECT_TRUE(Game::Charactercontroller()->enabled());
    // The trail starts in the runner's lane: its first coins are collected in flight.
    EXPECT_GT(GameStats::Instance().coinsWithFlypack(), 0);
    // The coins of the trail go back to the pool at the landing.
    EXPECT_TRUE(flypack->coinsManager->coins.empty());
    // The runner comes down onto the landing piece.
    ASSERT_TRUE(StepUntil([this] { return character->IsGrounded.Value(); }, 240));
    EXPECT_LT(Height(), 1.0f);
    EXPECT_FALSE(game->isDead);
}

TEST_F(Flight, TheRunsPauseHoldsTheFlightAndItsTimerAndResumingFliesOn) {
    StartAtBaseSpeed();
    if (HasFatalFailure()) return;
    game->StartFlypack();
    ASSERT_TRUE(StepUntil([this] { return character->characterCollider->enabled(); }, 200));
    Step(30);
    ASSERT_NE(flypack->Powerup, nullptr);
    const float z = character->z;
    const float timeLeft = flypack->Powerup->timeLeft;
    const float duration = flypack->extendedFlyDuration;
    game->TriggerPause(true);
    Step(5 * 60);
    EXPECT_FLOAT_EQ(character->z, z);
    EXPECT_FLOAT_EQ(flypack->Powerup->timeLeft, timeLeft);
    EXPECT_TRUE(game->IsInFlypackMode());
    game->TriggerPause(false);
    Step(10);
    EXPECT_GT(character->z, z);
    EXPECT_FLOAT_EQ(flypack->extendedFlyDuration, duration);
    ASSERT_TRUE(StepUntil([this] { return Landed(); }, 60 * 30));
}

TEST_F(Flight, AHeadstartClimbsALevelAtEachPressAndUsesUpTheLongHeadstarts) {
    StartAtBaseSpeed();
    if (HasFatalFailure()) return;
    PlayerInfo& player = PlayerInfo::Instance();
    player.SetUpgradeAmount(PropType::turboHeadstart1, 2);
    player.SetUpgradeAmount(PropType::turboHeadstart2, 2);
    game->Megaheadstart();
    Step();
    EXPECT_TRUE(flypack->headStart);
    EXPECT_FLOAT_EQ(flypack->flypackSpeed, player.GetPowerupSpeed(PropType::headstart));
    // The second press while taking off asks for level 1; it takes effect in the main flight.
    ASSERT_TRUE(flypack->CanActivateLongHeadstart());
    game->Megaheadstart();
    EXPECT_EQ(flypack->TurboHeadstart(), 1);
    EXPECT_EQ(flypack->powerType, PropType::turboHeadstart1);
    ASSERT_TRUE(StepUntil([this] { return character->characterCollider->enabled(); }, 200));
    Step();
    const float level1At = Time::time();
    EXPECT_NEAR(flypack->startTime, level1At, kFrame * 1.01f);
    EXPECT_FLOAT_EQ(flypack->flypackSpeed, player.GetPowerupSpeed(PropType::turboHeadstart1));
    EXPECT_EQ(player.GetUpgradeAmount(PropType::turboHeadstart1), 1);
    EXPECT_TRUE(game->track->IsLaid(game->track->TurboHeadstartLandingPiece[0]));
    // 95 to 105 at 50 units a second: 0.2 s.
    const float climbFrom = Height();
    Step(6);
    EXPECT_NEAR(Height() - climbFrom, 50.0f * 6.0f * kFrame, 0.01f);
    ASSERT_TRUE(StepUntil([this] { return Height() >= 105.0f - 1e-3f; }, 30));
    Step(10);
    EXPECT_NEAR(Height(), 105.0f, 1e-3f);
    // The third press: level 2, up to 120, with its own track and speed.
    game->Megaheadstart();
    EXPECT_EQ(flypack->TurboHeadstart(), 2);
    Step();
    EXPECT_FLOAT_EQ(flypack->flypackSpeed, player.GetPowerupSpeed(PropType::turboHeadstart2));
    EXPECT_EQ(player.GetUpgradeAmount(PropType::turboHeadstart2), 1);
    EXPECT_TRUE(game->track->IsLaid(game->track->TurboHeadstartLandingPiece[1]));
    ASSERT_TRUE(StepUntil([this] { return Height() >= 120.0f - 1e-3f; }, 60));
    // No further level: a press at level 2 changes nothing.
    game->Megaheadstart();
    EXPECT_EQ(flypack->TurboHeadstart(), 2);
    ASSERT_TRUE(StepUntil([this] { return Landed(); }, 60 * 40));
    EXPECT_EQ(flypack->TurboHeadstart(), 0);
}

// A headstart moves the speed curve on by its landing speed; a jetpack leaves the curve where it was.
TEST_F(Flight, OnlyAHeadstartsLandingMovesTheSpeedCurve) {
    for (const bool headstart : {false, true}) {
        SCOPED_TRACE(headstart ? "headstart" : "jetpack");
        if (headstart) {
            stops = 0;
            SetUp();  // a fresh session: the first flight's pieces are still laid
            if (HasFatalFailure()) return;
        }
        StartRunningSettled();
        if (HasFatalFailure()) return;
        const float before = game->internalStartTime;
        if (headstart)
            game->Megaheadstart();
        else
            game->StartFlypack();
        ASSERT_TRUE(StepUntil([this] { return Landed(); }, 60 * 30));
        const float moved = headstart ? game->speed.rampUpDuration *
                                            PlayerInfo::Instance().GetPowerupLandSpeed(PropType::headstart)
                                      : 0.0f;
        EXPECT_FLOAT_EQ(game->internalStartTime, before - moved);
    }
}

// Without track to lay (the pieces ran out), the main flight's time from the laid distance is negative; the
// flight still ends soon after its take-off.
class ShortFlight : public game_test::GameFixture {};

TEST_F(ShortFlight, AFlightThatCouldLayNoTrackStillLands) {
    StartRunningSettled();
    if (HasFatalFailure()) return;
    Step(60);
    Flypack* flypack = Flypack::Instance();
    game->StartFlypack();
    Step();
    EXPECT_GE(flypack->extendedFlyDuration, Flypack::kMinMainFlightSeconds);
    const int frames =
        static_cast<int>((flypack->flyAheadDuration + flypack->extendedFlyDuration) / kFrame) + 3;
    EXPECT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, frames))
        << "the flight never ended";
    EXPECT_FALSE(flypack->isActive);
}

TEST(FlightDuration, TheMainFlightIsNeverShorterThanItsFloor) {
    struct Case {
        float laid, speed, flyAhead, expected;
    };
    const Case cases[] = {
        {2530.0f - 50.0f, 220.0f, 1.5f, 2480.0f / 220.0f - 1.5f},  // a normal jetpack
        {330.0f, 220.0f, 1.5f, Flypack::kMinMainFlightSeconds},    // the take-off ate it all
        {-400.0f, 220.0f, 1.5f, Flypack::kMinMainFlightSeconds},   // nothing laid, character past the end
        {1000.0f, 0.0f, 1.5f, Flypack::kMinMainFlightSeconds},     // no speed: no division by zero
        {900.0f, 900.0f, 0.0f, 1.0f},                              // a long-headstart level
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Flypack::MainFlightDuration(c.laid, c.speed, c.flyAhead), c.expected)
            << c.laid << " at " << c.speed;
}

// The trail holds a lane, glides to a neighbour and never leaves the three lanes.
TEST_F(Flight, TheCoinTrailStaysInTheLanes) {
    StartAtBaseSpeed();
    if (HasFatalFailure()) return;
    InAirCoinsManager* coins = flypack->coinsManager;
    ASSERT_NE(coins, nullptr);
    for (int trail = 0; trail < 20; ++trail) {
        coins->Spawn(1000.0f, 3000.0f, 95.0f);
        EXPECT_FLOAT_EQ(coins->CurveX(1000.0f), Track::GetTrackX(1));
        for (float z = 1000.0f; z < 4000.0f; z += 5.0f) {
            const float x = coins->CurveX(z);
            ASSERT_GE(x, Track::GetTrackX(0) - 1e-3f) << z;
            ASSERT_LE(x, Track::GetTrackX(2) + 1e-3f) << z;
        }
        coins->ReleaseCoins();
    }
}

// Over a pickup piece a headstart shows one pickup in each lane, three different ones, 5 below its height;
// a jetpack shows none.
TEST_F(Flight, AHeadstartShowsARowOfThreeDifferentPickupsAndAJetpackNone) {
    StartAtBaseSpeed();
    if (HasFatalFailure()) return;
    ASSERT_EQ(flypack->pickupLists.size(), 3u);
    game->StartFlypack();
    Step();
    flypack->PlacePickups(2000.0f);
    for (const GameObject* copy : flypack->TurboHeadstartPickups) EXPECT_FALSE(copy->activeSelf());
    ASSERT_TRUE(StepUntil([this] { return Landed(); }, 60 * 30));
    for (int flight = 0; flight < 8; ++flight) {
        SCOPED_TRACE(testing::Message() << "row " << flight);
        flypack->headStart = true;
        flypack->isActive = true;
        flypack->PlacePickups(3000.0f);
        std::vector<std::string> shown;
        for (size_t i = 0; i < 3; ++i) {
            const GameObject* copy = flypack->TurboHeadstartPickups[i];
            ASSERT_TRUE(copy->activeSelf());
            const Vector3 p = copy->transform().position();
            EXPECT_FLOAT_EQ(p.x, -20.0f + 20.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(p.y, flypack->flyHeight - 5.0f);
            EXPECT_FLOAT_EQ(p.z, 3000.0f - 30.0f);
            int on = 0;
            for (const GameObject* member : flypack->pickupLists[i])
                if (member->activeSelf()) {
                    ++on;
                    shown.push_back(member->name);
                }
            EXPECT_EQ(on, 1);
        }
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end()) << "a pickup shown twice";
    }
    flypack->isActive = false;
    // The menu staging takes the row away.
    game->StartTopMenu();
    Step(2);
    for (const GameObject* copy : flypack->TurboHeadstartPickups) EXPECT_FALSE(copy->activeSelf());
}

// A take-off from inside a shed breaks through its roof once past height 10 and leaves the shed.
TEST_F(Flight, ATakeOffInsideAShedBreaksThroughTheCeiling) {
    StartAtBaseSpeed();
    if (HasFatalFailure()) return;
    character->isInsideShed = true;
    RenderSettings::skyStrength = 0.4f;
    game->StartFlypack();
    Step();
    EXPECT_TRUE(character->IsInsideShed());
    ASSERT_TRUE(StepUntil([this] { return Height() > flypack->hitCeilingZPosition; }, 120));
    Step();
    EXPECT_FALSE(character->IsInsideShed());
    EXPECT_FLOAT_EQ(RenderSettings::skyStrength, 1.0f);
}

// A headstart widens the view by megaHeadstartFOV over the transition; the landing narrows it again.
TEST_F(Flight, AHeadstartWidensTheViewAndTheLandingNarrowsIt) {
    StartAtBaseSpeed();
    if (HasFatalFailure()) return;
    Camera* cam = camera->camera();
    ASSERT_NE(cam, nullptr);
    const float aspect = cam->framingAspect();
    game->Megaheadstart();
    Step(static_cast<int>(flypack->trasitionTime / kFrame) + 2);
    EXPECT_NEAR(cam->fieldOfView, (running->cameraFOV + flypack->megaHeadstartFOV) / aspect, 1e-3f);
    ASSERT_TRUE(StepUntil([this] { return Landed(); }, 60 * 30));
    Step(static_cast<int>(flypack->trasitionTime / kFrame) + 2);
    EXPECT_NEAR(cam->fieldOfView, running->cameraFOV / aspect, 1e-3f);
}

}  // namespace
