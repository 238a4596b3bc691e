#pragma once
// What the back key (Escape; Android's back arrives as Escape) does on the screen or popup that carries
// this component. The screen controller routes the key to the current popup's BackBtn, or to the top
// screen's when no popup is shown.
#include <string>
#include <string_view>

#include "catalogues/enum_names.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class BackBtn : public Component, public SceneLoadable {
  public:
    enum class ScreenChangeType {
        PushScreen,
        SwitchScreen,
        BackToPrevious,
        QueuePopup,
        ClosePopup,
        ExitGame,
        SaveMePopup,
        NotEnoughCurrency,
        Count  // not a member: the number of members
    };

    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    std::string ScreenNameToOpen;

    void LoadFields(const SceneFields& fields) override;
    // Does what the back key does here. False when nothing happened (disabled, hidden, or the
    // celebration popup is current).
    bool Send();
    // The name of the message the type sends; empty for a value that is not a member.
    [[nodiscard]] static std::string_view MessageName(ScreenChangeType type);
};

// The names scene data gives the types.
template <>
struct EnumNames<BackBtn::ScreenChangeType> {
    static constexpr EnumNameTable<BackBtn::ScreenChangeType> names = {
        "PushScreen", "SwitchScreen", "BackToPrevious", "QueuePopup",
        "ClosePopup", "ExitGame",     "SaveMePopup",    "NotEnoughCurrency"};
};
static_assert(enum_names::TableIsComplete<BackBtn::ScreenChangeType>());
