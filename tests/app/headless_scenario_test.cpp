// Headless scenarios of the real game: autopilot sessions driven in-process through GameApp, and the
// built `sidetrack` binary run as a player or a CI job would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"
#include "core/game.h"
#include "core/save_me_manager.h"
#include "platform/application.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "profile/date_time.h"
#include "profile/player_info.h"
#include "profile/profile_codec.h"
#include "progression/free_reward_manager.h"
#include "tests/app/game_fixture.h"
#include "tests/support/run_game.h"
#include "track/track.h"
#include "track/tutorial.h"

namespace {

using Json = nlohmann::json;

using game_test::ProcessResult;

// Runs the game binary with the given flags and a private data directory. Unless the errors are part of
// the output the test reads, an error line the game writes to stderr fails the test, as one logged
// in-process does.
ProcessResult RunGame(const std::string& flags, bool withErrors) {
    const std::string errors = game_test::TestDataDir() + ".stderr";
    const ProcessResult result =
        game_test::RunGameBinary("--data-dir '" + game_test::TestDataDir() + "' " + flags +
                                 (withErrors ? " 2>&1" : " 2>'" + errors + "'"));
    if (!withErrors) {
        std::ifstream stderrLines(errors);
        for (std::string line; std::getline(stderrLines, line);)
            if (line.starts_with("[error]"))
                ADD_FAILURE() << "the game logged: " << line << " (" << flags << ")";
        std::remove(errors.c_str());
    }
    return result;
}

// A headless autopilot session of the binary, its report parsed.
Json RunReportOf(const std::string& flags) {
    const ProcessResult r = RunGame("--headless --autoplay --report - " + flags, false);
    EXPECT_EQ(r.status, 0) << flags;
    Json report = Json::parse(r.output, nullptr, false);
    EXPECT_TRUE(report.is_object()) << "not a JSON report: " << r.output.substr(0, 400);
    return report;
}

// Sessions of the binary side by side, each with a data directory of its own; the reports in the order
// of the flags.
std::vector<Json> RunReportsSideBySide(const std::vector<std::string>& flags) {
    std::vector<Json> reports(flags.size());
    std::vector<ProcessResult> results(flags.size());
    std::vector<std::thread> sessions;
    for (size_t i = 0; i < flags.size(); ++i) {
        const std::string dir = game_test::TestDataDir() + "-side" + std::to_string(i);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        sessions.emplace_back([&results, i, dir, f = flags[i]] {
            results[i] = game_test::RunGameBinary(
                "--data-dir '" + dir + "' --headless --autoplay --report - " + f + " 2>'" + dir + ".stderr'");
        });
    }
    for (std::thread& t : sessions) t.join();
    for (size_t i = 0; i < flags.size(); ++i) {
        const std::string dir = game_test::TestDataDir() + "-side" + std::to_string(i);
        EXPECT_EQ(results[i].status, 0) << flags[i];
        std::ifstream stderrLines(dir + ".stderr");
        for (std::string line; std::getline(stderrLines, line);)
            if (line.starts_with("[error]"))
                ADD_FAILURE() << "the game logged: " << line << " (" << flags[i] << ")";
        reports[i] = Json::parse(results[i].output, nullptr, false);
        EXPECT_TRUE(reports[i].is_object()) << "not a JSON report: " << results[i].output.substr(0, 400);
        std::filesystem::remove_all(dir);
        std::filesystem::remove(dir + ".stderr");
    }
    return reports;
}

// The report without the fields that measure the machine rather than the game.
Json WithoutTimings(Json report) {
    for (const char* field : {"wallSeconds", "simFrameMicros", "renderFrameMicros", "coldStartMillis"})
        report.erase(field);
    return report;
}

// Finds the first object in a scene file that has this "name" (searched depth first).
const Json* FindNamed(const Json& j, const std::string& name) {
    if (j.is_object()) {
        if (j.contains("name") && j["name"] == name) return &j;
        for (const auto& [key, value] : j.items())
            if (const Json* found = FindNamed(value, name)) return found;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (const Json* found = FindNamed(value, name)) return found;
    }
    return nullptr;
}
const Json* FindComponent(const Json& j, const std::string& type) {
    if (j.is_object()) {
        if (j.contains("type") && j["type"] == type) return &j;
        for (const auto& [key, value] : j.items())
            if (const Json* found = FindComponent(value, type)) return found;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (const Json* found = FindComponent(value, type)) return found;
    }
    return nullptr;
}

// What the main scene says about a run's pace: the base speed profile, the meter, the intro's length.
struct RunPace {
    float min = 110.0f, max = 220.0f, ramp = 200.0f;
    float distancePerMeter = 8.0f;
    float introSeconds = 0.0f;

