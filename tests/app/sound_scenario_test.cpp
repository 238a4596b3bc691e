// The sound of whole sessions, heard through the silent backend's record: what a real run plays and in
// which order, the same record for the same seed, the pause silencing everything, and the sound option
// kept across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"
#include "core/game.h"
#include "platform/audio.h"
#include "profile/settings.h"
#include "tests/app/game_fixture.h"
#include "tests/support/run_game.h"

namespace {

struct SoundLine {
    long long frame = 0;
    std::string kind;
    std::string clip;
    float value = 0.0f;
};

std::vector<SoundLine> ReadSoundLog(const std::string& path) {
    std::vector<SoundLine> lines;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream words(text);
        SoundLine l;
        words >> l.frame >> l.kind >> l.clip >> l.value;
        lines.push_back(l);
    }
    return lines;
}

// The index of the first play of `clip` at or after `from`; -1 when there is none.
long First(const std::vector<SoundLine>& log, const std::string& clip, long from = 0) {
    for (long i = from; i < static_cast<long>(log.size()); ++i)
        if (log[static_cast<std::size_t>(i)].kind == "play" && log[static_cast<std::size_t>(i)].clip == clip)
            return i;
    return -1;
}

class SoundScenario : public ::testing::Test {
  protected:
    void SetUp() override { game_test::ClearTestDataDir(); }
    void TearDown() override { game_test::ClearTestDataDir(); }

    // One headless autopilot run of the binary from a fresh profile, its sound record read back.
    static std::vector<SoundLine> OneRunHeard(int seed) {
        game_test::ClearTestDataDir();
        const std::string log =
            game_test::TestDataDir() + "/../sidetrack-sound-" + std::to_string(seed) + ".log";
        const auto r = game_test::RunGameBinary(
            "--headless --autoplay --skill 0.8 --runs 1 --seconds 400 --seed " + std::to_string(seed) +
            " --data-dir '" + game_test::TestDataDir() + "' --sound-log '" + log + "' 2>/dev/null");
        EXPECT_EQ(r.status, 0);
        auto lines = ReadSoundLog(log);
        std::filesystem::remove(log);
        return lines;
    }
};

TEST_F(SoundScenario, ARealRunPlaysItsMusicCoinsMovesAndCrashInOrder) {
    if (!std::filesystem::exists(std::string(SIDETRACK_DATA_DIR) + "/Sounds/manifest.json"))
        GTEST_SKIP() << "no sound folder";
    const auto log = OneRunHeard(5);
    ASSERT_FALSE(log.empty());
    const long music = First(log, "music_main");
    const long start = First(log, "start");
    const long coin = First(log, "coin_pickup");
    const long move = std::min(First(log, "dodge_left") < 0 ? 1L << 40 : First(log, "dodge_left"),
                               First(log, "dodge_right") < 0 ? 1L << 40 : First(log, "dodge_right"));
    const long jump = First(log, "jump");
    const long crash = First(log, "die");
    ASSERT_GE(music, 0) << "the music plays from the start";
    ASSERT_GE(start, 0) << "the run starts with its jingle";
    ASSERT_GE(coin, 0);
    ASSERT_LT(move, 1L << 40) << "no lane change was heard";
    ASSERT_GE(jump, 0);
    ASSERT_GE(crash, 0);
    EXPECT_LT(music, start);
    EXPECT_LT(start, coin);
    EXPECT_LT(coin, crash);
    EXPECT_LT(move, crash);
    EXPECT_LT(jump, crash);
    // The start jingle ducks the music: it goes down to silence and comes back.
    bool silenced = false, back = false;
    for (long i = start; i < static_cast<long>(log.size()); ++i) {
        const SoundLine& l = log[static_cast<std::size_t>(i)];
        if (l.kind != "volume" || l.clip != "music_main") continue;
        if (l.value == 0.0f) silenced = true;
        if (silenced && l.value > 0.2f) back = true;
    }
    EXPECT_TRUE(silenced && back) << "the music was not ducked under the start jingle";
    // Coins in a row climb: some coin plays above the base pitch.
    bool climbed = false;
    for (const SoundLine& l : log)
        if (l.kind == "play" && l.clip == "coin_pickup" && l.value > 1.05f) climbed = true;
    EXPECT_TRUE(climbed) << "no coin chain climbed the pitch stairway";
    // The run ends on the game-over count-up.
    EXPECT_GE(First(log, "countup_tick", crash), 0);
}

TEST_F(SoundScenario, TheSameSeedIsHeardTheSameFromAFreshProfile) {
    const auto a = OneRunHeard(8);
    const auto b = OneRunHeard(8);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].frame, b[i].frame) << i;
        EXPECT_EQ(a[i].clip, b[i].clip) << i;
        if (a[i].frame != b[i].frame || a[i].clip != b[i].clip) break;
    }
}

class SoundInGame : public game_test::GameFixture {};

TEST_F(SoundInGame, PausingTheRunPausesTheSoundAndResumingResumesIt) {
    StartRunningSettled();
    RecordingAudioBackend* recorder = Audio::Recorder();
    ASSERT_TRUE(recorder);
    EXPECT_FALSE(recorder->paused());
    game->TriggerPause(true);
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_TRUE(recorder->paused());
    game->TriggerPause(false);
    EXPECT_FALSE(recorder->paused());
}

TEST_F(SoundInGame, SoundTurnedOffIsSilentAtOnceAndStaysOffAfterARestart) {
    RecordingAudioBackend* recorder = Audio::Recorder();
    ASSERT_TRUE(recorder);
    EXPECT_EQ(recorder->listenerVolume(), 1.0f) << "a fresh install has sound on";
    Settings::SetOptionSound(false);
    EXPECT_EQ(recorder->listenerVolume(), 0.0f);
    Boot();  // the next start, on the same data folder
    recorder = Audio::Recorder();
    ASSERT_TRUE(recorder);
    EXPECT_FALSE(Settings::optionSound());
    EXPECT_EQ(recorder->listenerVolume(), 0.0f);
    Settings::SetOptionSound(true);
    EXPECT_EQ(recorder->listenerVolume(), 1.0f);
}

}  // namespace
