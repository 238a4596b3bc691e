// The advert bridge over the built-in service: what each reward id pays, and which request a finished
// video is reported for.
#include "store/brume_sdk.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/adverts.h"
#include "platform/time.h"
#include "store/advert_bridge.h"
#include "store/brume_sdk_listener.h"
#include "store/reward_ids.h"
#include "tests/support/expect_log.h"

namespace {
using Type = BrumeSdk::AdEventType;

// Runs the advert bridge against the built-in desktop service with simulated time, so loading and
// playing take exact numbers of seconds. A request goes in through BrumeSdk, Seconds() advances
// the clock, the service and the bridge together, and the events raised by BrumeSdkListener are
// collected as pairs of type and reward id. The tests compare these pairs to see which request a
// video was shown and finished for. The reward table and the settings reader are checked as well.
class AdvertBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Use(AdvertFill::Always);
        static_cast<Event<Type, int, const std::string&>&>(BrumeSdkListener::OnAdEvent)
            .Subscribe([this](Type t, int id, const std::string&) { events.emplace_back(t, id); });
    }
    // Puts in a new service that loads in 0.5 s and plays for 2 s. Listen() comes after
    // UseDesktop() so that the bridge listens to the service now in use.
    void Use(AdvertFill fill) {
        DesktopAdverts::Settings s;
        s.fill = fill;
        s.loadSeconds = 0.5f;
        s.videoSeconds = 2.0f;
        Adverts::UseDesktop(s);
        AdvertBridge::Listen();
    }
    // Frames of the bridge's own update (the service ticks, the pending reload).
    void Seconds(float seconds) {
        // Adding 0.1f repeatedly is not exact, and the small margin stops rounding from adding a
        // frame: 0.5 s must be five frames, not six.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            Time::Advance(0.1f);
            Adverts::Service().Tick(0.1f);
            AdvertBridge::delayreward();
        }
    }
    [[nodiscard]] std::vector<std::pair<Type, int>> Finished() const {
        std::vector<std::pair<Type, int>> out;
        for (const auto& e : events)
            if (e.first == Type::RewardAdShowFinished) out.push_back(e);
        return out;
    }
    std::vector<std::pair<Type, int>> events;
};
}  // namespace

TEST(RewardIds, EachIdHasOneRowAndTheRunPaysTheGiftsAndTheRevive) {
    std::set<int> ids;
    // The insert reports false for an id that is already in the set, so a duplicate row fails here
    // with its name.
    for (const RewardGrant& g : kRewardGrants) EXPECT_TRUE(ids.insert(ToInt(g.id)).second) << g.name;
    struct Row {
        RewardId id;
        RewardGrant::PaidBy paidBy;
        float delay;
        FreeRewardType gift;
    };
    const Row rows[] = {
        {RewardId::Coins, RewardGrant::PaidBy::Gift, 0.8f, FreeRewardType::viewcoins},
        {RewardId::Keys, RewardGrant::PaidBy::Gift, 0.8f, FreeRewardType::viewkeys},
        {RewardId::Revive, RewardGrant::PaidBy::Revive, 0.2f, FreeRewardType::notset},
        {RewardId::DoubleCoins, RewardGrant::PaidBy::GameOver, 0.0f, FreeRewardType::notset},
    };
    for (const Row& r : rows) {
        const RewardGrant* g = FindRewardGrant(ToInt(r.id));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->paidBy, r.paidBy) << g->name;
        EXPECT_FLOAT_EQ(g->delaySeconds, r.delay) << g->name;
        EXPECT_EQ(g->gift, r.gift) << g->name;
    }
    // An id without a row gives null, so callers have to check before they read the grant.
    EXPECT_EQ(FindRewardGrant(4), nullptr);
    EXPECT_EQ(FindRewardGrant(-1), nullptr);
}

