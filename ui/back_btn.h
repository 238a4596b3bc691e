#pragma once
// What the back key (Escape; Android's back arrives as Escape) does on the screen or popup that carries
// this component. The screen controller routes the key to the current popup's BackBtn, or to the top
// screen's when no popup is shown.
#include <string>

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
        NotEnoughCurrency
    };

    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    std::string ScreenNameToOpen;

    void LoadFields(const SceneFields& fields) override;
    // Does what the back key does here. False when nothing happened (disabled, hidden, or the
    // celebration popup is current).
    bool Send();
    [[nodiscard]] static const char* MessageName(ScreenChangeType type);
    [[nodiscard]] static bool ParseType(const std::string& name, ScreenChangeType& out);
};
