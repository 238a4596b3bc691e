/*
 * Checks critically damped smoothing in three forms: a single step, a float that keeps its own
 * target and speed, and a vector that does the same per component. The step rewrites the speed
 * passed to it, so a caller must hand the same variable back on the next frame. The wrappers take
 * a frame length or read the game clock, which is global and therefore reset around the test that
 * uses it.
 */
#include "character/smooth_damp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/time.h"

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(SmoothDampStep, OneFrameFollowsTheCriticallyDampedFormula) {
    // smooth time 0.5, frame 0.1 from 0 toward 10 at rest.
    float speed = 0.0f;
    const float next = SmoothDampStep(0.0f, 10.0f, speed, 0.5f, 0.1f);
    // The rate is 2 / 0.5 = 4, so about 10 * (1 + 0.4) * e^-0.4 = 9.384 of the distance remains.
    // The exact exponential would give 0.61552, outside the tolerance, so this pins the
    // approximation in use.
    EXPECT_NEAR(next, 0.6156156f, 1e-5f);
    EXPECT_NEAR(speed, 10.725011f, 1e-4f);
}

TEST(SmoothDampStep, ConvergesWithoutOvershoot) {
    struct Case {
        float start, target, startSpeed, smoothTime, dt;
    };
    // Includes a fall toward a lower target, a frame twice as long as the smooth time, and a start
    // that moves away from its target.
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f, 0.5f, 1.0f / 60.0f},   {10.0f, -3.0f, 0.0f, 0.1f, 1.0f / 60.0f},
        {0.0f, 1.0f, 0.0f, 0.05f, 0.1f},           {5.0f, 6.0f, -20.0f, 0.3f, 1.0f / 30.0f},
        {-2.0f, -1.0f, 0.0f, 2.0f, 1.0f / 120.0f},
    };
    for (const Case& c : cases) {
        float value = c.start;
        float speed = c.startSpeed;
        // Turns the overshoot check into one inequality for both directions: going from 10 to -3,
        // a value of -2.9 gives 0.1 * -1, which is still short of the target.
        const float direction = c.target > c.start ? 1.0f : -1.0f;
        float seconds = 0.0f;
        // The slowest case hits the frame cap first, at 2000 / 120 = 16.7 s. That is still over
        // eight smooth times, ample for the tolerance below.
        for (int frame = 0; frame < 2000 && seconds < c.smoothTime * 12.0f; ++frame) {
            value = SmoothDampStep(value, c.target, speed, c.smoothTime, c.dt);
            seconds += c.dt;
            ASSERT_LE((value - c.target) * direction, 0.0f) << "passed the target at frame " << frame;
        }
        EXPECT_NEAR(value, c.target, 1e-3f * std::abs(c.target - c.start));
    }
}

TEST(SmoothDampStep, CoversAboutSixtyPercentInOneSmoothTime) {
    // Critically damped with rate 2/s: after s seconds (1 + 2) e^-2 of the distance remains.
    for (float smoothTime : {0.1f, 0.5f, 2.0f}) {
        float value = 0.0f;
        float speed = 0.0f;
        const int frames = static_cast<int>(std::lround(smoothTime * 240.0f));
        for (int i = 0; i < frames; ++i)
            value = SmoothDampStep(value, 1.0f, speed, smoothTime, 1.0f / 240.0f);
        // 3 * e^-2 is about 0.406, so 59 percent is covered whatever the smooth time.
        EXPECT_NEAR(1.0f - value, 3.0f * std::exp(-2.0f), 0.01f) << "smooth time " << smoothTime;
    }
}

TEST(SmoothDampStep, AStepThatWouldPassTheTargetLandsOnItAndStops) {
    // Fast enough to pass 1 in a single frame: unclamped, the step would end near 6.8.
    float speed = 100.0f;
    EXPECT_EQ(SmoothDampStep(0.0f, 1.0f, speed, 0.5f, 0.1f), 1.0f);
    EXPECT_EQ(speed, 0.0f);
}

TEST(SmoothDampStep, ZeroFrameTimeLeavesValueAndSpeedUnchanged) {
    float speed = 3.5f;
    EXPECT_EQ(SmoothDampStep(2.0f, 10.0f, speed, 0.5f, 0.0f), 2.0f);
    EXPECT_EQ(speed, 3.5f);
    // On the target with speed left, a frame of no length must not be taken for a landing, which
    // would clear the speed.
    EXPECT_EQ(SmoothDampStep(2.0f, 2.0f, speed, 0.5f, 0.0f), 2.0f);
    EXPECT_EQ(speed, 3.5f);
}

