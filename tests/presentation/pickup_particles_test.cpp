// The character's pickup feedback: the coin sound's pitch stairway over coin heights, the flight count,
// and the flash an effect node shows for a pickup.
#include "presentation/pickup_particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

float Semitones(int steps) {
    return 0.5f * std::pow(2.0f, static_cast<float>(steps) / 12.0f);
}

class PickupFeedback : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Random::Seed(3);
        scene.BeginBatch();
        GameObject& o = scene.CreateObject("PickupParticles");
        GameObject& flash = scene.CreateObject("CoinEffect", &o.transform());
        coinFlash = &flash.AddComponent<MeshRenderer>();
        particles = &o.AddComponent<PickupParticles>();
        scene.EndBatch();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Time::Advance(1.0f / 60.0f);
            scene.Frame();
        }
    }
    [[nodiscard]] float Pitch() const { return particles->CoinPickup.minPitch; }

    Scene scene{"PickupFeedback"};
    PickupParticles* particles = nullptr;
    MeshRenderer* coinFlash = nullptr;
};

TEST_F(PickupFeedback, ArcCoinsClimbTheScaleAndStandardHeightsStartItAgain) {
    const struct {
        float y;
        int stairway;
        float pitch;
    } coins[] = {
        {0.0f, 0, 1.0f},                                       // on the ground
        {9.0f, 1, Semitones(13)},  {12.0f, 2, Semitones(14)},  // up an arc
        {10.0f, 0, 1.0f},                                      // a ramp's height resets
        {9.0f, 1, Semitones(13)},  {8.8f, 0, 1.0f},            // 8.8 is a standard height too
        {15.0f, 1, Semitones(13)}, {29.0f, 0, 1.0f},           // so are the train roofs
        {20.0f, 1, Semitones(13)}, {35.0f, 0, 1.0f},
    };
    for (const auto& c : coins) {
        SCOPED_TRACE(c.y);
        particles->PickedupCoinAtHeight(c.y);
        EXPECT_EQ(particles->coinStairway, c.stairway);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-4f);
        EXPECT_EQ(particles->CoinPickup.maxPitch, particles->CoinPickup.minPitch);
    }
    // A long arc climbs one semitone per coin and stops at the top of the scale.
    for (int i = 1; i <= 20; ++i) particles->PickedupCoinAtHeight(12.0f);
    EXPECT_EQ(particles->coinStairway, 16);
    EXPECT_NEAR(Pitch(), Semitones(28), 1e-4f);
    EXPECT_NEAR(Pitch(), 2.52f, 0.01f);
}

TEST_F(PickupFeedback, FlightCoinsFollowTheCompressCurveUntilTheJetpackStops) {
    particles->PickedupCoinAtHeight(12.0f);
    ASSERT_EQ(particles->coinStairway, 1);
    for (int i = 0; i < 48; ++i) {
        const float expected =
            std::pow(2.0f, particles->compressCurve.Evaluate(static_cast<float>(i) / 48.0f));
        particles->PickedupCoinAtHeight(100.0f);
        EXPECT_EQ(particles->flyCount, i + 1);
        EXPECT_NEAR(Pitch(), expected, 1e-4f);
        EXPECT_EQ(particles->coinStairway, 0);
    }
    EXPECT_GT(Pitch(), 1.9f) << "the flight coins rise about an octave";
    particles->OnFlypackStop();
    EXPECT_EQ(particles->flyCount, 0);
    particles->PickedupCoinAtHeight(100.0f);
    EXPECT_NEAR(Pitch(), 1.0f, 1e-4f);
    particles->PickedupCoinAtHeight(0.0f);
    EXPECT_EQ(particles->flyCount, 0) << "a ground coin ends the flight count";
}

TEST_F(PickupFeedback, APickupFlashesItsEffectForItsDurationThenHidesIt) {
    Step();
    EXPECT_FALSE(coinFlash->enabled()) << "the effect waits hidden";
    particles->PickedupCoinAtHeight(0.0f);
    EXPECT_EQ(particles->flashesStarted, 1);
    EXPECT_TRUE(coinFlash->enabled());
    EXPECT_NEAR(coinFlash->color.x, 1.0f, 1e-5f) << "starts white";
    Step(2);
    EXPECT_TRUE(coinFlash->enabled());
    EXPECT_LT(coinFlash->color.x, 1.0f) << "fades toward black";
    Step(3);  // past the 0.05 s
    EXPECT_FALSE(coinFlash->enabled());
    // A power-up without an effect node of its own still counts its flash and draws nothing.
    particles->PickedupPowerUp();
    particles->PickedupDefaultPowerUp();
    EXPECT_EQ(particles->flashesStarted, 3);
    EXPECT_FALSE(coinFlash->enabled());
}

}  // namespace