    [[nodiscard]] float Speed(float t) const { return t < ramp ? min + (max - min) * t / ramp : max; }
    // World units run by the end of a run of the given length: the speed curve starts with the intro and
    // the character runs from the intro's end.
    [[nodiscard]] double DistanceAfter(float runSeconds) const {
        constexpr double kStep = 1.0 / 6000.0;
        double z = 0.0;
        for (double t = introSeconds; t < runSeconds; t += kStep)
            z += Speed(static_cast<float>(t + kStep * 0.5)) * kStep;
        return z;
    }
};

RunPace ReadRunPace() {
    RunPace pace;
    std::ifstream in(std::string(SIDETRACK_DATA_DIR) + "/scenes/Merge.json");
    const Json scene = Json::parse(in, nullptr, false);
    EXPECT_TRUE(scene.is_object()) << "the main scene could not be read";
    if (const Json* game = FindComponent(scene, "Game")) {
        if (game->contains("distancePerMeter")) pace.distancePerMeter = (*game)["distancePerMeter"];
        if (game->contains("speed")) {
            const Json& s = (*game)["speed"];
            pace.min = s.value("min", pace.min);
            pace.max = s.value("max", pace.max);
            pace.ramp = s.value("rampUpDuration", pace.ramp);
        }
    }
    const Json* intro = FindNamed(scene, "introRun");
    EXPECT_NE(intro, nullptr) << "no introRun clip in the main scene";
    if (intro) pace.introSeconds = intro->value("length", 0.0f);
    EXPECT_GT(pace.introSeconds, 0.0f);
    return pace;
}

class HeadlessScenario : public ::testing::Test {
  protected:
    void SetUp() override { game_test::UseEmptyProfileFolder(); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(game_test::TestDataDir(), ec);
    }

