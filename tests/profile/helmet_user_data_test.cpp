// What the player owns, has switched on and has seen of the helmet outfits, and its stored text.
#include "profile/helmet_user_data.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "tests/support/expect_log.h"

namespace {
using HT = Helmets_HelmType;
using TI = HelmetThemes_ThemeIdentifier;

struct Flags {
    bool owned, active, seen;
    bool operator==(const Flags&) const = default;
};
Flags Read(const HelmetUserData& d, HT helm, TI theme) {
    return {d.IsThemeOwned(helm, theme), d.IsThemeActive(helm, theme), d.HasThemeBeenSeen(helm, theme)};
}
}  // namespace

TEST(HelmetUserData, BuyingSwitchingAndSeeingOutfits) {
    HelmetUserData d;
    EXPECT_FALSE(d.IsDirty());
    EXPECT_EQ(Read(d, HT::normal, TI::valorTheme01), (Flags{false, false, false})) << "no entry";

    // A bought outfit is owned and seen, not yet switched on.
    d.SetThemeOwned(HT::normal, TI::valorTheme01);
    EXPECT_TRUE(d.IsDirty());
    EXPECT_EQ(Read(d, HT::normal, TI::valorTheme01), (Flags{true, false, true}));

    // An outfit first only seen keeps that flag when it is bought later.
    d.SetThemeSeen(HT::normal, TI::valorTheme02, false);
    EXPECT_EQ(Read(d, HT::normal, TI::valorTheme02), (Flags{false, false, false}));
    d.SetThemeOwned(HT::normal, TI::valorTheme02);
    EXPECT_EQ(Read(d, HT::normal, TI::valorTheme02), (Flags{true, false, false}));

    // Switching one on leaves the other as it was.
    d.SetThemeActive(HT::normal, TI::valorTheme01, true);
    d.SetThemeActive(HT::normal, TI::valorTheme02, true);
    EXPECT_EQ(Read(d, HT::normal, TI::valorTheme01), (Flags{true, true, true}));
    EXPECT_EQ(Read(d, HT::normal, TI::valorTheme02), (Flags{true, true, false}));
    d.SetThemeActive(HT::normal, TI::valorTheme01, false);
    EXPECT_EQ(Read(d, HT::normal, TI::valorTheme01), (Flags{true, false, true}));
    d.SetThemeSeen(HT::normal, TI::valorTheme02, true);
    EXPECT_EQ(Read(d, HT::normal, TI::valorTheme02), (Flags{true, true, true}));

    // The stored text reads back the same.
    const HelmetUserData again(d.UserDataToString());
    EXPECT_EQ(again.UserDataToString(), "normal=valorTheme01#True:False:True,valorTheme02#True:True:True");
    EXPECT_EQ(Read(again, HT::normal, TI::valorTheme02), (Flags{true, true, true}));
}

TEST(HelmetUserData, RefusedChangesAreLoggedAndChangeNothing) {
    struct Case {
        const char* what;
        void (*change)(HelmetUserData&);
        const char* logged;
    };
    const Case cases[] = {
        {"switching on an outfit not owned",
         [](HelmetUserData& d) { d.SetThemeActive(HT::tidal, TI::tidalTheme01, true); },
         "Theme id tidalTheme01 for helm tidal is not owned or data is not available. Activation aborted."},
        {"switching on an outfit only seen",
         [](HelmetUserData& d) { d.SetThemeActive(HT::brute, TI::bruteTheme1, true); },
         "Theme id bruteTheme1 for helm brute is not owned or data is not available. Activation aborted."},
        {"buying none", [](HelmetUserData& d) { d.SetThemeOwned(HT::brute, TI::none); },
         "Trying to acquire an invalid theme."},
        {"switching on none", [](HelmetUserData& d) { d.SetThemeActive(HT::brute, TI::none, true); },
         "Trying to activate an invalid theme."},
        {"seeing none", [](HelmetUserData& d) { d.SetThemeSeen(HT::brute, TI::none, true); },
         "Trying to set an invalid theme as seen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelmetUserData d("brute=bruteTheme1#False:False:True");
        const std::string before = d.UserDataToString();
        ExpectLogError expect(c.logged);
        LogCapture log;
        c.change(d);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(d.UserDataToString(), before);
        EXPECT_FALSE(d.IsThemeActive(HT::tidal, TI::tidalTheme01));
        EXPECT_FALSE(d.IsThemeOwned(HT::brute, TI::none));
    }
}

TEST(HelmetUserData, AThirdOutfitOfOneBoardIsRefusedSoTheSaveKeepsTheTwoOwned) {
    // The stored text drops every outfit of a board listed with three, so a third entry would lose the
    // two the player bought at the next launch.
    HelmetUserData d;
    d.SetThemeOwned(HT::normal, TI::valorTheme01);
    d.SetThemeOwned(HT::normal, TI::valorTheme02);
    {
        ExpectLogError expect("the helm already has two themes");
        d.SetThemeSeen(HT::normal, TI::cometTheme01, true);
        d.SetThemeOwned(HT::normal, TI::cometTheme02);
        EXPECT_EQ(expect.Count(), 2);
    }
    // The stored text reads back without a fault (an error here would fail the test).
    const HelmetUserData again(d.UserDataToString());
    EXPECT_TRUE(again.IsThemeOwned(HT::normal, TI::valorTheme01));
    EXPECT_TRUE(again.IsThemeOwned(HT::normal, TI::valorTheme02));
    EXPECT_FALSE(again.HasThemeBeenSeen(HT::normal, TI::cometTheme01));
    // Changing an outfit already stored still works.
    d.SetThemeActive(HT::normal, TI::valorTheme02, true);
    EXPECT_TRUE(d.IsThemeActive(HT::normal, TI::valorTheme02));
}
