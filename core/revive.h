#pragma once
// The revive after a paid save-me: clears the way ahead and hands the run back to the controller.
#include "platform/event.h"
#include "platform/scene.h"

class Revive : public Component {
public:
    static Revive* Instance() { return SceneSingleton<Revive>::Get(); }
    Event<> OnRevive;
};