TEST(SmoothDampStep, ZeroSmoothTimeAlmostReachesTheTargetInOneFrame) {
    float speed = 0.0f;
    EXPECT_NEAR(SmoothDampStep(0.0f, 4.0f, speed, 0.0f, 1.0f / 60.0f), 4.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(speed));
}

TEST(SmoothDampFloat, StartsAtRestOnItsValue) {
    SmoothDampFloat s(3.0f, 0.2f);
    EXPECT_EQ(s.Target(), 3.0f);
    EXPECT_EQ(s.valueSpeed, 0.0f);
    s.Update(1.0f / 60.0f);
    EXPECT_EQ(s.Value(), 3.0f);
    s.SetTarget(5.0f);
    s.Update(1.0f / 60.0f);
    EXPECT_GT(s.Value(), 3.0f);
    EXPECT_GT(s.valueSpeed, 0.0f);
}

TEST(SmoothDampFloat, FollowsTheGameClockAndFreezesWhilePaused) {
    Time::Reset();
    SmoothDampFloat s(0.0f, 0.5f);
    s.target = 10.0f;
    Time::Advance(0.1f);
    s.Update();
    EXPECT_NEAR(s.value, 0.6156156f, 1e-5f);
    const float value = s.value;
    const float speed = s.valueSpeed;
    // A zero time scale makes the advanced frames count as zero game time, so value and speed must
    // stay exactly equal.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) {
        Time::Advance(1.0f / 60.0f);
        s.Update();
    }
    EXPECT_EQ(s.value, value);
    EXPECT_EQ(s.valueSpeed, speed);
    Time::Reset();
}

TEST(SmoothDampFloat, DiscardsResultsThatAreNotNumbers) {
    SmoothDampFloat s(1.0f, 0.3f);
    s.target = 4.0f;
    s.Update(0.05f);
    const float value = s.value;
    const float speed = s.valueSpeed;
    // Each frame builds on the last, so a stored NaN would never leave the value again.
    s.target = kNaN;
    s.Update(0.05f);
    EXPECT_EQ(s.value, value);
    EXPECT_EQ(s.valueSpeed, speed);
    // Once the target is a number again, smoothing resumes from where it was.
    s.target = 4.0f;
    s.Update(0.05f);
    EXPECT_GT(s.value, value);
}

TEST(SmoothDampVector3, SmoothsEachComponentIndependently) {
    SmoothDampVector3 v(Vector3(0.0f, 5.0f, -1.0f), 0.4f);
    EXPECT_EQ(v.Target(), v.Value());
    EXPECT_EQ(v.Velocity(), Vec3::zero);
    v.target = Vector3(10.0f, 5.0f, -3.0f);
    const float dt = 1.0f / 60.0f;
    // Two scalar runs in parallel as reference. The results are compared exactly, so the vector
    // must apply the same arithmetic to each component.
    float x = 0.0f, z = -1.0f, sx = 0.0f, sz = 0.0f;
    for (int i = 0; i < 20; ++i) {
        v.Update(dt);
        x = SmoothDampStep(x, 10.0f, sx, 0.4f, dt);
        z = SmoothDampStep(z, -3.0f, sz, 0.4f, dt);
    }
    EXPECT_EQ(v.value.x, x);
    EXPECT_EQ(v.value.y, 5.0f);
    EXPECT_EQ(v.value.z, z);
    EXPECT_EQ(v.velocity.x, sx);
    EXPECT_EQ(v.velocity.y, 0.0f);
    EXPECT_EQ(v.velocity.z, sz);
}

TEST(SmoothDampVector3, ANonNumberComponentKeepsItsValueWhileTheOthersMove) {
    SmoothDampVector3 v(Vec3::zero, 0.2f);
    v.target = Vector3(kNaN, 2.0f, 0.0f);
    v.Update(0.05f);
    EXPECT_EQ(v.value.x, 0.0f);
    EXPECT_EQ(v.velocity.x, 0.0f);
    EXPECT_GT(v.value.y, 0.0f);

    const Vector3 before = v.value;
    // The valid y is still on its way to 2, so only the zero frame time holds it in place.
    v.Update(0.0f);
    EXPECT_EQ(v.value, before);
}
