// The running camera's follow on its own, frame by frame with a fixed frame time: where it stands and looks
// for a character on the ground, jumping, on staircases, in tunnels and sheds, and on its way back down
// from a height (the follow in the shipped scene is played in camera_follow_test.cpp).
#include "character/camera_follower.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The characters stand still at this distance along the track in these tests, so the camera
// belongs at z = 500 - 33 = 467 and its look-at point at 500.
constexpr float kZ = 500.0f;

// At kFrame the sideways smoothing of 0.05 s is three frames and the height smoothing of 0.1 s is
// six. The frame counts in the tests rest on that: 60 frames are one second, ten height smoothing
// times. Slower settings here would need longer runs before a shot counts as settled.
CameraFollower::Settings Shipped() {
    CameraFollower::Settings s;
    s.offset = Vector3(0.0f, 33.0f, -33.0f);
    s.offsetSmoothSeconds = 0.5f;
    s.aimOffset = 20.0f;
    s.xSmoothSeconds = 0.05f;
    s.ySmoothSeconds = 0.1f;
    s.ySmoothSecondsFromHeight = 0.1f;
    return s;
}

// The shot of a camera already settled behind a character standing at (x, y, kZ).
CameraShot SettledBehind(float x, float y) {
    // Both points take three quarters of the character's x, so x = 20 puts them at 15 and the view
    // stays parallel to the track.
    return {Vector3(x * 0.75f, y + 33.0f, kZ - 33.0f), Vector3(x * 0.75f, y + 20.0f, kZ)};
}

// The height doubles as the last grounded height. A test that changes position.y afterwards
// therefore lifts the character off the ground it last stood on, and one that wants it in the air
// has to clear controllerGrounded itself.
CameraFollower::Subject OnTheGround(float x = 0.0f, float y = 0.0f) {
    CameraFollower::Subject s;
    s.position = Vector3(x, y, kZ);
    s.lastGroundedY = y;
    s.controllerGrounded = true;
    return s;
}

CameraShot FollowFor(CameraFollower& follower, const CameraFollower::Subject& subject, int frames,
                     bool fromHeight = false) {
    CameraShot shot;
    // The follower keeps its smoothing between calls, so a second run carries on where the first
    // one ended. The shot of the last frame is what comes back.
    for (int i = 0; i < frames; ++i) shot = follower.Follow(subject, fromHeight, kFrame);
    return shot;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraFollower, SitsBehindAndAboveTheCharacterAndLooksAtItsHead) {
    // Starts from a default shot instead of a settled one, so within one second the follow has to
    // find its place by itself, to the exact float.
    CameraFollower follower(Shipped(), Vector3(0.0f, 0.0f, kZ), CameraShot{}, 0.0f, false);
    const CameraShot shot = FollowFor(follower, OnTheGround(), 60);
    EXPECT_EQ(shot.position, Vector3(0.0f, 33.0f, kZ - 33.0f));
    EXPECT_EQ(shot.target, Vector3(0.0f, 20.0f, kZ));
}

TEST(CameraFollower, FollowsTheLaneSidewaysAtThreeQuartersFromTheNextFrameOn) {
    CameraFollower follower(Shipped(), Vector3(0.0f, 0.0f, kZ), SettledBehind(0.0f, 0.0f), 0.0f, false);
    // The character is at x = 20 at once, which sends the camera towards 15, yet this first call
    // still has to return the old 0. The 60 frames after it are twenty sideways smoothing times.
    const CameraShot first = follower.Follow(OnTheGround(20.0f), false, kFrame);
    EXPECT_EQ(first.position.x, 0.0f) << "the sideways follow moved in the frame the character did";
    const CameraShot settled = FollowFor(follower, OnTheGround(20.0f), 60);
    EXPECT_NEAR(settled.position.x, 15.0f, 1e-3f);
    EXPECT_NEAR(settled.target.x, 15.0f, 1e-3f);
}

