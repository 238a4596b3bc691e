/*
 * Connects the game to the advert service and relays what the service reports. On waking, the
 * component registers its callbacks, reads the settings and, once they are accepted, initialises
 * the service and preloads an interstitial and a reward video. After that the per-frame update
 * drives the service and a reload timer. Reward callbacks meet in one handler, which passes them
 * to BrumeSdk and arms the timer. The shared static state ties this together: prLoadVIS tells a
 * background load from one that a press is waiting for, and startc with startTime holds the
 * pending reload.
 */
#include "store/advert_bridge.h"

#include "platform/adverts.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "store/brume_sdk_listener.h"

void AdvertBridge::Awake() {
    if (Instance) return;
    Instance = this;
    // The callbacks go in before the settings are read, because StartAD may already begin loading
    // and a load's outcome is reported through them.
    Listen();
    LinkConfig();
}

void AdvertBridge::OnDestroy() {
    // Only the registered component clears the pointer, so destroying a duplicate leaves the
    // working one in place.
    if (Instance == this) Instance = nullptr;
}

void AdvertBridge::Update() {
    Adverts::Service().Tick(Time::unscaledDeltaTime());
    delayreward();
}

// The callbacks capture nothing and use static state, so they do not depend on this component
// staying alive. An interstitial is only counted, at the moment it starts.
void AdvertBridge::Listen() {
    AdvertListener listener;
    listener.started = [](AdvertKind kind) {
        if (kind == AdvertKind::Rewarded) onRewardedVideoEvent("onRewardedVideoStarted", "");
        if (kind == AdvertKind::Interstitial) ++BrumeSdk::Instance().ledger.interstitialsShown;
    };
    listener.closed = [](AdvertKind kind) {
        if (kind == AdvertKind::Rewarded) onRewardedVideoEvent("onAdClosed", "");
    };
    listener.loadFailed = [](AdvertKind kind) {
        if (kind == AdvertKind::Rewarded) onRewardedVideoEvent("onAdFailedToLoad", "");
    };
    listener.rewarded = [] { onRewardedVideoEvent("onRewarded", ""); };
    Adverts::Service().SetListener(std::move(listener));
}

