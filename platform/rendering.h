#pragma once
// The scene's drawable parts: shape renderers, the environment (light, fog, sky gradient) and on-screen
// labels, and the collection of them into a RenderList.
#include <string>
#include <vector>

#include "platform/render_list.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"

// Draws its object's transform as a coloured unit shape.
class MeshRenderer : public Component, public SceneLoadable {
  public:
    MeshShape shape = MeshShape::Box;
    Vector4 color{1.0f};
    Vector3 offset{0.0f};  // centre in the object's local space
    Vector3 size{1.0f};    // in the object's local space
    bool unlit = false;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    ~MeshRenderer() override;
    static const std::vector<MeshRenderer*>& All();
};

// Global environment values; the intro sets the sky gradient and fog "at full strength" (factor 1), the
// staircases fade them.
struct RenderSettings {
    static inline SessionStatic<Vector3> fogColor{0.74f, 0.84f, 0.95f};
    static inline SessionStatic<float> fogStart = 250.0f;
    static inline SessionStatic<float> fogEnd = 900.0f;
    static inline SessionStatic<Vector3> skyTop{0.25f, 0.52f, 0.92f};
    static inline SessionStatic<Vector3> skyHorizon{0.80f, 0.90f, 1.0f};
    static inline SessionStatic<Vector3> lightDirection{-0.35f, -1.0f, 0.45f};
    static inline SessionStatic<Vector3> lightColor{1.0f, 0.97f, 0.9f};
    static inline SessionStatic<Vector3> ambientColor{0.42f, 0.45f, 0.5f};
    // Multiplies the sky gradient and fog colours (1 = full strength).
    static inline SessionStatic<float> skyStrength = 1.0f;
    // A screen that stands figures close in front of the camera (the character screen) sinks the world
    // behind them into a near fog of this colour: 0 off, 1 the world fogged from kBackdropFogStart on.
    static inline SessionStatic<float> backdrop = 0.0f;
    static inline SessionStatic<Vector3> backdropColor{0.05f, 0.08f, 0.18f};
    static constexpr float kBackdropFogStart = 12.0f;
    static constexpr float kBackdropFogEnd = 70.0f;
};

// A text on screen, placed in a 540-wide reference frame anchored to the screen (anchor 0..1 of the
// width and height, y down) and scaled with the window's height.
class Label : public Component, public SceneLoadable {
  public:
    std::string text;
    Vector2 anchor{0.5f, 0.5f};
    Vector2 pixelOffset{0.0f};  // reference pixels
    float size = 32.0f;         // reference pixels at a 960-pixel-high screen
    Vector4 color{1.0f};
    TextAlign align = TextAlign::Center;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    ~Label() override;
    static const std::vector<Label*>& All();
};

class Camera;

// Fills the render list from the scene's renderers and labels, seen through camera.
void CollectRenderList(const Camera& camera, RenderList& list);
