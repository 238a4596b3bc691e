#pragma once
// Opens screens and popups by name. This first form is the placeholder top menu: a title and "Play"
// (Enter, a click or a tap), the in-run distance, and pause on Escape, P or lost focus.
#include <string>
#include <vector>

#include "platform/rendering.h"
#include "platform/scene.h"

class UIScreenController : public Component {
public:
    static UIScreenController* Instance() { return SceneSingleton<UIScreenController>::Get(); }
    static inline bool isInstanced = false;
    static inline bool isGetBtnPressed = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ShowMainMenu();
    void QueuePopup(const std::string& name);
    void GameOverTriggered();
    // Button handlers bound by the scene.
    void OnPlayButton();
    void OnPauseButton();

    [[nodiscard]] const std::vector<std::string>& queuedPopups() const { return queuedPopups_; }
    void ClearQueuedPopups() { queuedPopups_.clear(); }

private:
    Label* title_ = nullptr;
    Label* hint_ = nullptr;
    Label* meters_ = nullptr;
    Label* score_ = nullptr;
    Label* paused_ = nullptr;
    std::vector<std::string> queuedPopups_;
    int shownMeters_ = -1;
    int shownScore_ = -1;
    int pauseToken_ = 0;
};
