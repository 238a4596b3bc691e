#pragma once
// The guard who chases the character. This first form only keeps the catch-up state the stumbles use;
// the chase itself arrives with the obstacle contacts.
#include "platform/scene.h"

class FollowingGuard : public Component {
  public:
    static FollowingGuard* Instance() { return SceneSingleton<FollowingGuard>::Get(); }
    void Restart(bool closeBehind) {
        StopAllCoroutines();
        catchingUp = closeBehind;
    }
    void CatchUp() { catchingUp = true; }
    void ResetCatchUp() { catchingUp = false; }
    bool catchingUp = false;
};
