/*
 * Takes the game's requests for adverts and hands the service's reward-video reports back with a
 * reward id attached. A request shows what is already loaded or else starts a load. Two ids are
 * kept apart: RewardCurID follows the latest request, while showingRewardId_ stays with the video
 * on display until VideoEnded clears it. AdvertBridge calls Raise with the outcomes, and Raise
 * picks the id, updates the ledger and notifies the listeners.
 */
#include "store/brume_sdk.h"

#include "platform/adverts.h"
#include "platform/log.h"
#include "profile/date_time.h"
#include "store/advert_bridge.h"
#include "store/brume_sdk_listener.h"

const char* BrumeSdk::AdEventName(AdEventType type) {
    switch (type) {
        case AdEventType::FullAdLoadCompleted:
            return "FullAdLoadCompleted";
        case AdEventType::FullAdLoadFailed:
            return "FullAdLoadFailed";
        case AdEventType::RewardAdLoadFailed:
            return "RewardAdLoadFailed";
        case AdEventType::RewardAdLoadCompleted:
            return "RewardAdLoadCompleted";
        case AdEventType::RewardAdShowStart:
            return "RewardAdShowStart";
        case AdEventType::RewardAdShowFinished:
            return "RewardAdShowFinished";
        case AdEventType::RewardAdShowFailed:
            return "RewardAdShowFailed";
        case AdEventType::RewardAdClosed:
            return "RewardAdClosed";
        case AdEventType::FullAdClosed:
            return "FullAdClosed";
        case AdEventType::FullAdShown:
            return "FullAdShown";
        case AdEventType::FullAdClicked:
            return "FullAdClicked";
        case AdEventType::BannerAdClicked:
            return "BannerAdClicked";
        case AdEventType::CrossAdClicked:
            return "CrossAdClicked";
        case AdEventType::AdLoadCompleted:
            return "AdLoadCompleted";
        case AdEventType::AdLoadFailed:
            return "AdLoadFailed";
        case AdEventType::AdShown:
            return "AdShown";
        case AdEventType::AdClosed:
            return "AdClosed";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "?";
}

double BrumeSdk::GetCurrentTimeInMills() {
    const DateTime epoch = *DateTime::FromCivil(1970, 1, 1);
    return DateTime::Now().SecondsSince(epoch) * 1000.0;
}

void BrumeSdk::ShowAd(const std::string&) {
    BACK_HOME_AD_TIME = GetCurrentTimeInMills();
    if (!AdvertBridge::showad) return;
    AdvertService& service = Adverts::Service();
    if (service.IsLoaded(AdvertKind::Interstitial)) {
        service.Show(AdvertKind::Interstitial);
        // The next moment has one ready.
        service.Load(AdvertKind::Interstitial, static_cast<const std::string&>(AdvertBridge::AD_ID));
    } else {
        service.Load(AdvertKind::Interstitial, static_cast<const std::string&>(AdvertBridge::AD_ID));
    }
}

void BrumeSdk::ShowRewardAd(const std::string&, int rewardId) {
    RewardCurID = rewardId;
    BACK_HOME_AD_TIME = GetCurrentTimeInMills();
    // A press is now waiting, so AdvertBridge must report and retry a failed load; left true, the
    // failure would be dropped as a failed preload.
    AdvertBridge::prLoadVIS = false;
    ++ledger.rewardRequests;
    AdvertService& service = Adverts::Service();
    // A video already on display keeps the request it was shown for.
    if (showingRewardId_ >= 0 && Adverts::IsShowing()) return;
    if (service.IsLoaded(AdvertKind::Rewarded)) {
        // The id is set before Show so that a start reported during the call already finds it, and
        // it is taken back if the service refuses.
        showingRewardId_ = rewardId;
        if (!service.Show(AdvertKind::Rewarded)) showingRewardId_ = -1;
    } else {
        service.Load(AdvertKind::Rewarded, static_cast<const std::string&>(AdvertBridge::Video_ID));
    }
}

bool BrumeSdk::HasRewardAd() const {
    return Adverts::Service().IsLoaded(AdvertKind::Rewarded);
}

void BrumeSdk::ShowBanner() {
    if (AdvertBridge::showad) Adverts::Service().ShowBanner();
}

void BrumeSdk::CloseBanner() {
    if (AdvertBridge::showad) Adverts::Service().HideBanner();
}

// With video 3 on display and 5 requested since, a close is raised for 3 and a load failure for 5.
// With nothing on display both use RewardCurID. The ledger is updated before the event goes out,
// so listeners see the new count.
void BrumeSdk::Raise(AdEventType type) {
    // A load failure belongs to the latest request; what a shown video reports belongs to the request
    // that showed it.
    const int id =
        type == AdEventType::RewardAdLoadFailed || showingRewardId_ < 0 ? RewardCurID : showingRewardId_;
    if (type == AdEventType::RewardAdShowFinished) ++ledger.watched[id];
    Log::Info("BrumeSdk: reward video " + std::to_string(id) + " " + AdEventName(type));
    BrumeSdkListener::OnAdEvent(type, id, "");
}
