#pragma once
// Starts the advert service from the game's advert settings ("appconfig.json": the unit ids and the
// analytics key), preloads a reward video and an interstitial, turns the service's reward-video
// callbacks into BrumeSdkListener events and loads the next video 1.5 s after one closed or failed.
// One per application, made by the UI at start-up; it also ticks the service every frame.
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/session_state.h"

class AdvertBridge : public Component {
  public:
    static constexpr float kReloadDelay = 1.5f;
    static constexpr const char* kConfigFile = "appconfig.json";

    static inline SessionStatic<std::string> Banner_ID;
    static inline SessionStatic<std::string> AD_ID;
    static inline SessionStatic<std::string> Video_ID;
    static inline SessionStatic<std::string> Tally_appid;
    static inline SessionStatic<std::string> appid = std::string("1001");
    static inline SessionStatic<bool> showad = true;
    static inline SessionStatic<AdvertBridge*> Instance = nullptr;
    static inline SessionStatic<bool> prLoadVIS = false;
    static inline SessionStatic<bool> closeViedo = false;
    static inline SessionStatic<bool> SureLoadADvid = false;
    static inline SessionStatic<bool> IsNoNet = true;
    static inline SessionStatic<bool> startc = false;
    static inline SessionStatic<float> startTime = 0.0f;
    // The configuration was read and the service started.
    static inline SessionStatic<bool> started = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Reads the settings from the text (the configuration file's contents); false, logged, when any of
    // the five members is missing or not text.
    static bool ApplyConfig(std::string_view text);
    // Reads the configuration file and starts the service; without a readable file nothing starts.
    static void LinkConfig();
    static void StartAD();
    // The service's reward-video callbacks by name ("onRewardedVideoStarted", "onAdClosed",
    // "onAdFailedToLoad", "onRewarded").
    static void onRewardedVideoEvent(std::string_view eventName, std::string_view msg);
    // The pending reload, once its delay has passed.
    static void delayreward();
    [[nodiscard]] static bool HasReward();
    // Connects the session's service to the callbacks above (again after a new service was installed).
    static void Listen();
};

// The analytics service's key comes from the same settings.
class AnalyticsBridge {
  public:
    static inline SessionStatic<std::string> appkey;
    static inline SessionStatic<bool> started = false;
    static void initTally();
};
