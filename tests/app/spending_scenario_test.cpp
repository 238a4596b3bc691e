// The autopilot spends between runs: with coins or keys in hand it buys the cheapest character or outfit
// it can afford and runs with it, buys upgrade tiers that make its power-ups last longer, and the report
// and the profile on disk agree on what was spent. The same seed buys the same things.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/game_app.h"
#include "app/options.h"
#include "catalogues/character_themes.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"

namespace {
using CT = Characters::CharacterType;

struct Session {
    RunReport report;
    int coinsAtStart = 0, keysAtStart = 0;
    float magnetBefore = 0.0f, magnetAfter = 0.0f;
};

// A headless autopilot session of `seconds` from a fresh profile that `prepare` may change first.
Session Play(double seconds, const std::function<void(PlayerInfo&)>& prepare) {
    game_test::UseEmptyProfileFolder();
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 41;
    options.seconds = seconds;
    Session s;
    {
        GameApp app(options);
        EXPECT_TRUE(app.Boot()) << app.startupError();
        PlayerInfo& profile = PlayerInfo::Instance();
        prepare(profile);
        profile.SaveIfDirty();
        s.coinsAtStart = profile.GetAmountOfCoins();
        s.keysAtStart = profile.GetAmountOfKeys();
        s.magnetBefore = profile.GetPowerupDuration(PropType::coinmagnet);
        double fakeWallClock = 0.0;
        EXPECT_EQ(app.Run(nullptr, [&fakeWallClock] { return fakeWallClock += 1e-4; }), 0);
        s.report = app.report();
        s.magnetAfter = PlayerInfo::Instance().GetPowerupDuration(PropType::coinmagnet);
    }
    return s;
}

TEST(SpendingScenario, TheAutopilotBuysWhatItCanAffordAndRunsWithIt) {
    struct Case {
        const char* what;
        std::function<void(PlayerInfo&)> prepare;
        const char* character;  // of every run
        int outfit;
        bool upgrade;  // an upgrade tier must be bought too
    };
    const Case cases[] = {
        // Marlo's first outfit (8,000) is the cheapest look; 1,000 coins are left for the first tier.
        {"coins for an outfit and a tier", [](PlayerInfo& p) { p.amountOfCoins = 9000; }, "marlo", 1, true},
        // With marlo's outfits owned, the cheapest thing sold for keys is sorel (90 keys).
        {"keys for a character",
         [](PlayerInfo& p) {
             p.amountOfKeys = 95;
             for (int theme = 1; theme <= 2; ++theme) p.UnlockTheme(CT::marlo, theme);
         },
         "sorel", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Session s = Play(45.0, c.prepare);
        ASSERT_FALSE(s.report.runs.empty());
        for (const RunRecord& r : s.report.runs) {
            EXPECT_EQ(r.character, c.character);
            EXPECT_EQ(r.outfit, c.outfit);
        }
        EXPECT_GE(s.report.purchases, c.upgrade ? 2 : 1);
        if (c.upgrade) {
            EXPECT_GT(s.report.coinsSpent, 8000);
        } else {
            EXPECT_EQ(s.report.keysSpent, 90);
        }

        // The profile on disk holds what was bought and what it cost (read with the catalogues, which
        // closed with the session).
        ASSERT_TRUE(Characters::LoadFile());
        ASSERT_TRUE(CharacterThemes::LoadFile());
        PlayerInfo::ResetInstance();
        PlayerInfo& profile = PlayerInfo::Instance();
        int paid = 0;
        for (const RunRecord& r : s.report.runs) paid += r.coinsPaid;
        const auto boxCoins = s.report.boxPrizes.find("coins");
        const int fromBoxes = boxCoins == s.report.boxPrizes.end() ? 0 : boxCoins->second;
        EXPECT_EQ(profile.GetAmountOfCoins(), s.coinsAtStart + paid + fromBoxes - s.report.coinsSpent);
        EXPECT_EQ(EnumName(static_cast<CT>(profile.GetCurrentCharacter())), std::string(c.character));
        EXPECT_EQ(profile.GetCurrentThemeIndex(), c.outfit);
        if (c.outfit > 0) {
            EXPECT_TRUE(profile.IsThemeUnlockedForCharacter(CT::marlo, c.outfit));
        } else {
            EXPECT_TRUE(profile.IsCollectionComplete(CT::sorel));
        }
        const int tiers = profile.GetUpgradeTierSum() + profile.GetCurrentTier(PropType::letters);
        EXPECT_TRUE(!c.upgrade || tiers > 0) << tiers;
    }
    std::error_code ec;
    std::filesystem::remove_all(game_test::TestDataDir(), ec);
}

TEST(SpendingScenario, AnUpgradeBoughtBetweenRunsLengthensTheNextRunsPowerUp) {
    // Every other tier bought already, so that the coin magnet's is the cheapest.
    const Session s = Play(30.0, [](PlayerInfo& p) {
        for (const PropType t :
             {PropType::flypack, PropType::supershoes, PropType::letters, PropType::doubleMultiplier})
            for (int i = 0; i < 2; ++i) p.IncreasePowerupTier(t);
        p.amountOfCoins = 1500;
    });
    EXPECT_EQ(s.report.purchases, 1);
    EXPECT_GT(s.magnetAfter, s.magnetBefore);
    std::error_code ec;
    std::filesystem::remove_all(game_test::TestDataDir(), ec);
}

TEST(SpendingScenario, TheSameSeedBuysTheSameThings) {
    auto prepare = [](PlayerInfo& p) { p.amountOfCoins = 12000; };
    const RunReport a = Play(40.0, prepare).report;
    const RunReport b = Play(40.0, prepare).report;
    EXPECT_EQ(a.purchases, b.purchases);
    EXPECT_EQ(a.coinsSpent, b.coinsSpent);
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (size_t i = 0; i < a.runs.size(); ++i) {
        EXPECT_EQ(a.runs[i].character, b.runs[i].character);
        EXPECT_EQ(a.runs[i].coinsPaid, b.runs[i].coinsPaid);
    }
    std::error_code ec;
    std::filesystem::remove_all(game_test::TestDataDir(), ec);
}

}  // namespace
