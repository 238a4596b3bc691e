#pragma once
// The top of a UI tree: lays its widgets out against a reference resolution scaled to fit the window
// (the whole reference frame stays visible; the extra width or height of other window shapes goes to the
// anchors), orders them for drawing by panel depth and tree order, answers hit tests, and feeds its
// UI camera with the frame's touches. Layout and input run the same without a renderer (headless).
#include <vector>

#include "platform/session_state.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_widget.h"

struct RenderList;

class UIRoot : public UIWidget {
  public:
    Vector2 referenceResolution{540.0f, 960.0f};
    UICamera camera;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;
    ~UIRoot() override;

    // Screen pixels per reference pixel for the current window.
    [[nodiscard]] float pixelScale() const;
    // The reference-pixel size of the whole window (at least the reference resolution on one axis).
    [[nodiscard]] Vector2 layoutSize() const;
    // The part of the window the screen's insets leave (Screen::safeAreaInsets), in reference pixels; the
    // tree is anchored to it, and the reference resolution fits inside it.
    [[nodiscard]] UIRect safeRect() const;
    // The same in screen pixels, as of the last layout.
    [[nodiscard]] const UIRect& safeScreenRect() const { return safeScreenRect_; }

    // Lays out the tree as it stands now.
    void Layout();
    // The widget drawn topmost under a point in screen pixels (y down) that takes or blocks pointers.
    [[nodiscard]] UIWidget* HitTest(Vector2 pixel) const;
    // Appends the tree's drawing to list, after what is in it already.
    void Collect(RenderList& list);

    // The player's text size, 1 as designed: every label's text grows or shrinks by it, within its own
    // rect (a label never draws taller than its rect allows, so layouts keep their places).
    static inline SessionStatic<float> textScale = 1.0f;

    [[nodiscard]] static const std::vector<UIRoot*>& All();
    // Lays out and draws every active root into list (the renderer's UI pass).
    static void CollectAll(RenderList& list);

  private:
    struct Entry {
        UIWidget* widget;
        int depth;
        uint32_t sequence;
        UIRect clip;   // the screen window the widget is seen through
        bool clipped;  // inside a clipping ancestor (a scroll list)
    };
    void Visit(Transform& t, const UIRect& parentLayout, Vector2 s, Vector2 offset, float alpha, int depth,
               const UIRect& clip);
    // The rect a background at screen fills: out to the screen's edges where it meets the safe area.
    [[nodiscard]] UIRect Bleed(const UIRect& screen) const;
    std::vector<Entry> entries_;  // drawing order after Layout
    UIRect safeScreenRect_;
    uint32_t sequence_ = 0;
};
