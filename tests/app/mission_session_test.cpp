// A real autopilot session with missions and mystery boxes: sets are completed and the multiplier rises,
// boxes picked up in runs are opened by the celebration, and the profile read back from disk holds exactly
// what the runs and the boxes paid.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "app/options.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"

namespace {

TEST(MissionSession, TenMinutesCompleteSetsOpenBoxesAndTheProfileKeepsTheirPay) {
    game_test::UseEmptyProfileFolder();
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 21;
    options.seconds = 600.0;
    RunReport report;
    int keysAtStart = 0;
    {
        GameApp app(options);
        ASSERT_TRUE(app.Boot()) << app.startupError();
        keysAtStart = PlayerInfo::Instance().GetAmountOfKeys();
        double fakeWallClock = 0.0;
        EXPECT_EQ(app.Run(nullptr, [&fakeWallClock] { return fakeWallClock += 1e-4; }), 0);
        report = app.report();
    }
    ASSERT_GE(report.runs.size(), 2u);
    EXPECT_GE(report.missionsCompleted, 3) << "not even one set of three missions in ten minutes";
    EXPECT_GT(report.multiplier, 1) << "a completed set raises the multiplier";
    EXPECT_EQ(report.multiplier, report.taskSet + 1);

    int boxesTaken = 0, keysPicked = 0, coinsPaid = 0;
    for (const RunRecord& r : report.runs) {
        boxesTaken += r.pickups.contains("chest") ? r.pickups.at("chest") : 0;
        boxesTaken += r.pickups.contains("superchest") ? r.pickups.at("superchest") : 0;
        keysPicked += r.pickups.contains("key") ? r.pickups.at("key") : 0;
        coinsPaid += r.coinsPaid;
    }
    ASSERT_GT(boxesTaken, 0) << "no box picked up: the scenario shows nothing";
    EXPECT_GT(report.boxesOpened, 0) << "boxes picked up in runs were never opened";
    const auto prize = [&report](const char* kind) {
        return report.boxPrizes.contains(kind) ? report.boxPrizes.at(kind) : 0;
    };

    // What is on disk, read by a new profile object: the runs' coins and the boxes' coins, the keys picked
    // up and won (none paid: the autopilot declines the save-me offer), less what it bought between runs,
    // the set reached; the daily word's reward and the landing awards count as well.
    PlayerInfo::ResetInstance();
    PlayerInfo& profile = PlayerInfo::Instance();
    EXPECT_EQ(profile.GetAmountOfCoins(),
              coinsPaid + prize("coins") + report.dailyWordCoins + report.landingCoins - report.coinsSpent);
    EXPECT_EQ(profile.GetAmountOfKeys(), keysAtStart + keysPicked + prize("keys") + report.dailyWordKeys +
                                             report.landingKeys - report.keysSpent);
    EXPECT_EQ(profile.currentTaskSet(), report.taskSet);
    // Every box opened is off the queue; at most the last run's boxes still wait for their celebration.
    EXPECT_LE(static_cast<int>(profile.pendingRewards().size()), boxesTaken - report.boxesOpened + 1);

    std::error_code ec;
    std::filesystem::remove_all(game_test::TestDataDir(), ec);
}

}  // namespace
