#pragma once
// A trigger zone on the tutorial piece: when the character leaves it, it can show a message, allow the
// helmet, and end the tutorial.
#include <string>

#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"

class Tutorial : public Component, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Update() override;
    void OnTriggerExit(Collider& other) override;

    bool displayText = false;
    std::string text;
    bool displayMesh = false;
    float meshDir = 0.0f;
    float time = 1.0f;
    bool allowHelmet = false;
    bool endTutorial = false;

    // The in-run display queues these as slide-in messages; the helmet and arrow listen for the rest.
    static inline SessionStatic<Event<const std::string&>> OnQueueMessage;
    static inline SessionStatic<Event<bool>> OnAllowHelmet;
    static inline SessionStatic<Event<float, float>> OnShowArrow;  // direction in degrees, seconds
};
