#pragma once
// Navigation on a button: when the button beside it is clicked, opens, switches to or goes back from a
// screen, or queues, pushes or closes a popup, by name through the screen controller.
#include <string>

#include "catalogues/enum_names.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class UIButtonChangeScreen : public Component, public SceneLoadable {
  public:
    enum class ScreenChangeType {
        PushScreen,
        SwitchScreen,
        BackToPrevious,
        QueuePopup,
        ClosePopup,
        PushPopup,
        Count  // not a member: the number of members
    };

    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    std::string ScreenNameToOpen;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Send();
};

// The names scene data gives the types.
template <>
struct EnumNames<UIButtonChangeScreen::ScreenChangeType> {
    static constexpr EnumNameTable<UIButtonChangeScreen::ScreenChangeType> names = {
        "PushScreen", "SwitchScreen", "BackToPrevious", "QueuePopup", "ClosePopup", "PushPopup"};
};
static_assert(enum_names::TableIsComplete<UIButtonChangeScreen::ScreenChangeType>());
