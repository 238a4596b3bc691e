#pragma once
// Where the camera stands and looks while the character runs: its height is smoothed so that it does not
// bob with every jump, it follows the lane sideways at three quarters of the character's offset, dips
// along the tunnel and staircase offset, stays under a shed's ceiling, and eases back from the height of
// a flight or a spring jump. The running state owns one for each run it starts and hands the shots to the
// character camera.
#include "character/curve.h"
#include "character/smooth_damp.h"
#include "platform/math.h"

// A camera placement: where it is and the point it looks at.
struct CameraShot {
    Vector3 position{0.0f};
    Vector3 target{0.0f};
};

class CameraFollower {
  public:
    struct Settings {
        Vector3 offset{0.0f};  // from the character to the camera
        float offsetSmoothSeconds = 0.0f;
        float aimOffset = 0.0f;  // how far above the character's feet the camera looks
        float xSmoothSeconds = 0.0f;
        float ySmoothSeconds = 0.0f;
        float ySmoothSecondsFromHeight = 0.0f;  // while easing back from a flight or a spring jump
    };

    // What the follow needs of the character in a frame.
    struct Subject {
        Vector3 position{0.0f};
        float lastGroundedY = 0.0f;
        bool controllerGrounded = false;
        bool jumpingHigher = false;  // a super-shoes jump
        bool inStair = false;
        bool insideShed = false;
        float shedMaxY = 0.0f;
        Vector3 curveOffset{0.0f};  // the tunnel or staircase offset at the character's distance
    };

    // Starts from where the camera is (start, and cameraX, the camera object's own x) with the character
    // at subjectPosition; fromHeight when the run comes back from a flight or a spring jump.
    CameraFollower(const Settings& settings, const Vector3& subjectPosition, const CameraShot& start,
                   float cameraX, bool fromHeight);

    // One frame of dt seconds: advances the smoothing and returns the shot of the plain follow.
    [[nodiscard]] CameraShot Follow(const Subject& subject, bool fromHeight, float dt);

    // While coming back from a height: the shot eased from where the camera started towards the plain
    // follow (settled) over transitionSeconds, with current the camera's shot now. Without a roll the
    // camera starts at the height it had relative to the character and eases down; with one it holds its
    // height until the falling character brings it into the normal offset.
    [[nodiscard]] CameraShot Blend(const CameraShot& settled, const CameraShot& current,
                                   const Vector3& subjectPosition, float transitionSeconds,
                                   bool withRoll) const;
    // Time spent easing back.
    void AdvanceBlend(float dt) { transitionTime_ += dt; }

    // Back on the ground after a height: the height smoothing starts again from the character's height.
    void Land(float subjectY);

    // The camera's offset along a tunnel or a staircase, over its length in units of the character's
    // distance: it leaves the track's line downwards (leaveDirection -1) or upwards (+1), holds delta
    // units up from holdFrom to holdTo (a single key where they meet) and is back on the line at length,
    // arriving with barely a slope.
    [[nodiscard]] static Curve OffsetCurve(float length, float holdFrom, float holdTo, float delta,
                                           float leaveDirection);

  private:
    Settings settings_;
    Vector3 positionStart_;
    Vector3 positionStartOffset_;  // the character's position relative to the camera at the start
    Vector3 targetStartOffset_;    // the camera's position relative to its target at the start
    SmoothDampVector3 offset_;
    SmoothDampFloat x_;
    SmoothDampFloat aimOffset_;
    SmoothDampFloat y_;
    float transitionTime_ = 0.0f;
};
