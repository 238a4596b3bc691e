/*
 * Enters the toolkit's widget types in the ComponentRegistry by name; calls after the first return
 * at once.
 */
#include "platform/ui/ui_components.h"

#include "platform/scene_loader.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_scroll_list.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_table.h"
#include "platform/ui/ui_toggle.h"

void RegisterUIComponents() {
    // Process-wide, not session state: the component types are registered once.
    static bool done = false;
    // The flag has no lock, so calls must not overlap on different threads.
    if (done) return;
    done = true;
    // Layouts refer to components by these strings, so renaming one breaks the layouts using it,
    // and a new widget type needs its own line.
    ComponentRegistry::Register<UIWidget>("UIWidget");
    ComponentRegistry::Register<UIRoot>("UIRoot");
    ComponentRegistry::Register<UIPanel>("UIPanel");
    ComponentRegistry::Register<UILabel>("UILabel");
    ComponentRegistry::Register<UISprite>("UISprite");
    ComponentRegistry::Register<UIButton>("UIButton");
    ComponentRegistry::Register<UIToggle>("UIToggle");
    ComponentRegistry::Register<UIProgressBar>("UIProgressBar");
    ComponentRegistry::Register<UISlider>("UISlider");
    ComponentRegistry::Register<UITable>("UITable");
    ComponentRegistry::Register<UIScrollList>("UIScrollList");
}
