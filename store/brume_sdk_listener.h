#pragma once
// store/ is the store layer, below the run: it may include platform/ only; the run listens to its
// notifications.
//
// The advert service's events, turned into one static notification that the game listens to.
#include <string>

#include "platform/event.h"
#include "platform/session_state.h"
#include "store/brume_sdk.h"

class BrumeSdkListener {
  public:
    // (type, reward id of the request the advert was shown for, tag).
    static inline SessionStatic<Event<BrumeSdk::AdEventType, int, const std::string&>> OnAdEvent;
};
