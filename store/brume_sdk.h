#pragma once
// The game's one door to adverts: every screen asks for interstitials, reward videos and the banner
// here, and the advert service's answers come back as BrumeSdkListener::OnAdEvent. A reward video is
// paid for the request that showed it: its events carry that request's reward id, whatever was asked
// for since.
#include <map>
#include <string>

#include "platform/session_state.h"

class BrumeSdk {
  public:
    enum class AdEventType {
        FullAdLoadCompleted = 1,
        FullAdLoadFailed = 2,
        RewardAdLoadFailed = 3,
        RewardAdLoadCompleted = 4,
        RewardAdShowStart = 5,
        RewardAdShowFinished = 6,
        RewardAdShowFailed = 7,
        RewardAdClosed = 8,
        FullAdClosed = 9,
        FullAdShown = 10,
        FullAdClicked = 11,
        BannerAdClicked = 12,
        CrossAdClicked = 13,
        AdLoadCompleted = 14,
        AdLoadFailed = 15,
        AdShown = 16,
        AdClosed = 17
    };
    [[nodiscard]] static const char* AdEventName(AdEventType type);

    static BrumeSdk& Instance() {
        static SessionStatic<BrumeSdk> instance;
        return instance;
    }

    // Platform life-cycle calls; the advert service needs none of them.
    void Init() {}
    void OnResume() {}
    void OnPause() {}
    void OnStart() {}
    void OnStop() {}
    void OnDestroy() {}
    void OnExit() {}

    // An interstitial: the loaded one is shown, else one is loaded for a later moment.
    void ShowAd(const std::string& tag = "");
    // A reward video for `rewardId` (the reward table, store/reward_ids.h): the loaded one is shown,
    // else one is loaded and this press shows nothing.
    void ShowRewardAd(const std::string& tag, int rewardId);
    void ShowRewardAd(int rewardId) { ShowRewardAd("", rewardId); }
    [[nodiscard]] bool HasRewardAd() const;
    [[nodiscard]] bool HasRewardAd(const std::string&) const { return HasRewardAd(); }
    void ShowBanner();
    void CloseBanner();
    void enableBackHomeAd(bool enabled, const std::string&) { BACK_HOME_AD_ENABLE = enabled; }
    // Milliseconds since 1970-01-01 00:00 of the local clock.
    [[nodiscard]] static double GetCurrentTimeInMills();

    // Raises the event for the video on display (or, for a failed load, the latest request).
    void Raise(AdEventType type);
    // The video now showing was started by a request for this reward id (-1: none showing).
    [[nodiscard]] int showingRewardId() const { return showingRewardId_; }
    void VideoEnded() { showingRewardId_ = -1; }

    bool BACK_HOME_AD_ENABLE = false;
    double BACK_HOME_AD_TIME = 0.0;
    // The reward id of the latest request.
    int RewardCurID = -1;

    // What the adverts did this session (the run report).
    struct Ledger {
        int rewardRequests = 0;
        int interstitialsShown = 0;
        std::map<int, int> watched;        // finished videos by reward id
        std::map<std::string, int> paid;   // "coins", "keys", "revives", by what the videos paid
        int giftsTaken = 0;                // free gifts taken (not adverts)
        std::map<std::string, int> gifts;  // "coins", "keys" paid by the free gifts
    };
    Ledger ledger;

  private:
    int showingRewardId_ = -1;
};