TEST(CameraFollower, TheHeightFollowsTheGroundNotTheJumps) {
    // The settled height is 33 plus the part of y that counts: nothing in a normal jump or on the
    // steps, half of 30 in a super-shoes jump (48), the full -10 in a fall (23), the full 12 in
    // the air on a staircase (45), and the full 30 of a super-shoes jump on the way back from a
    // height (63).
    struct Case {
        const char* what;
        float y;  // the character's height; the ground it last stood on is at 0
        bool grounded, jumpingHigher, inStair, fromHeight;
        float cameraY;  // once settled
    } cases[] = {
        {"standing", 0, true, false, false, false, 33},
        {"a normal jump", 15, false, false, false, false, 33},
        {"a super-shoes jump: half way up", 30, false, true, false, false, 48},
        {"falling below the last ground", -10, false, false, false, false, 23},
        {"in the air on a staircase", 12, false, false, true, false, 45},
        {"on a staircase's steps", 12, true, false, true, false, 33},
        {"a super-shoes jump on the way back from a height", 30, false, true, false, true, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraFollower follower(Shipped(), Vector3(0.0f, 0.0f, kZ), SettledBehind(0.0f, 0.0f), 0.0f,
                                c.fromHeight);
        CameraFollower::Subject s = OnTheGround();
        // Only the position moves; lastGroundedY stays at 0, and the gap between the two is what
        // the cases are about.
        s.position.y = c.y;
        s.controllerGrounded = c.grounded;
        s.jumpingHigher = c.jumpingHigher;
        s.inStair = c.inStair;
        const CameraShot shot = FollowFor(follower, s, 120, c.fromHeight);
        EXPECT_NEAR(shot.position.y, c.cameraY, 1e-3f);
        EXPECT_NEAR(shot.target.y, c.cameraY - 13.0f, 1e-3f) << "the look-at point moves with it";
    }
}

TEST(CameraFollower, TunnelsMoveTheCameraAndHalfTheLookAtPointStaircasesOnlyTheLookAtPoint) {
    for (const bool inStair : {false, true}) {
        SCOPED_TRACE(inStair ? "staircase" : "tunnel");
        CameraFollower follower(Shipped(), Vector3(0.0f, 0.0f, kZ), SettledBehind(0.0f, 0.0f), 0.0f, false);
        CameraFollower::Subject s = OnTheGround();
        s.inStair = inStair;
        // In a tunnel the camera takes the whole offset, 33 - 20 = 13, and the look-at point half
        // of it, 20 - 10 = 10. On a staircase the look-at point drops by the same half while the
        // camera stays at 33.
        s.curveOffset = Vector3(0.0f, -20.0f, 0.0f);
        const CameraShot shot = FollowFor(follower, s, 60);
        EXPECT_NEAR(shot.position.y, inStair ? 33.0f : 13.0f, 1e-4f);
        EXPECT_NEAR(shot.target.y, 10.0f, 1e-4f);
    }
}

TEST(CameraFollower, InsideAShedTheCameraStaysUnderTheCeilingLookingTheSameWay) {
    CameraFollower open(Shipped(), Vector3(0.0f, 0.0f, kZ), SettledBehind(0.0f, 0.0f), 0.0f, false);
    CameraFollower shed(Shipped(), Vector3(0.0f, 0.0f, kZ), SettledBehind(0.0f, 0.0f), 0.0f, false);
    CameraFollower::Subject s = OnTheGround();
    const CameraShot outside = FollowFor(open, s, 60);
    s.insideShed = true;
    // The ceiling is 6 below the 33 the camera would have in the open. The look-at point has to
    // come down by the same 6, from 20 to 14, or the view would tilt.
    s.shedMaxY = 27.0f;  // a shed volume topping out at 30
    const CameraShot inside = FollowFor(shed, s, 60);
    EXPECT_EQ(inside.position.y, 27.0f);
    ExpectNear(inside.target - inside.position, outside.target - outside.position, 1e-4f);
    // On the way back from a height the ceiling does not hold the camera.
    CameraFollower fromHeight(Shipped(), Vector3(0.0f, 0.0f, kZ), SettledBehind(0.0f, 0.0f), 0.0f, true);
    EXPECT_NEAR(FollowFor(fromHeight, s, 60, true).position.y, 33.0f, 1e-3f);
}

// Coming back from a flight at height 100: the camera was settled behind the character up there.
TEST(CameraFollower, FromAFlightTheCameraEasesDownFromTheHeightItHadOverTheCharacter) {
    const float transition = 1.0f;
    CameraFollower follower(Shipped(), Vector3(0.0f, 100.0f, kZ), SettledBehind(0.0f, 100.0f), 0.0f, true);
    CameraFollower::Subject s = OnTheGround(0.0f, 60.0f);  // falling through 60, last grounded at 60
    s.controllerGrounded = false;
    const CameraShot settled = follower.Follow(s, true, kFrame);
    const CameraShot current = SettledBehind(0.0f, 100.0f);

    // The camera was 33 above the character at height 100, and that lead is what the blend keeps:
    // with the character now at 60 it starts at 93, not at the 133 of the current shot. Sideways
    // and along the track it takes the settled shot from the start.
    const CameraShot start = follower.Blend(settled, current, s.position, transition, false);
    EXPECT_EQ(start.position.y, 60.0f + 33.0f) << "starts as high over the character as it was";
    EXPECT_EQ(start.target.y, 60.0f + 20.0f);
    EXPECT_EQ(start.position.x, settled.position.x);
    EXPECT_EQ(start.position.z, settled.position.z);

    follower.AdvanceBlend(transition * 0.5f);
    const CameraShot half = follower.Blend(settled, current, s.position, transition, false);
    EXPECT_NEAR(half.position.y, (start.position.y + settled.position.y) * 0.5f, 1e-4f);

    // This brings the blend to 1.5 s of a 1 s transition, so going past the end must stop exactly
    // on the settled shot and not run beyond it.
    follower.AdvanceBlend(transition);
    const CameraShot end = follower.Blend(settled, current, s.position, transition, false);
    EXPECT_EQ(end.position, settled.position);
    EXPECT_EQ(end.target, settled.target);

    // A way back shortened to nothing is the plain follow at once.
    CameraFollower cut(Shipped(), Vector3(0.0f, 100.0f, kZ), SettledBehind(0.0f, 100.0f), 0.0f, true);
    const CameraShot plain = cut.Follow(s, true, kFrame);
    EXPECT_EQ(cut.Blend(plain, current, s.position, -0.1f, false).position, plain.position);
}

TEST(CameraFollower, AfterAPowerJumpWithARollTheCameraHoldsItsHeightUntilTheCharacterComesIntoView) {
    const CameraShot start = SettledBehind(0.0f, 140.0f);  // at 173, looking at 160
    CameraFollower follower(Shipped(), Vector3(0.0f, 140.0f, kZ), start, 0.0f, true);
    CameraFollower::Subject s = OnTheGround(0.0f, 150.0f);
    s.controllerGrounded = false;
    const CameraShot settled = follower.Follow(s, true, kFrame);
    // Still above the camera's offset: it holds where it started.
    const CameraShot held = follower.Blend(settled, start, s.position, 1.0f, true);
    EXPECT_EQ(held.position.y, start.position.y);
    EXPECT_EQ(held.target.y, start.target.y);
    EXPECT_EQ(held.target.z, s.position.z);
    // Fallen to where the camera is a full offset above it: it follows.
    s.position.y = 100.0f;
    // Now 100 + 33 = 133 lies below the starting 173, so the hold ends and the camera stands its
    // usual 33 above the character, without any blend time having passed.
    const CameraShot follows = follower.Blend(settled, start, s.position, 1.0f, true);
    EXPECT_EQ(follows.position.y, 133.0f);
    EXPECT_EQ(follows.target.y, 120.0f);
}

TEST(CameraFollower, LandingRestartsTheHeightFromTheCharacter) {
    CameraFollower landed(Shipped(), Vector3(0.0f, 100.0f, kZ), SettledBehind(0.0f, 100.0f), 0.0f, true);
    CameraFollower lagging(Shipped(), Vector3(0.0f, 100.0f, kZ), SettledBehind(0.0f, 100.0f), 0.0f, true);
    landed.Land(0.0f);
    // Without Land the height would still be easing down from 100, as the second follower shows:
    // one frame is a sixth of the height smoothing time. Land drops that remainder, so the first
    // frame is already exact.
    EXPECT_EQ(landed.Follow(OnTheGround(), false, kFrame).position.y, 33.0f);
    EXPECT_GT(lagging.Follow(OnTheGround(), false, kFrame).position.y, 40.0f);
}

TEST(CameraFollower, TunnelAndStaircaseOffsetsLeaveTheLineHoldAndComeBack) {
    struct Case {
        const char* what;
        float length, holdFrom, holdTo, delta, leaveDirection;
        // Four keys are the two ends on the line and the two ends of the hold. When holdFrom
        // equals holdTo, as with 66 and 132 - 66, the two hold keys fall together and three
        // remain.
        int keys;
    } cases[] = {
        {"a tunnel", 200, 100, 100, -20, -1, 3},
        {"a staircase up", 300, 66, 234, -20, -1, 4},
        {"a staircase down", 300, 66, 234, 20, 1, 4},
        {"a staircase as long as its two ramps", 132, 66, 66, -20, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Curve curve =
            CameraFollower::OffsetCurve(c.length, c.holdFrom, c.holdTo, c.delta, c.leaveDirection);
        EXPECT_EQ(curve.curveY.length(), c.keys);
        EXPECT_EQ(curve.min, 0.0f);
        EXPECT_EQ(curve.max, c.length);
        EXPECT_EQ(curve.Evaluate(0.0f), Vec3::zero);
        EXPECT_EQ(curve.Evaluate(c.length), Vec3::zero);
        EXPECT_EQ(curve.Evaluate(c.holdFrom), Vector3(0.0f, c.delta, 0.0f));
        EXPECT_NEAR(curve.Evaluate((c.holdFrom + c.holdTo) * 0.5f).y, c.delta, 1e-4f) << "the hold sags";
        EXPECT_EQ(curve.Evaluate(c.holdTo), Vector3(0.0f, c.delta, 0.0f));
        // It leaves the line the way it is heading, and never overshoots on the way back.
        EXPECT_GT(curve.Evaluate(1.0f).y * c.leaveDirection, 0.0f);
        for (float d = c.holdTo; d <= c.length; d += 1.0f) {
            const float y = curve.Evaluate(d).y;
            // Multiplying by delta makes one check serve both signs: the product is positive while
            // the offset is on its own side of the line and turns negative once the way back
            // crosses it.
            EXPECT_GE(y * c.delta, -1e-3f) << "past the line at " << d;
        }
        EXPECT_EQ(curve.Evaluate(c.length * 0.5f).x, 0.0f);
        EXPECT_EQ(curve.Evaluate(c.length * 0.5f).z, 0.0f);
    }
}

}  // namespace
