/*
 * Shows and hides a screen by switching its whole object tree on and off, and searches that tree
 * for panels, labels and the back button. The first Show also builds the footer, and _footerInited
 * keeps later ones from building it again.
 */
#include "ui/ui_base_screen.h"

#include <climits>
#include <vector>

#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "ui/back_btn.h"

void UIBaseScreen::LoadFields(const SceneFields& f) {
    f.Read("selectedFooterButton", selectedFooterButton);
}

void UIBaseScreen::Hide() {
    gameObject().SetActive(false);
    _isActive = false;
}

void UIBaseScreen::Show() {
    gameObject().SetActive(true);
    _isActive = true;
    if (!_footerInited) {
        InitFooter();
        _footerInited = true;
    }
}

// InitFooter is not run and _footerInited keeps its value, so a later Show still builds the
// footer.
void UIBaseScreen::nofootshow() {
    gameObject().SetActive(true);
    _isActive = true;
}

BackBtn* UIBaseScreen::backButton() const {
    return gameObject().GetComponentInChildren<BackBtn>(true);
}

int UIBaseScreen::MaxPanelDepth() const {
    std::vector<UIPanel*> panels;
    gameObject().GetComponentsInChildren(panels, true);
    // Stays -1 when the tree has no panel at all, which callers can tell from a real depth of 0 or
    // more.
    int best = -1;
    for (const UIPanel* p : panels) best = std::max(best, p->depth);
    return best;
}

int UIBaseScreen::MinActivePanelDepth() const {
    std::vector<UIPanel*> panels;
    gameObject().GetComponentsInChildren(panels, false);
    int best = INT_MAX;
    for (const UIPanel* p : panels) best = std::min(best, p->depth);
    return best == INT_MAX ? -1 : best;
}

void UIBaseScreen::AddToPanelDepths(int offset) {
    std::vector<UIPanel*> panels;
    gameObject().GetComponentsInChildren(panels, true);
    for (UIPanel* p : panels) p->depth += offset;
}

void UIBaseScreen::SetText(std::string_view path, std::string_view text) const {
    if (UILabel* l = Find<UILabel>(path)) l->text.assign(text);
}

// Goes down into each child before trying the next one, so a match deep under the first child wins
// over a direct child further along. `under` itself is not tested.
Transform* UIBaseScreen::FindObject(Transform& under, std::string_view objectName) {
    for (Transform* child : under.children()) {
        if (child->gameObject.name == objectName) return child;
        if (Transform* deeper = FindObject(*child, objectName)) return deeper;
    }
    return nullptr;
}