    // A whole session in this process, as the binary's main loop runs it.
    static RunReport RunInProcess(const Options& options) {
        RunReport report;
        {
            GameApp app(options);
            EXPECT_TRUE(app.Boot()) << app.startupError();
            double fakeWallClock = 0.0;  // the simulation never reads it; it only times the frames
            EXPECT_EQ(app.Run(nullptr, [&fakeWallClock] { return fakeWallClock += 1e-4; }), 0);
            report = app.report();
        }
        return report;
    }
};

TEST_F(HeadlessScenario, DistanceIsTheIntegralOfTheSpeedCurveOverTheRun) {
    const RunPace pace = ReadRunPace();
    for (const uint32_t seed : {3u, 1u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        // On the open ground: an obstacle that holds the runner back for a frame takes distance off the
        // curve. Each session starts laying pieces again.
        Track::layPieces = false;
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = seed;
        options.seconds = 60.0;
        const RunReport report = RunInProcess(options);
        EXPECT_EQ(report.frames, 3600);
        ASSERT_FALSE(report.runs.empty());
        // The first run, to its end or to the end of the session.
        const RunRecord& run = report.runs.front();
        SCOPED_TRACE(::testing::Message() << run.endReason << " after " << run.durationSeconds << " s");
        ASSERT_GT(run.durationSeconds, pace.introSeconds);
        const double expected = pace.DistanceAfter(run.durationSeconds);
        const double frameTravel = pace.Speed(run.durationSeconds) / 60.0;
        // The meters are rounded: half a meter more.
        EXPECT_NEAR(run.meters * pace.distancePerMeter, expected, frameTravel + 0.5 * pace.distancePerMeter);
    }
}

TEST_F(HeadlessScenario, ARunStillGoingAtExitIsReportedWithItsLength) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 3;
    // A session short enough that its first run is still going: this is about the report, not the autopilot.
    options.seconds = 8.0;
    const RunReport report = RunInProcess(options);
    ASSERT_EQ(report.runs.size(), 1u);
    EXPECT_EQ(report.runs[0].endReason, "running");
    // The autopilot first reads the missions for a second (half a second after the menu is up, then the
    // popup's own second), and presses Play half a second after that.
    EXPECT_LT(report.runs[0].durationSeconds, 8.0f);
    EXPECT_GT(report.runs[0].durationSeconds, 5.5f);
    EXPECT_NEAR(report.gameSeconds, 8.0, 1e-3);
    EXPECT_EQ(report.frames, 480);
}

TEST_F(HeadlessScenario, OneSeedGivesTheSameSessionTwice) {
    // A clumsy autopilot, so that the sessions carry crashes once the track has something to crash into.
    const std::string flags = "--seed 4 --skill 0.5 --seconds 60";
    // Each from a fresh profile: what the first session saved (runs played, coins) may change the second.
    game_test::ClearTestDataDir();
    const Json first = RunReportOf(flags);
    game_test::ClearTestDataDir();
    const Json second = RunReportOf(flags);
    ASSERT_TRUE(first.contains("runs"));
    ASSERT_FALSE(first["runs"].empty());
    EXPECT_EQ(WithoutTimings(first), WithoutTimings(second));
}

// Ten minutes of autopilot play meet every power-up, fly, ride springs and lose boards to crashes; the
// same seed from a fresh profile plays the same ten minutes, and none of it allocates in running frames.
TEST_F(HeadlessScenario, TenMinutesMeetEveryPowerUpAndRepeatExactly) {
    // The session twice, each from a fresh profile, and a shorter one told to keep its power-ups, side by
    // side.
    const std::string flags = "--seed 21 --seconds 600";
    const std::vector<Json> reports =
        RunReportsSideBySide({flags, flags, "--seed 21 --seconds 120 --keep-powerups"});
    const Json& first = reports[0];
    const Json& second = reports[1];
    ASSERT_TRUE(first.contains("runs"));
    EXPECT_EQ(WithoutTimings(first), WithoutTimings(second));
    std::map<std::string, int> taken;
    int flights = 0, springJumps = 0, boardSaves = 0;
    for (const Json& run : first["runs"]) {
        for (const auto& [kind, count] : run["pickups"].items()) taken[kind] += count.get<int>();
        flights += run["flights"].get<int>();
        springJumps += run["springJumps"].get<int>();
        boardSaves += run["boardSaves"].get<int>();
    }
    for (const char* kind :
         {"coinmagnet", "doubleMultiplier", "supershoes", "flypack", "springJump", "key", "chest"})
        EXPECT_GT(taken[kind], 0) << "no " << kind << " taken in ten minutes";
    EXPECT_GE(flights, taken["flypack"]) << "every jetpack flies";
    EXPECT_GE(springJumps, taken["springJump"]) << "every spring throws";
    EXPECT_GT(boardSaves, 0) << "the owned boards never saved a crash";
    EXPECT_EQ(first["steadyFrameAllocations"].get<long long>(), 0);

    // Told to keep its power-ups, the autopilot rides no board.
    ASSERT_TRUE(reports[2].contains("runs"));
    for (const Json& run : reports[2]["runs"]) EXPECT_EQ(run["boardSaves"].get<int>(), 0);
}

TEST_F(HeadlessScenario, SessionsInOneProcessRepeatExactly) {
    // What the game keeps outside its scene must not carry one session into the next.
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 4;
    options.autopilotSkill = 0.5f;
    options.seconds = 40.0;
    // Each from a fresh profile: the first session's missions and coins are rightly kept on disk.
    game_test::ClearTestDataDir();
    const Json first = WithoutTimings(Json::parse(RunInProcess(options).ToJson()));
    game_test::ClearTestDataDir();
    const Json second = WithoutTimings(Json::parse(RunInProcess(options).ToJson()));
    ASSERT_FALSE(first["runs"].empty());
    EXPECT_EQ(first, second);
}

// One in-process session from an empty profile folder on a fixed calendar day: its report without the
// timings and its profile as it would be saved. `during` runs once the game is booted, before the loop.
struct SessionOutcome {
    Json report;
    std::string profile;
};
SessionOutcome PlayInProcess(const Options& options, const std::function<void()>& during = {}) {
    game_test::ClearTestDataDir();
    DateTime::SetClockForTests(DateTime::FromCivil(2026, 3, 14, 12));
    SessionOutcome outcome;
    GameApp app(options);
    EXPECT_TRUE(app.Boot()) << app.startupError();
    if (during) during();
    double fakeWallClock = 0.0;
    EXPECT_EQ(app.Run(nullptr, [&fakeWallClock] { return fakeWallClock += 1e-4; }), 0);
    outcome.report = WithoutTimings(Json::parse(app.report().ToJson()));
    outcome.profile = ProfileCodec::Encode(PlayerInfo::Instance().data());
    return outcome;
}

Options AutopilotSession(uint32_t seed) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = seed;
    options.autopilotSkill = 0.5f;
    options.seconds = 60.0;
    return options;
}

