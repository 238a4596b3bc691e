#pragma once
// The settings popup's second page, "More options": the text size (a button that steps through the
// sizes), reduced motion, the colour-safe look, left-handed placement of the in-run buttons, and on desktop
// the keys of the run's moves, two a move: press a key button, then the key wanted (Escape keeps the old
// one). Every choice is stored and applied at once; the page redraws itself from the stored options
// whenever they change, wherever from.
#include <array>
#include <string>

#include "platform/scene.h"
#include "profile/key_bindings.h"

class UIButton;
class UILabel;
class UIToggle;
class UIWidget;

class SettingsOptionsPage {
  public:
    // Builds the page under the popup's root, hidden, and the button on the first page (box) that opens it.
    void Build(GameObject& popupRoot, GameObject& firstPage);
    ~SettingsOptionsPage();

    void Open();
    void Close();
    [[nodiscard]] bool isOpen() const;
    // Takes the key pressed this frame while a key button waits for one.
    void Update();
    // Drops a waiting key button (the popup closing).
    void CancelCapture();

    [[nodiscard]] bool capturing() const { return capturing_ != KeyAction::Count; }
    [[nodiscard]] const std::string& status() const;
    // The object name of a move's key button ("KeyButton_JUMP_0").
    [[nodiscard]] static std::string KeyButtonName(KeyAction action, int slot);

  private:
    void ShowAll();
    void ShowKeys();
    void StartCapture(KeyAction action, int slot);
    void Take(Key key);

    GameObject* firstPage_ = nullptr;
    GameObject* page_ = nullptr;
    UIButton* textSize_ = nullptr;
    UILabel* textSizeLabel_ = nullptr;
    UIToggle* reducedMotion_ = nullptr;
    UIToggle* colourSafe_ = nullptr;
    UIToggle* leftHanded_ = nullptr;
    UILabel* status_ = nullptr;
    std::array<std::array<UIButton*, KeyBindings::kSlots>, KeyBindings::kActions> keyButtons_{};
    std::array<std::array<UILabel*, KeyBindings::kSlots>, KeyBindings::kActions> keyLabels_{};
    KeyAction capturing_ = KeyAction::Count;
    int capturingSlot_ = 0;
    bool built_ = false;
};
