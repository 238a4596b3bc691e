#pragma once
// store/ is the store layer, below the run: it may include platform/ only; the run listens to its
// notifications.
//
// The advert service's events, turned into one static notification that the game listens to.
#include <string>

#include "platform/event.h"
#include "platform/session_state.h"

class BrumeSdk {
  public:
    enum class AdEventType { RewardAdShowFinished = 6 };
};

class BrumeSdkListener {
  public:
    static inline SessionStatic<Event<BrumeSdk::AdEventType, int, const std::string&>> OnAdEvent;
};
