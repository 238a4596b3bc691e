/*
 * Checks a curve of Vector3 values over keyed times: the range its keys span, the interpolation
 * between them on each axis, and the end values held outside the range. Each test builds its own
 * curve, so they share no state.
 */
#include "character/curve.h"

#include <gtest/gtest.h>

TEST(Curve, EmptyCurveEvaluatesToZeroWithAnEmptyRange) {
    const Curve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), Vec3::zero);
    // With no keys the range is inverted, so the first key, at any finite time, lowers min and
    // raises max to itself.
    EXPECT_GT(curve.min, curve.max);
    EXPECT_EQ(curve.min, Mathf::Infinity);
    EXPECT_EQ(curve.max, -Mathf::Infinity);
}

TEST(Curve, KeysWidenTheRangeInAnyOrder) {
    Curve curve;
    curve.AddKey(5.0f, Vec3::up);
    EXPECT_EQ(curve.min, 5.0f);
    EXPECT_EQ(curve.max, 5.0f);
    curve.AddKey(1.0f, Vec3::zero, Vec3::up, Vec3::up);
    curve.AddKey(9.0f, Vec3::zero);
    EXPECT_EQ(curve.min, 1.0f);
    EXPECT_EQ(curve.max, 9.0f);
}

TEST(Curve, EachAxisFollowsItsOwnKeysAndTangents) {
    Curve flat;
    flat.AddKey(0.0f, Vec3::zero);
    flat.AddKey(2.0f, Vector3(2.0f, 4.0f, -8.0f));
    const float s = 0.25f;  // t = 0.5 of the two-second segment
    // With zero tangents at both ends the segment follows 3s² - 2s³. At s = 0.25 this is 0.1875 -
    // 0.03125 = 0.15625, so x reads 2 * 0.15625 = 0.3125.
    const float smooth = 3.0f * s * s - 2.0f * s * s * s;
    const Vector3 v = flat.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(v.x, 2.0f * smooth);
    EXPECT_FLOAT_EQ(v.y, 4.0f * smooth);
    EXPECT_FLOAT_EQ(v.z, -8.0f * smooth);

    // x gets slope 1 at both ends (a straight line); y and z stay flat.
    Curve mixed;
    mixed.AddKey(0.0f, Vec3::zero, Vec3::zero, Vector3(1.0f, 0.0f, 0.0f));
    mixed.AddKey(1.0f, Vec3::one, Vector3(1.0f, 0.0f, 0.0f), Vec3::zero);
    const Vector3 m = mixed.Evaluate(0.25f);
    EXPECT_NEAR(m.x, 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(m.y, 0.15625f);
    EXPECT_FLOAT_EQ(m.z, 0.15625f);
}

TEST(Curve, HoldsTheEndKeysOutsideTheRange) {
    // The tunnel dip: down from zero, back to zero at the far end.
    const float length = 100.0f;
    Curve dip;
    dip.AddKey(0.0f, Vec3::zero, -Vec3::up, -Vec3::up);
    dip.AddKey(length * 0.5f, Vec3::up * -20.0f);
    dip.AddKey(length, Vec3::zero, Vec3::up * 0.001f, Vec3::up * 0.001f);
    EXPECT_EQ(dip.Evaluate(-10.0f), Vec3::zero);
    EXPECT_EQ(dip.Evaluate(length + 10.0f), Vec3::zero);
    EXPECT_FLOAT_EQ(dip.Evaluate(length * 0.5f).y, -20.0f);
    // The first key leaves with slope -1, so the curve must already be below zero one unit in.
    EXPECT_LT(dip.Evaluate(1.0f).y, 0.0f);
}
