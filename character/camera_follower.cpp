/*
 * Works out where the running camera stands and looks from a few damped values. Follow sets the
 * dampers' targets, advances them by one frame and builds the plain shot from them. Blend changes
 * no state: it mixes such a shot with the heights stored at construction, paced by the time that
 * AdvanceBlend has gathered.
 */
#include "character/camera_follower.h"

#include <algorithm>

CameraFollower::CameraFollower(const Settings& settings, const Vector3& subjectPosition,
                               const CameraShot& start, float cameraX, bool fromHeight)
    : settings_(settings),
      positionStart_(start.position),
      positionStartOffset_(subjectPosition - start.position),
      targetStartOffset_(start.position - start.target),
      offset_(settings.offset, settings.offsetSmoothSeconds),
      x_(cameraX, settings.xSmoothSeconds),
      aimOffset_(settings.aimOffset, settings.offsetSmoothSeconds),
      y_(subjectPosition.y, fromHeight ? settings.ySmoothSecondsFromHeight : settings.ySmoothSeconds) {}

CameraShot CameraFollower::Follow(const Subject& s, bool fromHeight, float dt) {
    const Vector3& p = s.position;
    // The height follows the ground the character last stood on, not its jumps: half way up a
    // super-shoes jump, all the way when it falls below that ground or climbs a staircase.
    if (s.jumpingHigher && !fromHeight) y_.SetTarget((p.y + s.lastGroundedY) * 0.5f);
    // An ordinary jump above lastGroundedY matches no branch, so the old target stays and the
    // camera does not rise with it. The half-way target set just above survives in the same way,
    // but touching the ground or falling below it replaces that target.
    if (!s.inStair || s.controllerGrounded) {
        if (s.jumpingHigher && fromHeight)
            y_.SetTarget(p.y);
        else if (s.controllerGrounded)
            y_.SetTarget(s.lastGroundedY);
        else if (p.y < s.lastGroundedY)
            y_.SetTarget(p.y);
    } else {
        y_.SetTarget(p.y);
    }
    y_.Update(dt);
    offset_.Update(dt);
    aimOffset_.Update(dt);
    x_.Update(dt);
    const Vector3& c = s.curveOffset;
    // Sideways the camera follows from the next frame on.
    x_.SetTarget(p.x * 0.75f);
    const Vector3 base(x_.Value(), y_.Value(), p.z);
    CameraShot shot;
    Vector3& P = shot.position;
    Vector3& T = shot.target;
    P = base + offset_.Value();
    // A camera offset of -10 lowers the position by 10 but the target by only 5, so the view tilts
    // as it dips. On a staircase only the target moves.
    if (!s.inStair) P += c;
    T = base + Vec3::up * aimOffset_.Value() + 0.5f * c;
    if (s.insideShed && !fromHeight) {
        // Under the ceiling, looking the same way.
        const float before = P.y;
        // With a ceiling at 25 and the camera at 30, both camera and target drop by 5, which keeps
        // the angle.
        P.y = std::min(s.shedMaxY, P.y);
        T.y += P.y - before;
    }
    return shot;
}

CameraShot CameraFollower::Blend(const CameraShot& settled, const CameraShot& current,
                                 const Vector3& subjectPosition, float transitionSeconds,
                                 bool withRoll) const {
    const Vector3& p = subjectPosition;
    const Vector3& P = settled.position;
    const Vector3& T = settled.target;
    // A transition of zero seconds counts as finished, which also avoids dividing by zero.
    const float t = transitionSeconds > 0.0f ? Mathf::Clamp01(transitionTime_ / transitionSeconds) : 1.0f;
    CameraShot shot;
    if (!withRoll) {
        // The stored offset is character minus camera: a camera that started 30 above gives -30,
        // so the ease begins at p.y + 30.
        const float s = Mathf::SmoothStep(p.y - positionStartOffset_.y, P.y, t);
        shot.position = Vector3(P.x, s, P.z);
        const float ty = Mathf::Lerp(shot.position.y - targetStartOffset_.y, T.y, t);
        shot.target = Vector3(T.x, ty, T.z);
    } else {
        // With a start height of 100 and offset.y 30, the camera holds 100 while the character is
        // at 80, since 110 is still above it. At 65 the normal height is 95, and the camera takes
        // that.
        const float h =
            current.position.y >= p.y + settings_.offset.y ? p.y + settings_.offset.y : positionStart_.y;
        shot.position = Vector3(P.x, h, P.z);
        const float g = current.target.y >= p.y + settings_.aimOffset
                            ? p.y + settings_.aimOffset
                            : positionStart_.y - targetStartOffset_.y;
        shot.target = Vector3(T.x, g, p.z);
    }
    return shot;
}

void CameraFollower::Land(float subjectY) {
    // A fresh damper also swaps the slower or faster from-height smoothing time for the normal
    // one.
    y_ = SmoothDampFloat(subjectY, settings_.ySmoothSeconds);
}

Curve CameraFollower::OffsetCurve(float length, float holdFrom, float holdTo, float delta,
                                  float leaveDirection) {
    const Vector3 leave = Vec3::up * leaveDirection;
    const Vector3 arrive = -leave * 0.001f;
    Curve curve;
    curve.AddKey(0.0f, Vec3::zero, leave, leave);
    curve.AddKey(holdFrom, Vec3::up * delta);
    if (holdTo != holdFrom) curve.AddKey(holdTo, Vec3::up * delta);
    curve.AddKey(length, Vec3::zero, arrive, arrive);
    return curve;
}
