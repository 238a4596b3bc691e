// The sky's drift from day to evening and the sets' tints: a pure function of the distance run, smooth
// along the run, readable in every set, and what the game hands the renderer each frame.
#include "presentation/world_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rendering.h"
#include "tests/app/game_fixture.h"
#include "track/randomizer_hold.h"

namespace {

float Luminance(const Vector3& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

float Largest(const Vector3& a) {
    return std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z)});
}

// The largest change of any value of the look between two looks.
float Difference(const WorldLook& a, const WorldLook& b) {
    return std::max({Largest(a.skyTop - b.skyTop), Largest(a.skyHorizon - b.skyHorizon),
                     Largest(a.fogColor - b.fogColor), Largest(a.lightDirection - b.lightDirection),
                     Largest(a.lightColor - b.lightColor), Largest(a.ambientColor - b.ambientColor),
                     std::abs(a.fogStart - b.fogStart) / 100.0f, std::abs(a.fogEnd - b.fogEnd) / 100.0f});
}

TEST(SkyDrift, DayAtTheStartEveningAtMidCycleAndDayAgainAfterAWholeCycle) {
    const struct {
        float distance;
        float evening;
    } cases[] = {{0.0f, 0.0f},
                 {kSkyCycleUnits * 0.25f, 0.5f},
                 {kSkyCycleUnits * 0.5f, 1.0f},
                 {kSkyCycleUnits, 0.0f},
                 {kSkyCycleUnits * 1.5f, 1.0f},
                 {-100.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(EveningAmount(c.distance), c.evening, 1e-3f) << c.distance;
    // Slowly: the first kilometre is still plainly day.
    EXPECT_LT(EveningAmount(8000.0f), 0.3f);
    const WorldLook day = SkyAt(0.0f), evening = SkyAt(kSkyCycleUnits * 0.5f);
    EXPECT_GT(evening.skyHorizon.r - evening.skyHorizon.b, day.skyHorizon.r - day.skyHorizon.b)
        << "the evening horizon is warmer";
    EXPECT_GT(evening.lightDirection.x * evening.lightDirection.x,
              day.lightDirection.x * day.lightDirection.x)
        << "the evening sun is lower, from the side";
    EXPECT_NEAR(glm::length(evening.lightDirection), 1.0f, 1e-4f);
}

TEST(SkyDrift, TheLookIsAPureFunctionOfDistanceAndChangesSmoothlyAcrossTheSets) {
    for (int offset : {0, 7, 20}) {
        SCOPED_TRACE(offset);
        WorldLook previous = WorldLookAt(0.0f, offset);
        float largestStep = 0.0f;
        for (float z = 4.0f; z < 3.0f * kEnvironmentStretchUnits * 2.0f; z += 4.0f) {
            const WorldLook w = WorldLookAt(z, offset);
            EXPECT_EQ(Difference(w, WorldLookAt(z, offset)), 0.0f) << "the same distance gives the same look";
            largestStep = std::max(largestStep, Difference(w, previous));
            previous = w;
        }
        // A run covers at most about 4 units a frame: no visible jump from one frame to the next.
        EXPECT_LT(largestStep, 0.02f);
    }
    // In the middle of a stretch the look is its set's tint of the sky.
    const float middle = kEnvironmentStretchUnits * 2.5f;
    EXPECT_EQ(Difference(WorldLookAt(middle, 4), Tinted(SkyAt(middle), EnvironmentSetAt(middle, 4))), 0.0f);
}

// Trains and barriers keep their colours: in the darkest look (the tunnel at evening) a face turned to
// the light is still lit at well over half of its brightness at noon in the city.
TEST(SkyDrift, ObstaclesStayLitInEverySetAtEveryHourOfTheRun) {
    const WorldLook noon = Tinted(SkyAt(0.0f), EnvironmentSet::City);
    const float noonLight = Luminance(noon.ambientColor + noon.lightColor);
    for (int i = 0; i < kEnvironmentSetCount; ++i)
        for (float evening : {0.0f, 0.25f, 0.5f}) {
            const auto set = static_cast<EnvironmentSet>(i);
            const WorldLook w = Tinted(SkyAt(evening * kSkyCycleUnits), set);
            SCOPED_TRACE(std::string(EnvironmentSetName(set)) + " " + std::to_string(evening));
            EXPECT_GT(Luminance(w.ambientColor + w.lightColor), 0.55f * noonLight);
            EXPECT_GT(Luminance(w.ambientColor), 0.25f) << "faces in shadow go black";
            EXPECT_GE(w.fogEnd, 800.0f) << "the track ahead (700 units) would vanish in the fog";
            EXPECT_GT(w.fogEnd, w.fogStart);
        }
}

class Atmosphere : public game_test::GameFixture {};

TEST_F(Atmosphere, TheRendererGetsTheLookOfTheRunnersDistanceWhateverTheClock) {
    const auto expectLookOf = [](float z) {
        const WorldLook w = WorldLookAt(z, RandomizerHold::startIndex);
        EXPECT_EQ(Vector3(RenderSettings::skyTop), w.skyTop);
        EXPECT_EQ(Vector3(RenderSettings::skyHorizon), w.skyHorizon);
        EXPECT_EQ(Vector3(RenderSettings::fogColor), w.fogColor);
        EXPECT_EQ(Vector3(RenderSettings::lightDirection), w.lightDirection);
        EXPECT_EQ(Vector3(RenderSettings::lightColor), w.lightColor);
        EXPECT_EQ(Vector3(RenderSettings::ambientColor), w.ambientColor);
        EXPECT_EQ(float(RenderSettings::fogStart), w.fogStart);
        EXPECT_EQ(float(RenderSettings::fogEnd), w.fogEnd);
    };
    Step();
    expectLookOf(character->z);
    // The menu stands still while its clock runs: the sky does not drift with time alone.
    const Vector3 horizon = RenderSettings::skyHorizon;
    Step(120);
    EXPECT_EQ(Vector3(RenderSettings::skyHorizon), horizon);
    StartRunningSettled();
    Step(60);
    ASSERT_GT(character->z, 100.0f);
    expectLookOf(character->z);
}

}  // namespace
