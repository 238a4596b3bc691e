#pragma once
// A perspective camera looking along its object's forward (+z) axis. The aspect ratio is the screen's.
#include "platform/scene.h"
#include "platform/scene_loader.h"

class Camera : public Component, public SceneLoadable {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1500.0f;

    void LoadFields(const SceneFields& f) override {
        f.Read("fieldOfView", fieldOfView);
        f.Read("nearClipPlane", nearClipPlane);
        f.Read("farClipPlane", farClipPlane);
    }

    [[nodiscard]] float aspect() const;
    [[nodiscard]] Matrix4 ViewMatrix() const;
    [[nodiscard]] Matrix4 ProjectionMatrix() const;
    // Screen pixels (origin bottom left) at depth z world units in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    [[nodiscard]] Vector2 WorldToScreenPoint(const Vector3& world) const;

    // The first camera of the current scene whose object is tagged "MainCamera" (else any camera).
    static Camera* main();
};
