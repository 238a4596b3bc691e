#pragma once
// A group of widgets drawn at one depth: everything under a panel draws after everything under panels
// of lower depth. A panel may fill its rect with a colour and, when it blocks input, keeps pointers off
// the widgets below it (a popup's dimmed backdrop).
#include "platform/ui/ui_widget.h"

class UIPanel : public UIWidget {
  public:
    int depth = 0;
    Vector4 color{0.0f};
    bool blocksInput = false;

    void LoadFields(const SceneFields& fields) override;
    void Draw(UIDrawList& out) const override;
    [[nodiscard]] bool BlocksPointer() const override { return blocksInput; }
};
