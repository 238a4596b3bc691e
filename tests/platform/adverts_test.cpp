// The built-in advert service: loads take their time and fill by the policy, a shown advert counts down
// on the frames it is given, and a reward is granted only to a video watched to its end.
#include "platform/adverts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"

namespace {
// The callbacks in the order they came, by name.
struct Recorder {
    std::vector<std::string> events;
    // Each callback captures the address of this Recorder, so the object has to stay where it is
    // for as long as the service may call the listener. The helper kind is captured by copy
    // because it is a local that ends with this call.
    AdvertListener Listener() {
        AdvertListener l;
        const auto kind = [](AdvertKind k) { return k == AdvertKind::Rewarded ? "video" : "full"; };
        l.loaded = [this, kind](AdvertKind k) { events.push_back(std::string("loaded ") + kind(k)); };
        l.loadFailed = [this, kind](AdvertKind k) { events.push_back(std::string("failed ") + kind(k)); };
        l.started = [this, kind](AdvertKind k) { events.push_back(std::string("started ") + kind(k)); };
        l.rewarded = [this] { events.push_back("rewarded"); };
        l.closed = [this, kind](AdvertKind k) { events.push_back(std::string("closed ") + kind(k)); };
        return l;
    }
};

// Short round timings that divide evenly into the 0.1 second ticks used below: a load takes ten
// ticks, a video thirty and an interstitial twenty.
DesktopAdverts::Settings Quick(AdvertFill fill) {
    DesktopAdverts::Settings s;
    s.fill = fill;
    s.loadSeconds = 1.0f;
    s.videoSeconds = 3.0f;
    s.interstitialSeconds = 2.0f;
    return s;
}

void Frames(DesktopAdverts& service, float seconds) {
    // The small margin absorbs float rounding. Thirty additions of 0.1 may land just short of 3.0,
    // and a bare t < seconds would then run a thirty-first tick. Zero seconds runs no tick at all.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) service.Tick(0.1f);
}
}  // namespace