TEST_F(AdvertBridgeTest, AFinishedVideoIsReportedForTheRequestThatShowedIt) {
    AdvertBridge::StartAD();
    // Asked before a video is ready: a load starts and this press shows nothing.
    BrumeSdk::Instance().ShowRewardAd(ToInt(RewardId::Coins));
    EXPECT_FALSE(Adverts::IsShowing());
    // Exactly the load time, so the video is ready but nothing is showing yet.
    Seconds(0.5f);
    // The next request shows the loaded video and owns it.
    BrumeSdk::Instance().ShowRewardAd("default", ToInt(RewardId::DoubleCoins));
    ASSERT_TRUE(Adverts::IsShowing());
    // A press meanwhile (a stray button below the advert) neither shows nor takes the video over.
    BrumeSdk::Instance().ShowRewardAd(ToInt(RewardId::Keys));
    // Exactly the length of the video, so it plays to its end.
    Seconds(2.0f);
    // One finish, for id 3: neither the earlier Coins request nor the Keys press during the video
    // is paid.
    EXPECT_EQ(Finished(), (std::vector<std::pair<Type, int>>{{Type::RewardAdShowFinished, 3}}));
    EXPECT_EQ(events.front(), std::make_pair(Type::RewardAdShowStart, 3));
    EXPECT_EQ(events.back(), std::make_pair(Type::RewardAdClosed, 3));
    EXPECT_EQ(BrumeSdk::Instance().ledger.watched.at(3), 1);
    // The next video is loaded 1.5 s after the close.
    EXPECT_FALSE(BrumeSdk::Instance().HasRewardAd());
    Seconds(1.5f);
    // The wait of 1.5 s is over, but the load that follows takes another 0.5 s, so no video is
    // ready yet. The next 0.7 s covers it with two frames to spare.
    EXPECT_FALSE(BrumeSdk::Instance().HasRewardAd());
    Seconds(0.7f);
    EXPECT_TRUE(BrumeSdk::Instance().HasRewardAd());
}

TEST_F(AdvertBridgeTest, AVideoClosedEarlyPaysNothing) {
    AdvertBridge::StartAD();
    Seconds(0.5f);
    BrumeSdk::Instance().ShowRewardAd(ToInt(RewardId::Revive));
    // Half a second short of the end of the 2 s video, so closing it now must not count as
    // watched.
    Seconds(1.5f);
    ASSERT_NE(Adverts::Desktop(), nullptr);
    Adverts::Desktop()->Close();
    EXPECT_TRUE(Finished().empty());
    EXPECT_EQ(events,
              (std::vector<std::pair<Type, int>>{{Type::RewardAdShowStart, 2}, {Type::RewardAdClosed, 2}}));
}

TEST_F(AdvertBridgeTest, AFailedPreloadIsQuietAndAFailedRequestedLoadIsRetried) {
    // Replaces the service from SetUp before StartAD() asks for a video.
    Use(AdvertFill::Never);
    AdvertBridge::StartAD();
    Seconds(1.0f);
    EXPECT_TRUE(events.empty()) << "the preload's failure raises nothing";
    EXPECT_FALSE(AdvertBridge::startc);
    BrumeSdk::Instance().ShowRewardAd(ToInt(RewardId::Coins));
    // The request found no video and started a load, which fails after 0.5 s. This time a failure
    // event is raised, because a player asked for it.
    Seconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::pair<Type, int>>{{Type::RewardAdLoadFailed, 0}}));
    EXPECT_TRUE(AdvertBridge::startc) << "a reload is pending";
    // Just past the 1.5 s delay, after which the pending flag drops because the reload has been
    // started.
    Seconds(1.6f);
    EXPECT_FALSE(AdvertBridge::startc);
    EXPECT_TRUE(Finished().empty());
}

TEST_F(AdvertBridgeTest, TheSettingsNeedAllFiveMembers) {
    EXPECT_TRUE(AdvertBridge::ApplyConfig(
        R"({"promo_bannerid":"b","promo_Interstitialid":"i","promo_videoid":"v","Tally_appid":"k","appid":"7"})"));
    EXPECT_EQ(static_cast<const std::string&>(AdvertBridge::Video_ID), "v");
    EXPECT_EQ(static_cast<const std::string&>(AnalyticsBridge::appkey), "k");
    struct Case {
        const char* text;
        const char* error;
    };
    // The video id is absent in the first row and a number in the second, and the error names that
    // member in both. The other two are an array and a text that breaks off, so there is no object
    // to read.
    const Case cases[] = {
        {R"({"promo_bannerid":"b","promo_Interstitialid":"i","Tally_appid":"k","appid":"7"})",
         "promo_videoid"},
        {R"({"promo_bannerid":"b","promo_Interstitialid":"i","promo_videoid":5,"Tally_appid":"k","appid":"7"})",
         "promo_videoid"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"promo_bannerid": )", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectLogError expect(c.error);
        EXPECT_FALSE(AdvertBridge::ApplyConfig(c.text));
    }
    EXPECT_EQ(static_cast<const std::string&>(AdvertBridge::Video_ID), "v") << "a bad file changes nothing";
}
