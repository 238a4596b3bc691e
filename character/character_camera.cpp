/*
 * Turns a position and look-at point set from outside into the camera's transform once a frame,
 * late, with shake and hit offsets laid on top. The requests only store values or start short
 * tweens, and LateUpdate then picks those values up. The offsets go to the transform and not into
 * position, so a jolt leaves no drift behind. Pulse and window shape act on fieldOfView, while the
 * widening with pace has its own viewWidening, so neither has to undo the other.
 */
#include "character/character_camera.h"

#include <algorithm>
#include <cmath>

#include "core/my_tween.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "profile/accessibility_options.h"

void CharacterCamera::Awake() {
    SceneSingleton<CharacterCamera>::Set(this);
    scheduler().Reserve(16);
    _camera = GetComponent<Camera>();
    if (!_camera) Log::Error("CharacterCamera: '" + gameObject().name + "' has no Camera");
    lastZ = transform().position().z;
    position = transform().position();
    target = position + transform().forward();
}

void CharacterCamera::LateUpdate() {
    FollowAspect();
    const float dt = Time::deltaTime();
    ApplyPictureEffects(dt);
    const Vector3 offset = (AccessibilityOptions::reducedMotion() ? Vec3::zero : shake) + hitOffset_;
    transform().SetPosition(position + offset);
    transform().LookAt(target + offset);
    // Measured on the plain position, so shake and hits do not show up as speed. A frame without
    // time gives 0 instead of a division by zero.
    speed = dt > 0.0f ? (position.z - lastZ) / dt : 0.0f;
    if (!std::isfinite(speed)) speed = 0.0f;
    lastZ = position.z;
}

void CharacterCamera::FollowAspect() {
    if (!_camera) return;  // logged at Awake
    // A window reshaped during a run keeps its framing (see Camera::framingAspect).
    const float aspect = _camera->framingAspect();
    // The first call only records the aspect. Later, a change from 1.5 to 2.0 turns a field of
    // view of 60 into 45.
    if (lastAspect_ > 0.0f && aspect != lastAspect_) _camera->fieldOfView *= lastAspect_ / aspect;
    lastAspect_ = aspect;
}

void CharacterCamera::Shake() {
    diff = Vec3::zero;
    // A new shake takes over from one still running (the newer one would write over it every frame).
    if (shakeRoutine_) StopCoroutine(shakeRoutine_);
    shakeRoutine_ = StartCoroutine(ShakeRoutine());
}

Routine CharacterCamera::ShakeRoutine() {
    co_await myTween::To(0.3f, [this](float t) {
        // Summing random steps makes the shake wander instead of flicker, while the factor 1 - t
        // fades it out.
        diff += Random::InsideUnitSphere();
        shake = diff * (1.0f - t) * 100.0f * Time::deltaTime();
    });
}

void CharacterCamera::Shake(float intensity) {
    shake = Random::InsideUnitSphere() * intensity * Time::deltaTime();
}

void CharacterCamera::Hit(float strength) {
    hitAge_ = 0.0f;
    hitStrength_ = strength;
}

void CharacterCamera::SetSpeedFeel(float share) {
    speedShare_ = std::isfinite(share) ? Mathf::Clamp01(share) : 0.0f;
}

void CharacterCamera::OnDisable() {
    hitAge_ = kHitSeconds;
    hitOffset_ = Vec3::zero;
    speedShare_ = 0.0f;
    widening_ = 0.0f;
    if (_camera) _camera->viewWidening = 0.0f;
}

void CharacterCamera::ApplyPictureEffects(float dt) {
    const bool still = AccessibilityOptions::reducedMotion();
    hitAge_ = std::min(hitAge_ + dt, kHitSeconds);
    hitOffset_ = Vec3::zero;
    if (!still && hitAge_ < kHitSeconds) {
        // A damped wobble, the same every time: strong at once, gone by the end.
        const float fade = 1.0f - hitAge_ / kHitSeconds;
        // Squaring makes the hit die quickly: halfway through, fade is 0.5 and a quarter of the
        // strength is left.
        const float k = hitStrength_ * fade * fade;
        hitOffset_ = Vector3(std::sin(hitAge_ * 57.0f) * k, std::cos(hitAge_ * 41.0f) * 0.7f * k, 0.0f);
    }
    // Eased towards the run's pace over about a second; a pause (no frame time) holds it.
    const float goal = still ? 0.0f : kSpeedWideningDegrees * speedShare_ * speedShare_;
    // The cap of 1 stops a frame longer than half a second from overshooting the goal. A share of
    // 0.5 aims at 1.5 of the 6 degrees.
    widening_ += (goal - widening_) * std::min(1.0f, dt * 2.0f);
    if (still) widening_ = 0.0f;
    if (_camera) _camera->viewWidening = widening_;
}

void CharacterCamera::FOVGip(float time, float multiplier) {
    // With reduced motion the view keeps its width.
    if (fovGipping || !_camera || AccessibilityOptions::reducedMotion()) return;
    // Set before the routine starts, since a second pulse would take the already changed view as
    // its resting width.
    fovGipping = true;
    StartCoroutine(FovGipRoutine(time, multiplier));
}

Routine CharacterCamera::FovGipRoutine(float time, float multiplier) {
    const float start = _camera->fieldOfView;
    co_await myTween::To(time, [this, start, multiplier](float t) {
        if (t < 0.5f)
            _camera->fieldOfView = Mathf::Lerp(start, start * multiplier, 2.0f * t);
        else
            _camera->fieldOfView = Mathf::Lerp(start * multiplier, start, 2.0f * t - 1.0f);
        if (t >= 1.0f) fovGipping = false;
    });
}