// The statics that a hand-kept reset list once forgot, each changed by a session and checked afterwards.
struct LeftBehind {
    const char* name;
    std::function<void()> change;
    std::function<bool()> asNew;
};
std::vector<LeftBehind> StaticsOnceForgotten() {
    return {
        {"Game::coinandkey", [] { Game::coinandkey = false; }, [] { return Game::coinandkey == true; }},
        {"Game::preCharacter", [] { Game::preCharacter = 3; }, [] { return Game::preCharacter == 0; }},
        {"SaveMeManager::_numberOfUsedKeysInCurrentRun",
         [] { SaveMeManager::_numberOfUsedKeysInCurrentRun = 4; },
         [] { return SaveMeManager::_numberOfUsedKeysInCurrentRun == 1; }},
        {"RenderSettings::skyStrength", [] { RenderSettings::skyStrength = 0.25f; },
         [] { return RenderSettings::skyStrength == 1.0f; }},
        {"Tutorial::OnShowArrow", [] { Tutorial::OnShowArrow.Subscribe([](float, float) {}); },
         [] { return Tutorial::OnShowArrow.Empty(); }},
        {"FreeRewardManager",
         [] { FreeRewardManager::Instance().SetFreeRewardType(FreeRewardType::viewkeys); },
         [] {
             return FreeRewardManager::Instance().handed == 0 &&
                    FreeRewardManager::Instance().pending == FreeRewardType::notset;
         }},
        {"Game::OnGameStarted", [] {}, [] { return Game::OnGameStarted.Empty(); }},
        {"Application::OnApplicationPause", [] {}, [] { return Application::OnApplicationPause.Empty(); }},
        {"PlayerInfo", [] { PlayerInfo::Instance().SetAmountOfKeys(9); },
         [] { return PlayerInfo::Existing() == nullptr; }},
        {"Time::frameCount", [] {}, [] { return Time::frameCount() == 0; }},
        {"Track::layPieces", [] { Track::layPieces = false; }, [] { return Track::layPieces == true; }},
    };
}

TEST_F(HeadlessScenario, ASecondGameAppInOneProcessPlaysAsAFreshProcess) {
    const Options options = AutopilotSession(4);
    const Json freshProcess = WithoutTimings(RunReportOf("--seed 4 --skill 0.5 --seconds 60"));
    ASSERT_TRUE(freshProcess.contains("runs"));
    ASSERT_FALSE(freshProcess["runs"].empty());

    const SessionOutcome first = PlayInProcess(options);
    EXPECT_EQ(first.report, freshProcess) << "an in-process session differs from the game binary's";

    // A different session in between, which leaves all it can behind: another seed, keys paid for
    // save-mes, several runs, and the statics once forgotten changed by hand.
    Options other = AutopilotSession(7);
    other.payKeys = true;
    other.runs = 2;
    other.seconds = 600.0;
    const std::vector<LeftBehind> statics = StaticsOnceForgotten();
    const SessionOutcome between = PlayInProcess(other, [&statics] {
        PlayerInfo::Instance().SetAmountOfKeys(20);
        for (const LeftBehind& s : statics) s.change();
    });
    EXPECT_NE(between.report, first.report);
    for (const LeftBehind& s : statics) EXPECT_TRUE(s.asNew()) << s.name << " outlived its session";

    const SessionOutcome again = PlayInProcess(options);
    EXPECT_EQ(again.report, freshProcess);
    EXPECT_EQ(again.profile, first.profile) << "the same session saved another profile";
}

TEST_F(HeadlessScenario, AnotherSeedGivesAnotherSession) {
    // The seed reaches the session through the autopilot's choices (which threats it notices in time) and
    // the game's random draws; a clumsy autopilot makes those choices matter.
    const Json a = WithoutTimings(RunReportOf("--seed 4 --skill 0.5 --seconds 60"));
    const Json b = WithoutTimings(RunReportOf("--seed 5 --skill 0.5 --seconds 60"));
    ASSERT_TRUE(a.contains("runs") && b.contains("runs"));
    auto uneventful = [](const Json& report) {
        return report["runs"].size() == 1 && report["runs"][0]["endReason"] == "running";
    };
    if (a == b && uneventful(a))
        GTEST_SKIP() << "both sessions ran one run to the end untouched: the track has nothing yet that the "
                        "autopilot could meet, so no outcome can depend on the seed";
    EXPECT_NE(a["runs"], b["runs"]);
}

TEST_F(HeadlessScenario, BadFlagsExitWithUsage) {
    for (const char* flags : {"--bogus", "--seed x", "--seconds -1", "--seconds", "--seconds 0", "--runs 0",
                              "--skill 2", "--size 10x10"}) {
        const ProcessResult r = RunGame(std::string("--headless ") + flags, true);
        EXPECT_EQ(r.status, 2) << flags;
        EXPECT_NE(r.output.find("usage: sidetrack"), std::string::npos) << flags << ": " << r.output;
    }
    const ProcessResult help = RunGame("--help", true);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: sidetrack"), std::string::npos);
}