TEST(DesktopAdverts, AVideoPaysOnlyWhenWatchedToItsEnd) {
    struct Case {
        const char* what;
        AdvertFill fill;
        float watchSeconds;  // before the close button, or to the end
        bool closeEarly;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"watched to the end",
         AdvertFill::Always,
         3.0f,
         false,
         {"loaded video", "started video", "rewarded", "closed video"}},
        {"closed a moment before the end",
         AdvertFill::Always,
         2.9f,
         true,
         {"loaded video", "started video", "closed video"}},
        {"closed at once", AdvertFill::Always, 0.0f, true, {"loaded video", "started video", "closed video"}},
        {"never filled", AdvertFill::Never, 3.0f, false, {"failed video"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new service and recorder for each case, so no loaded advert or recorded event carries
        // over.
        DesktopAdverts service(Quick(c.fill));
        Recorder r;
        service.SetListener(r.Listener());
        service.Load(AdvertKind::Rewarded, "unit");
        EXPECT_FALSE(service.IsLoaded(AdvertKind::Rewarded));
        // Nine ticks stop 0.1 seconds short of the one second load. The two that follow reach 1.1,
        // a tick past the end, so rounding cannot decide whether the load has finished.
        Frames(service, 0.9f);
        EXPECT_FALSE(service.IsLoaded(AdvertKind::Rewarded)) << "a load takes its time";
        Frames(service, 0.2f);
        if (c.fill == AdvertFill::Never) {
            EXPECT_FALSE(service.Show(AdvertKind::Rewarded)) << "nothing to show";
        } else {
            ASSERT_TRUE(service.Show(AdvertKind::Rewarded));
            EXPECT_FALSE(service.IsLoaded(AdvertKind::Rewarded)) << "a video is shown once";
            EXPECT_FALSE(service.Show(AdvertKind::Rewarded)) << "one advert at a time";
            // For 2.9 seconds this is 29 ticks, which leaves the video a tenth of a second to run;
            // for 3.0 it ends by itself, and the check after the branch finds nothing showing
            // although Close was not called.
            Frames(service, c.watchSeconds);
            if (c.closeEarly) {
                // Proves the video is still running, so that the Close below really is an early
                // one.
                ASSERT_TRUE(service.showing().has_value());
                service.Close();
            }
        }
        EXPECT_FALSE(service.showing().has_value());
        service.Close();  // nothing on display: nothing happens
        // Comparing the whole list checks order and absence together: the reward comes before the
        // close, an early close has no reward, and the extra Close above adds no second closed
        // event.
        EXPECT_EQ(r.events, c.events);
    }
}

TEST(DesktopAdverts, AnInterstitialGrantsNothingAndTheBannerNeedsAFill) {
    DesktopAdverts service(Quick(AdvertFill::Always));
    Recorder r;
    service.SetListener(r.Listener());
    service.Load(AdvertKind::Interstitial, "unit");
    // Asked for while the first load is still pending; the single "loaded full" expected below
    // shows that it adds no load of its own.
    service.Load(AdvertKind::Interstitial, "unit");  // one load at a time
    Frames(service, 1.0f);
    ASSERT_TRUE(service.Show(AdvertKind::Interstitial));
    // Read before any tick, so the full two seconds are still left.
    EXPECT_FLOAT_EQ(service.showing()->secondsLeft(), 2.0f);
    // The interstitial runs out without a call to Close, and its closed event arrives with no
    // reward before it.
    Frames(service, 2.0f);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded full", "started full", "closed full"}));
    service.ShowBanner();
    EXPECT_TRUE(service.bannerShown());
    service.HideBanner();
    EXPECT_FALSE(service.bannerShown());
    DesktopAdverts none(Quick(AdvertFill::Never));
    none.ShowBanner();
    EXPECT_FALSE(none.bannerShown());
}

TEST(DesktopAdverts, SometimesFollowsTheSeedAndLeavesTheGamesDrawsAlone) {
    // Runs 32 loads under one seed and returns which of them filled, together with the next number
    // from the game's generator. The seed is set before the service exists, so both results start
    // from the same state on each call.
    const auto fills = [](uint32_t seed) {
        Random::Seed(seed);
        DesktopAdverts service(Quick(AdvertFill::Sometimes));
        std::string pattern;
        for (int i = 0; i < 32; ++i) {
            service.Load(AdvertKind::Rewarded, "unit");
            Frames(service, 1.0f);
            const bool filled = service.IsLoaded(AdvertKind::Rewarded);
            pattern += filled ? 'x' : '.';
            if (filled) {
                // Showing the video uses it up. Without this an earlier fill would still be loaded
                // in the next round and would be counted again.
                service.Show(AdvertKind::Rewarded);
                service.Close();
            }
        }
        // Drawn after all the loads, so a number the service took from the game's stream would
        // shift this one.
        return std::make_pair(pattern, Random::NextUInt());
    };
    const auto [a, nextA] = fills(51);
    const auto [b, nextB] = fills(51);
    EXPECT_EQ(a, b) << "the same seed fills the same loads";
    EXPECT_NE(a.find('x'), std::string::npos);
    EXPECT_NE(a.find('.'), std::string::npos);
    // Seeding again and drawing at once gives the first number of the stream, which nextA can be
    // expected to match only if 32 loads consumed none.
    Random::Seed(51);
    EXPECT_EQ(nextA, Random::NextUInt()) << "the game's own stream did not move";
    EXPECT_EQ(nextA, nextB);
}

TEST(DesktopAdverts, TheFillPolicyIsReadByName) {
    EXPECT_EQ(ParseAdvertFill("always"), AdvertFill::Always);
    EXPECT_EQ(ParseAdvertFill("never"), AdvertFill::Never);
    EXPECT_EQ(ParseAdvertFill("sometimes"), AdvertFill::Sometimes);
    // Names match by exact case, and an unknown one gives no value rather than a default policy.
    EXPECT_EQ(ParseAdvertFill("Always"), std::nullopt);
    EXPECT_EQ(ParseAdvertFill(""), std::nullopt);
    // Round trip: the name given for a policy has to parse back to that policy, so the two
    // functions must change together.
    for (AdvertFill f : {AdvertFill::Always, AdvertFill::Never, AdvertFill::Sometimes})
        EXPECT_EQ(ParseAdvertFill(AdvertFillName(f)), f);
}
