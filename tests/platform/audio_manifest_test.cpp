// The sound manifest as the game reads it at start-up: what loads, and what a broken or hostile manifest
// gets (a logged error, the rest of the clips, never a file outside the sound folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/resources.h"
#include "tests/support/expect_log.h"

namespace {

// Gives each test its own sound folder in a temporary directory and a recording audio backend. The
// data directory and the backend are process-wide state, so TearDown has to put them back for the
// tests that follow.
class AudioManifest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Resources::DataDirectory();
        // The process id keeps test processes running at the same time out of each other's folder.
        // Tests within one process share the path, which is why TearDown deletes it.
        dir_ = std::filesystem::temp_directory_path() / ("sidetrack-manifest-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Sounds");
        Resources::SetDataDirectory(dir_.string());
        Audio::SetBackend(std::make_unique<RecordingAudioBackend>());
    }
    void TearDown() override {
        Audio::SetBackend(nullptr);
        Resources::SetDataDirectory(saved_);
        std::filesystem::remove_all(dir_);
    }
    // Opening the stream truncates the file, so each call replaces the whole manifest. The
    // temporary stream closes at the end of the statement, which puts the text on disk before
    // LoadClips reads it.
    void Write(const std::string& text) { std::ofstream(dir_ / "Sounds" / "manifest.json") << text; }

    std::string saved_;
    std::filesystem::path dir_;
};

TEST_F(AudioManifest, GoodEntriesLoadWithTheirLengthsAndLoopFlags) {
    Write(R"({"clips": [{"name": "coin", "file": "coin.wav", "length": 0.25},
                         {"name": "music", "file": "music.ogg", "length": 32.0, "loop": true}]})");
    // The return value is the number of clips loaded. The coin entry has no loop key, and the
    // check below shows that this means not loopable.
    EXPECT_EQ(Audio::LoadClips(), 2);
    const AudioClip* coin = Audio::FindClip("coin");
    const AudioClip* music = Audio::FindClip("music");
    ASSERT_TRUE(coin && music);
    EXPECT_FLOAT_EQ(coin->length, 0.25f);
    EXPECT_FALSE(coin->loopable);
    EXPECT_TRUE(music->loopable);
    EXPECT_EQ(Audio::FindClip("nothing"), nullptr);
}

TEST_F(AudioManifest, BadEntriesAreSkippedWithAnErrorAndTheRestLoad) {
    struct Case {
        const char* entry;
        const char* error;
    };
    // Each entry is paired with the error text it should log. They cover paths that leave the
    // folder, a dot file, lengths below or far above the accepted range, missing or wrongly typed
    // fields, an entry that is no object, and a repeated name.
    const Case cases[] = {
        {R"({"name": "escape", "file": "../../etc/passwd", "length": 1})",
         "without a usable name, file or length"},
        {R"({"name": "absolute", "file": "/etc/passwd", "length": 1})",
         "without a usable name, file or length"},
        {R"({"name": "hidden", "file": ".profile", "length": 1})", "without a usable name, file or length"},
        {R"({"name": "negative", "file": "a.wav", "length": -3})", "without a usable name, file or length"},
        {R"({"name": "endless", "file": "a.wav", "length": 1e9})", "without a usable name, file or length"},
        {R"({"name": "textual", "file": "a.wav", "length": "long"})",
         "without a usable name, file or length"},
        {R"({"file": "a.wav", "length": 1})", "without a usable name, file or length"},
        {R"({"name": 5, "file": ["a.wav"], "length": 1})", "without a usable name, file or length"},
        {R"("just a string")", "without a usable name, file or length"},
        {R"({"name": "good", "file": "b.wav", "length": 2})", "listed twice"},
    };
    for (const Case& c : cases) {
        // The good entry comes first. In the duplicate case the lengths are 0.5 and 2, so reading
        // 0.5 afterwards tells which one was kept.
        SCOPED_TRACE(c.entry);
        Write(std::string(R"({"clips": [{"name": "good", "file": "good.wav", "length": 0.5}, )") + c.entry +
              "]}");
        // Has to exist before the load, since that is when the error is logged.
        ExpectLogError expect(c.error);
        // One in every round also shows that a load starts from an empty list: "good" from the
        // round before is neither added to the count nor taken for a duplicate.
        EXPECT_EQ(Audio::LoadClips(), 1);
        ASSERT_TRUE(Audio::FindClip("good"));
        EXPECT_FLOAT_EQ(Audio::FindClip("good")->length, 0.5f) << "the first of two entries is kept";
    }
}

TEST_F(AudioManifest, ABrokenManifestMeansNoSoundAndNoManifestOnlyAWarning) {
    // The list is never closed, so the text is not valid JSON. The complete coin entry is not
    // rescued from it, and the count is zero.
    Write(R"({"clips": [{"name": "coin", "file": "coin.wav", "length": 0.25},)");
    {
        ExpectLogError expect("is broken");
        EXPECT_EQ(Audio::LoadClips(), 0);
    }
    // Valid JSON this time, but clips is an object where a list is needed, which has an error of
    // its own.
    Write(R"({"clips": {"name": "coin"}})");
    {
        ExpectLogError expect("no clip list");
        EXPECT_EQ(Audio::LoadClips(), 0);
    }
    std::filesystem::remove(dir_ / "Sounds" / "manifest.json");
    // No error is expected around this call, unlike the two above.
    EXPECT_EQ(Audio::LoadClips(), 0);
    EXPECT_TRUE(Audio::Clips().empty());
}

}  // namespace
