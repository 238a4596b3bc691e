#pragma once
// The base of every screen and popup: a UI panel tree created once from its template by the screen
// controller, then only shown and hidden. Screens find their widgets by object name under themselves.
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class BackBtn;
class UIButton;
class UILabel;
class UIPanel;
class UIWidget;

class UIBaseScreen : public Component, public SceneLoadable {
  public:
    // The popup this popup was pushed over; empty otherwise.
    std::string parentScreen;
    int selectedFooterButton = 0;

    void LoadFields(const SceneFields& fields) override;

    // Called when a popup becomes the current popup again.
    virtual void GainFocus() {}
    virtual void Hide();
    // Called once, right after creation.
    virtual void Init() {}
    virtual void InitFooter() {}
    // Called when another popup is pushed over this one.
    virtual void LooseFocus() {}
    virtual void Show();
    virtual void nofootshow();

    [[nodiscard]] bool isActive() const { return _isActive; }
    [[nodiscard]] BackBtn* backButton() const;

    // Panel depths of the screen's tree, for drawing a pushed popup above the one it covers.
    [[nodiscard]] int MaxPanelDepth() const;
    [[nodiscard]] int MinActivePanelDepth() const;
    void AddToPanelDepths(int offset);

    // The component of type T on the first object with this name under the screen, depth first (null
    // when absent).
    template <typename T>
    [[nodiscard]] T* Find(std::string_view objectName) const {
        Transform* t = FindObject(transform(), objectName);
        return t ? t->gameObject.GetComponent<T>() : nullptr;
    }
    [[nodiscard]] static Transform* FindObject(Transform& under, std::string_view objectName);
    // Sets a label's text when the label exists.
    void SetText(std::string_view objectName, std::string_view text) const;

  protected:
    bool _isActive = false;
    bool _footerInited = false;
};
