#pragma once
// Passes the trigger contacts of its object on to whoever subscribed (the character listens to its
// trigger capsule this way).
#include "platform/event.h"
#include "platform/scene.h"

class TriggerForwarder : public Component {
  public:
    Event<Collider&> OnEnter;
    Event<Collider&> OnExit;
    void OnTriggerEnter(Collider& other) override { OnEnter(other); }
    void OnTriggerExit(Collider& other) override { OnExit(other); }
};
