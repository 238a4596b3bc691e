#pragma once
// A perspective camera looking along its object's forward (+z) axis. The aspect ratio is the screen's.
#include "platform/scene.h"
#include "platform/scene_loader.h"

class Camera : public Component, public SceneLoadable {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1500.0f;
    // Degrees added to the field of view in the picture only (the feel of speed). Whatever reads the
    // field of view to reason about the screen, such as the swipe recognition, keeps the game's own.
    float viewWidening = 0.0f;

    void LoadFields(const SceneFields& f) override {
        f.Read("fieldOfView", fieldOfView);
        f.Read("nearClipPlane", nearClipPlane);
        f.Read("farClipPlane", farClipPlane);
    }

    // The game is framed for a portrait phone: views that scale their field of view with the screen's
    // shape use this, the screen's aspect but never wider than the portrait reference, so that a tablet or
    // a desktop window keeps the phone's vertical view and shows more at the sides instead of zooming in.
    static constexpr float kWidestFramingAspect = 540.0f / 960.0f;

    [[nodiscard]] float aspect() const;
    [[nodiscard]] float framingAspect() const;
    [[nodiscard]] Matrix4 ViewMatrix() const;
    [[nodiscard]] Matrix4 ProjectionMatrix() const;
    // Screen pixels (origin bottom left) at depth z world units in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    [[nodiscard]] Vector2 WorldToScreenPoint(const Vector3& world) const;

    // The first camera of the current scene whose object is tagged "MainCamera" (else any camera).
    static Camera* main();
};
