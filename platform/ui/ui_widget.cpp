/*
 * Reads the placement fields shared by all widgets, and has the camera forget a widget that is
 * destroyed.
 */
#include "platform/ui/ui_widget.h"

#include "platform/ui/ui_camera.h"

UIWidget::~UIWidget() {
    UICamera::Forget(this);
}

void UIWidget::LoadFields(const SceneFields& f) {
    Vector2 anchor;
    // Read first, so that an explicit anchorMin or anchorMax overrides it.
    if (f.Has("anchor") && f.Read("anchor", anchor)) SetAnchor(anchor);
    f.Read("anchorMin", anchorMin);
    f.Read("anchorMax", anchorMax);
    f.Read("pivot", pivot);
    f.Read("position", position);
    f.Read("size", size);
    f.Read("alpha", alpha);
    if (f.Has("scale")) {
        // A single number scales both axes alike.
        if (f.json()["scale"].is_number()) {
            float s = 1.0f;
            f.Read("scale", s);
            scale = Vector2(s);
        } else {
            f.Read("scale", scale);
        }
    }
    f.Read("rotation", rotation);
}
