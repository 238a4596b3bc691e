/*
 * Checks a keyed curve: how it interpolates between neighbouring keys, what it returns outside
 * them, how it orders its keys and how it is read from JSON. Keys are added in code or parsed from
 * arrays, and the results are compared with values worked out by hand.
 */
#include "platform/animation_curve.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "tests/support/expect_log.h"

TEST(AnimationCurve, TwoFlatKeysGiveSmoothstep) {
    AnimationCurve curve;
    // Keys given only a time and a value have tangents of 0, which reduces the cubic to 3t² - 2t³;
    // t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(1.0f, 1.0f);
    for (float t : {0.0f, 0.1f, 0.25f, 0.3f, 0.5f, 0.75f, 0.9f, 1.0f})
        EXPECT_EQ(curve.Evaluate(t), 3.0f * t * t - 2.0f * t * t * t) << "t = " << t;
}

TEST(AnimationCurve, TangentsAreSlopesPerSecondScaledBySegmentLength) {
    // Slope 1 at both ends of a segment that rises by its own length is a straight line.
    struct Case {
        float span;
        float t;
    };
    // With span 4 at t = 3 the key values contribute 3.375 and the tangents -0.09375 * 4, together
    // 3. Without the scaling by span the result would be 3.28125.
    for (const Case c : {Case{1.0f, 0.25f}, Case{2.0f, 0.5f}, Case{2.0f, 1.5f}, Case{4.0f, 3.0f}}) {
        AnimationCurve curve;
        curve.AddKey(Keyframe{0.0f, 0.0f, 0.0f, 1.0f});
        curve.AddKey(Keyframe{c.span, c.span, 1.0f, 0.0f});
        EXPECT_NEAR(curve.Evaluate(c.t), c.t, 1e-5f) << "span " << c.span << " at " << c.t;
    }
    // The left key's out-tangent shapes the start, the right key's in-tangent the end.
    AnimationCurve rising;
    // The slopes of -50 and 50 face away from the segment, so mixing up in- and out-tangents would
    // show at once.
    rising.AddKey(Keyframe{0.0f, 0.0f, -50.0f, 2.0f});
    rising.AddKey(Keyframe{1.0f, 0.0f, -3.0f, 50.0f});
    const float h = 1e-3f;
    EXPECT_NEAR(rising.Evaluate(h) / h, 2.0f, 1e-2f);
    EXPECT_NEAR((rising.Evaluate(1.0f) - rising.Evaluate(1.0f - h)) / h, -3.0f, 1e-2f);
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeyedRange) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(3.0f), 0.0f);

    AnimationCurve single;
    single.AddKey(2.0f, 7.0f);
    EXPECT_EQ(single.Evaluate(-5.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 7.0f);

    AnimationCurve steep;
    // Following the slope of 100 past the last key would give 4796 at t = 50; the curve must stay
    // at -4 instead.
    steep.AddKey(Keyframe{1.0f, 3.0f, 100.0f, 100.0f});
    steep.AddKey(Keyframe{2.0f, -4.0f, 100.0f, 100.0f});
    EXPECT_EQ(steep.Evaluate(0.0f), 3.0f);
    EXPECT_EQ(steep.Evaluate(50.0f), -4.0f);
}

TEST(AnimationCurve, KeysStaySortedAndAKeyAtTheSameTimeReplacesIt) {
    AnimationCurve curve;
    curve.AddKey(3.0f, -2.0f);
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(1.0f, 5.0f);
    curve.AddKey(1.0f, 10.0f);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_EQ(curve.keys()[2].time, 3.0f);
    // Each segment is evaluated between its own neighbours.
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    // Halfway between two flat keys the curve is at their mean: (0 + 10) / 2 = 5 here and (10 - 2)
    // / 2 = 4 below.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 4.0f);
}

TEST(AnimationCurve, ReadsTheSceneFormAndSkipsMalformedKeys) {
    LogCapture log;
    ExpectLogError malformedKey("jump: a curve key should be");
    ExpectLogError notACurve("Character.bad: a curve should be");
    // Three entries are malformed: [2] has no value, "x" is no array and [3, "y"] has a value that
    // is no number. Each costs one error, and the keys at 0, 1 and 4 remain.
    const auto json = SceneFields::Json::parse(R"([[0, 0], [1, 2, 0.5, -0.5], [2], "x", [3, "y"], [4, 1]])");
    const AnimationCurve curve = AnimationCurve::FromJson(json, "jump");
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 2.0f);
    EXPECT_EQ(curve.keys()[1].inTangent, 0.5f);
    EXPECT_EQ(curve.keys()[1].outTangent, -0.5f);
    EXPECT_EQ(curve.keys()[2].time, 4.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("jump"));

    const auto fields = SceneFields::Json::parse(R"({"superShoesJumpCurve": [[0, 0], [1, 1]], "bad": 4})");
    const SceneFields f(fields, "Character");
    AnimationCurve read;
    // This key shows that a successful Read replaces the old keys, since merging would leave
    // three. The failed reads below must then leave those two alone.
    read.AddKey(9.0f, 9.0f);
    EXPECT_TRUE(AnimationCurve::Read(f, "superShoesJumpCurve", read));
    EXPECT_EQ(read.length(), 2);
    EXPECT_FALSE(AnimationCurve::Read(f, "bad", read));
    EXPECT_FALSE(AnimationCurve::Read(f, "absent", read));
    EXPECT_EQ(read.length(), 2);
}
