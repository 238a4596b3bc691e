#pragma once
// platform/ui/ is the engine's UI toolkit (widgets, labels, buttons, lists, tweens), part of the engine
// layer: it may include platform/ only, never the game's screens (ui/).
//
// A rectangle of the UI laid out against its parent's rectangle in reference pixels (540x960 portrait by
// default; see UIRoot). Anchors place it: a point anchor (anchorMin == anchorMax) puts its pivot at that
// point of the parent plus `position`, with `size`; spread anchors stretch it with the parent and `size`
// is added to the stretched size. Scale (about the pivot) and alpha carry down to the children; rotation
// turns only the widget's own drawing. The widget's object being inactive hides it and its children.
#include <array>

#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"
#include "platform/ui/ui_draw_list.h"

class UIWidget : public Component, public SceneLoadable {
  public:
    enum class TweenKind { Alpha, Scale, Position, Rotation, Count };

    Vector2 anchorMin{0.5f}, anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 position{0.0f};  // reference pixels, y down
    Vector2 size{100.0f};    // reference pixels
    float alpha = 1.0f;
    Vector2 scale{1.0f};
    float rotation = 0.0f;  // degrees, clockwise

    ~UIWidget() override;
    void LoadFields(const SceneFields& fields) override;

    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }

    // ---- results of the last layout ----
    [[nodiscard]] const UIRect& screenRect() const { return screenRect_; }
    // The rect a background of this widget fills: a band across the whole safe width or height reaches
    // the screen's edges on the sides where it meets the safe area (so a notch shows the dimming too);
    // anything else, and every control, has its screen rect.
    [[nodiscard]] const UIRect& backdropRect() const { return backdropRect_; }
    [[nodiscard]] float drawAlpha() const { return drawAlpha_; }
    // Reference pixels to screen pixels for this widget (the root's scale times the scales above).
    [[nodiscard]] Vector2 drawScale() const { return drawScale_; }
    // Whether the last layout reached this widget (its object active and not clipped away).
    [[nodiscard]] bool laidOut() const { return laidOutFrame_ == layoutFrame_; }

    // ---- what kinds of widget override ----
    virtual void Draw(UIDrawList& out) const {}
    // Before its children are laid out (tables arrange them here).
    virtual void OnLayout() {}
    // Takes the pointer when it goes down on it.
    [[nodiscard]] virtual bool IsInteractive() const { return false; }
    // Absorbs a pointer without acting on it (a modal panel keeps clicks off what lies below).
    [[nodiscard]] virtual bool BlocksPointer() const { return false; }
    // Children are clipped to this widget's rect (scroll lists).
    [[nodiscard]] virtual bool ClipsChildren() const { return false; }
    virtual void OnPointerDown(Vector2 pixel) {}
    // released over the widget or not (a drag away cancels a click).
    virtual void OnPointerUp(bool inside) {}
    virtual void OnPointerClick() {}
    virtual void OnPointerDrag(Vector2 pixel, Vector2 pixelDelta) {}
    // Whether a drag beyond the threshold should keep the pointer (sliders, scroll lists) instead of
    // cancelling the press.
    [[nodiscard]] virtual bool WantsDrag() const { return false; }

    // The tween of each kind currently running on this widget (0 = none); a new one replaces it.
    std::array<Scheduler::Id, static_cast<size_t>(TweenKind::Count)> tweens{};

  private:
    friend class UIRoot;
    UIRect screenRect_;
    UIRect backdropRect_;
    UIRect layoutRect_;
    float drawAlpha_ = 1.0f;
    Vector2 drawScale_{1.0f};
    uint64_t laidOutFrame_ = 0;
    static inline SessionStatic<uint64_t> layoutFrame_ = 1;
};
