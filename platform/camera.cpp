/*
 * Converts between world space and screen pixels and finds the scene's camera. WorldToScreenPoint
 * goes through both matrices, rebuilt on each call from the current transform and screen size;
 * ScreenToWorldPoint works from the transform's axes instead.
 */
#include "platform/camera.h"

#include <algorithm>

#include "platform/input.h"

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::framingAspect() const {
    return std::min(aspect(), kWidestFramingAspect);
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Quaternion r = t.rotation();
    // Scale is left out, so a scaled object does not distort the view.
    const Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(r);
    return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float degrees = std::clamp(fieldOfView + viewWidening, 1.0f, 170.0f);
    return glm::perspectiveLH_NO(degrees * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float ndcX = 2.0f * screen.x / static_cast<float>(Screen::width()) - 1.0f;
    const float ndcY = 2.0f * screen.y / static_cast<float>(Screen::height()) - 1.0f;
    // Half the view's height at that depth, without viewWidening: at 90 degrees and depth 10 it is
    // 10.
    const float halfH = screen.z * std::tan(0.5f * fieldOfView * Mathf::Deg2Rad);
    const float halfW = halfH * aspect();
    const Transform& t = transform();
    return t.position() + t.right() * (ndcX * halfW) + t.up() * (ndcY * halfH) + t.forward() * screen.z;
}

Vector2 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.0f);
    // For this projection w is the depth ahead of the camera; at zero or behind, the division
    // would fail or mirror the point, so (-1, -1) is returned.
    if (clip.w <= 0.0f) return Vector2(-1.0f);
    return Vector2((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
                   (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(Screen::height()));
}

Camera* Camera::main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    Camera* any = nullptr;
    for (const auto& o : scene->objects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* c = o->GetComponent<Camera>()) {
            if (o->CompareTag("MainCamera")) return c;
            // Remembers the first untagged camera, while a tagged one later still wins.
            if (!any) any = c;
        }
    }
    return any;
}