bool AdvertBridge::ApplyConfig(std::string_view text) {
    const JsonReader::Result parsed = JsonReader::Parse(text);
    if (!parsed.ok() || !parsed.value.is_object()) {
        Log::Error(std::string("AdvertBridge: ") + kConfigFile + " is not a JSON object" +
                   (parsed.ok() ? "" : " (" + parsed.error + ")"));
        return false;
    }
    // All five members are checked before any is stored, so a file that lacks one leaves the
    // earlier ids untouched.
    static constexpr const char* kMembers[] = {"promo_bannerid", "promo_Interstitialid", "promo_videoid",
                                               "Tally_appid", "appid"};
    for (const char* member : kMembers) {
        const auto found = parsed.value.find(member);
        if (found == parsed.value.end() || !found->is_string()) {
            Log::Error(std::string("AdvertBridge: ") + kConfigFile + " has no text \"" + member +
                       "\"; adverts and analytics stay off");
            return false;
        }
    }
    Banner_ID = parsed.value["promo_bannerid"].get<std::string>();
    AD_ID = parsed.value["promo_Interstitialid"].get<std::string>();
    Video_ID = parsed.value["promo_videoid"].get<std::string>();
    Tally_appid = parsed.value["Tally_appid"].get<std::string>();
    appid = parsed.value["appid"].get<std::string>();
    AnalyticsBridge::appkey = static_cast<const std::string&>(Tally_appid);
    // The built-in service's timing, when the settings give it.
    const auto desktop = parsed.value.find("desktop_service");
    DesktopAdverts* service = Adverts::Desktop();
    if (service && desktop != parsed.value.end() && desktop->is_object()) {
        DesktopAdverts::Settings tuned = service->settings();
        const auto read = [&](const char* name, float& into, float lo, float hi) {
            const auto v = desktop->find(name);
            if (v == desktop->end()) return;
            // A value that is not a number becomes -1, which lies below every range used here and
            // is therefore logged. A missing or refused member keeps its current value: a
            // video_seconds of 0.2 is under 0.5, so the old length stays.
            const double x = v->is_number() ? v->get<double>() : -1.0;
            if (x >= lo && x <= hi)
                into = static_cast<float>(x);
            else
                Log::Error(std::string("AdvertBridge: \"desktop_service\" member \"") + name +
                           "\" must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        };
        read("load_seconds", tuned.loadSeconds, 0.0f, 60.0f);
        read("video_seconds", tuned.videoSeconds, 0.5f, 120.0f);
        read("interstitial_seconds", tuned.interstitialSeconds, 0.5f, 60.0f);
        read("sometimes_chance", tuned.sometimesChance, 0.0f, 1.0f);
        service->Tune(tuned);
    }
    return true;
}

void AdvertBridge::LinkConfig() {
    const std::optional<std::string> text = Resources::LoadText(kConfigFile);
    if (!text) {
        Log::Error(std::string("AdvertBridge: cannot read ") + kConfigFile +
                   "; adverts and analytics stay off");
        return;
    }
    if (!ApplyConfig(*text)) return;
    AnalyticsBridge::initTally();
    StartAD();
}

void AdvertBridge::StartAD() {
    AdvertService& service = Adverts::Service();
    service.Initialise(AdvertUnits{Banner_ID, AD_ID, Video_ID});
    started = true;
    if (!showad) return;
    if (!service.IsLoaded(AdvertKind::Interstitial)) service.Load(AdvertKind::Interstitial, AD_ID);
    prLoadVIS = true;
    if (!service.IsLoaded(AdvertKind::Rewarded)) service.Load(AdvertKind::Rewarded, Video_ID);
}

void AdvertBridge::onRewardedVideoEvent(std::string_view eventName, std::string_view msg) {
    IsNoNet = false;
    if (msg == "1") closeViedo = false;
    BrumeSdk& sdk = BrumeSdk::Instance();
    if (eventName == "onRewardedVideoStarted") {
        closeViedo = true;
        SureLoadADvid = false;
        sdk.Raise(BrumeSdk::AdEventType::RewardAdShowStart);
    } else if (eventName == "onAdClosed") {
        // Only a close that follows a start arms the reload; a repeated close finds the flag
        // cleared and does not push the delay back.
        if (closeViedo) {
            startc = true;
            startTime = Time::unscaledTime();
            closeViedo = false;
        }
        SureLoadADvid = false;
        sdk.Raise(BrumeSdk::AdEventType::RewardAdClosed);
        // This must follow Raise, which reads the showing id: cleared first, the close would be
        // credited to the latest request instead of the one that showed the video.
        sdk.VideoEnded();
    } else if (eventName == "onAdFailedToLoad") {
        // A failed preload waits for the next request; a failed load that a press asked for is retried.
        if (prLoadVIS) return;
        // The timed retry is itself marked as a preload by delayreward, so if it fails too, it
        // does so silently unless another press came first.
        startc = true;
        startTime = Time::unscaledTime();
        SureLoadADvid = false;
        sdk.Raise(BrumeSdk::AdEventType::RewardAdLoadFailed);
    } else if (eventName == "onRewarded") {
        SureLoadADvid = true;
        sdk.Raise(BrumeSdk::AdEventType::RewardAdShowFinished);
    }
}

void AdvertBridge::delayreward() {
    // A close at 10.0 s leads to a load on the first frame after 11.5 s; clearing startc makes it
    // a single request.
    if (!startc || Time::unscaledTime() - startTime <= kReloadDelay) return;
    startc = false;
    prLoadVIS = true;
    AdvertService& service = Adverts::Service();
    if (!service.IsLoaded(AdvertKind::Rewarded)) service.Load(AdvertKind::Rewarded, Video_ID);
}

bool AdvertBridge::HasReward() {
    return BrumeSdk::Instance().HasRewardAd();
}

void AnalyticsBridge::initTally() {
    // The desktop has no analytics service; the key is kept for the platform that has one.
    started = true;
    Log::Info("AnalyticsBridge: analytics ready (channel \"App Store\")");
}