TEST_F(HeadlessScenario, TheReportHasEveryFieldAndSteadyFramesDoNotAllocate) {
    const Json report = RunReportOf("--seed 1 --seconds 120");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report.value("frames", -1), 7200);
    EXPECT_DOUBLE_EQ(report.value("gameSeconds", -1.0), 120.0);
    ASSERT_TRUE(report.contains("wallSeconds"));
    EXPECT_TRUE(report["wallSeconds"].is_number());
    EXPECT_GE(report["wallSeconds"].get<double>(), 0.0);

    ASSERT_TRUE(report.contains("runs"));
    ASSERT_TRUE(report["runs"].is_array());
    ASSERT_FALSE(report["runs"].empty());
    for (const Json& run : report["runs"]) {
        for (const char* field : {"meters", "score", "coins", "durationSeconds"}) {
            ASSERT_TRUE(run.contains(field)) << field;
            EXPECT_TRUE(run[field].is_number()) << field;
        }
        ASSERT_TRUE(run.contains("endReason"));
        EXPECT_TRUE(run["endReason"].is_string());
        EXPECT_GT(run["meters"].get<double>(), 0.0);
        EXPECT_LE(run["durationSeconds"].get<double>(), 120.0);
    }
    EXPECT_EQ(report["runs"].back()["endReason"], "running");

    ASSERT_TRUE(report.contains("simFrameMicros"));
    const Json& sim = report["simFrameMicros"];
    for (const char* field : {"p50", "p99", "max"})
        ASSERT_TRUE(sim.contains(field) && sim[field].is_number()) << field;
    EXPECT_LE(sim["p50"].get<double>(), sim["p99"].get<double>());
    EXPECT_LE(sim["p99"].get<double>(), sim["max"].get<double>());
    EXPECT_GT(sim["p50"].get<double>(), 0.0);

    ASSERT_TRUE(report.contains("steadyFrameAllocations"));
    ASSERT_TRUE(report.contains("steadyFrames"));
    // Runs end on the track's obstacles, so the steady frames are those of several runs (at least 50 s).
    EXPECT_GT(report["steadyFrames"].get<long long>(), 3000) << "too few steady frames to say anything";
    EXPECT_EQ(report["steadyFrameAllocations"].get<long long>(), 0) << "steady running frames allocated";
}

}  // namespace

namespace {

// A weak player crashes into the track's obstacles and the report names what it hit; a sharp one keeps
// its first run going past two minutes on most seeds.
TEST(HeadlessAutopilot, AWeakPlayerCrashesIntoNamedObstaclesAndASharpOneOutlastsTwoMinutes) {
    const Json weak = RunReportOf("--seed 1 --skill 0 --seconds 120");
    ASSERT_TRUE(weak.contains("runs"));
    ASSERT_GT(weak["runs"].size(), 1u);
    // Every run but the last (which may still be going at exit) ends in a named way: an obstacle, or a
    // stumble death (a hopeless thumb also swipes into the walls while the run's starting stumble lasts).
    int intoObstacles = 0;
    for (size_t i = 0; i + 1 < weak["runs"].size(); ++i) {
        const std::string why = weak["runs"][i]["endReason"];
        const bool obstacle =
            why == "Train" || why == "Barrier" || why == "MovingTrain" || why == "FallIntoWater";
        EXPECT_TRUE(obstacle || why == "Stumble") << "run " << i << " of a hopeless player ended by " << why;
        intoObstacles += obstacle ? 1 : 0;
    }
    EXPECT_GT(intoObstacles, 0) << "a hopeless player never ran into an obstacle";

    // Enough seeds that "most" says something about the autopilot rather than about a few tracks.
    int outlasted = 0;
    const int seeds = 24;
    // Only the first run counts: the session ends with it, or just after the two minutes.
    std::vector<std::string> flags;
    for (int seed = 1; seed <= seeds; ++seed)
        flags.push_back("--seed " + std::to_string(seed) + " --runs 1 --seconds 125");
    for (const Json& r : RunReportsSideBySide(flags)) {
        ASSERT_TRUE(r.contains("runs"));
        ASSERT_FALSE(r["runs"].empty());
        const Json& run = r["runs"][0];
        if (run["endReason"] == "running" || run["durationSeconds"].get<double>() >= 120.0) ++outlasted;
    }
    EXPECT_GT(outlasted, seeds / 2) << outlasted << " of " << seeds << " first runs lasted two minutes";
}

}  // namespace
