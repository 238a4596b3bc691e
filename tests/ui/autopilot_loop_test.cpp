// Whole autopilot sessions through the screens, in-process: the autopilot presses the buttons by name,
// each finished run pays its coins once and the profile on disk holds them afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "app/options.h"
#include "core/save_me_manager.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"

namespace {

class AutopilotLoop : public ::testing::Test {
  protected:
    void SetUp() override { game_test::UseEmptyProfileFolder(); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(game_test::TestDataDir(), ec);
    }
    static RunReport Session(bool payKeys, int keys) {
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 9;
        options.runs = 3;
        options.seconds = 2400.0;  // a bound only: the session ends after its third run
        options.payKeys = payKeys;
        RunReport report;
        {
            GameApp app(options);
            EXPECT_TRUE(app.Boot()) << app.startupError();
            PlayerInfo::Instance().SetAmountOfKeys(keys);
            double fakeWallClock = 0.0;
            EXPECT_EQ(app.Run(nullptr, [&fakeWallClock] { return fakeWallClock += 1e-4; }), 0);
            report = app.report();
        }
        return report;
    }
};

TEST_F(AutopilotLoop, ThreeRunsDeclinedEachPayItsCoinsAndTheProfileKeepsThem) {
    const RunReport report = Session(false, 0);
    ASSERT_EQ(report.runs.size(), 3u);
    int paid = 0;
    for (const RunRecord& r : report.runs) {
        EXPECT_EQ(r.coinsPaid, r.coins) << "a run pays what it collected";
        EXPECT_EQ(r.revives, 0);
        EXPECT_NE(r.endReason, "running");
        paid += r.coinsPaid;
    }
    EXPECT_GT(paid, 0);
    EXPECT_LT(report.gameSeconds, 2400.0) << "the session ended with its third run";
    // A new profile object reads what the payouts saved: the runs' coins, the coins of the boxes opened and
    // of the daily word completed, less what the autopilot spent in the shop.
    const auto boxCoins = report.boxPrizes.find("coins");
    const int fromBoxes = boxCoins == report.boxPrizes.end() ? 0 : boxCoins->second;
    PlayerInfo::ResetInstance();
    EXPECT_EQ(PlayerInfo::Instance().GetAmountOfCoins(),
              paid + fromBoxes + report.dailyWordCoins + report.landingCoins - report.coinsSpent);
}

TEST_F(AutopilotLoop, PayingKeysRevivesWhileTheKeysLast) {
    // The first save-me of a run costs 2 and the next one in the same run 4: 6 keys buy at least two.
    const RunReport report = Session(true, 6);
    ASSERT_EQ(report.runs.size(), 3u);
    int revives = 0, spent = 0, gained = 0;
    for (const RunRecord& r : report.runs) {
        EXPECT_LE(r.revives, 2);
        revives += r.revives;
        spent += r.revives == 0 ? 0 : r.revives == 1 ? 2 : 6;
        EXPECT_EQ(r.coinsPaid, r.coins);
        if (const auto key = r.pickups.find("key"); key != r.pickups.end()) gained += key->second;
    }
    EXPECT_GE(revives, 2);
    // The keys the revives cost are gone; those picked up or won in the mystery boxes came on top.
    const auto won = report.boxPrizes.find("keys");
    gained += won == report.boxPrizes.end() ? 0 : won->second;
    PlayerInfo::ResetInstance();
    EXPECT_EQ(PlayerInfo::Instance().GetAmountOfKeys(), 6 - spent + gained);
}

TEST_F(AutopilotLoop, AnOwnedHeadstartIsPressedAtTheStartUnlessPowerUpsAreKept) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping power-ups" : "using power-ups");
        game_test::UseEmptyProfileFolder();
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 9;
        options.seconds = 20.0;  // the intro and the first seconds of the run, where the button stands
        options.keepPowerups = keep;
        GameApp app(options);
        ASSERT_TRUE(app.Boot()) << app.startupError();
        PlayerInfo::Instance().SetUpgradeAmount(PropType::headstart2000, 1);
        double fakeWallClock = 0.0;
        EXPECT_EQ(app.Run(nullptr, [&fakeWallClock] { return fakeWallClock += 1e-4; }), 0);
        const RunReport& report = app.report();
        ASSERT_FALSE(report.runs.empty());
        EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::headstart2000), keep ? 1 : 0);
        if (!keep) {
            EXPECT_GE(report.runs[0].flights, 1) << "the headstart did not fly";
        }
    }
}

}  // namespace
