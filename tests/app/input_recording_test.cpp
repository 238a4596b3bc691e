/*
 * Checks that captured input survives a save and a load, and that damaged text is refused whole.
 * Events go from Input::Feed through Capture, which stamps them with a frame number, to a file and
 * back; the refusal tests hand their text straight to LoadFromText. Input is static state, so the
 * round trip resets it before and after.
 */
#include "app/input_recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/resources.h"
#include "tests/support/expect_log.h"

namespace {
TEST(InputRecording, ASavedRecordingLoadsBackEventForEvent) {
    Input::Reset();
    InputRecording recording;
    // 10.5 and 20.25 are exact in binary and need few decimals, so the loaded position can be
    // compared for equality.
    Input::Feed({InputEvent::Type::FingerDown, 0, Vector2(10.5f, 20.25f), true});
    Input::Feed({InputEvent::Type::Key, static_cast<int>(Key::Escape), Vector2(0.0f), true});
    recording.Capture(7);
    const auto path =
        std::filesystem::temp_directory_path() / ("sidetrack_rec_" + std::to_string(::getpid()));
    ASSERT_TRUE(recording.Save(path.string()));
    InputRecording loaded;
    LogCapture log;
    ASSERT_TRUE(loaded.Load(path.string()));
    // Removed before the entry checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(loaded.entries().size(), 2u);
    EXPECT_EQ(loaded.entries()[0].frame, 7);
    EXPECT_EQ(loaded.entries()[0].event.position, Vector2(10.5f, 20.25f));
    EXPECT_TRUE(loaded.entries()[0].event.pressed);
    EXPECT_EQ(loaded.entries()[1].event.type, InputEvent::Type::Key);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Input::Reset();
}

TEST(InputRecording, ALineThatIsNotAnEventRefusesTheWholeRecordingNamingTheLine) {
    struct Case {
        const char* what;
        const char* line;
    };
    // Each line spoils one thing in the order frame, kind, id, x, y, pressed. The good line before
    // it has frame 2, so frame 3 is in order and only the last case, frame 1, goes backwards.
    // 4294967296 is 2^32, one more than 32 bits hold.
    const Case cases[] = {
        {"a frame past 64 bits", "99999999999999999999 0 0 1.000 2.000 1"},
        {"an id past 32 bits", "3 0 4294967296 1.000 2.000 1"},
        {"a position that is not a number", "3 0 0 nan 2.000 1"},
        {"an endless position", "3 0 0 1.000 inf 1"},
        {"a float past its range", "3 0 0 1e99 2.000 1"},
        {"an unknown kind", "3 9 0 1.000 2.000 1"},
        {"a key past the keyboard", "3 6 100000 0.000 0.000 1"},
        {"pressed neither 0 nor 1", "3 0 0 1.000 2.000 7"},
        {"a field missing", "3 0 0 1.000 2.000"},
        {"trailing words", "3 0 0 1.000 2.000 1 extra"},
        {"a frame before the last", "1 0 0 1.000 2.000 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputRecording recording;
        LogCapture log;
        ExpectLogError expect("'take.rec' line 3");
        EXPECT_FALSE(recording.LoadFromText(
            std::string("sidetrack-input 1\n2 0 0 0.000 0.000 1\n") + c.line + "\n", "take.rec"));
        EXPECT_TRUE(recording.entries().empty()) << "nothing of a refused recording is replayed";
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("'take.rec' line 3")) << "the message names the file and the line";
    }
}

TEST(InputRecording, ATextWithoutTheHeaderIsNotARecording) {
    // No text at all, another number after the word, a blank first line, and the right header with
    // words after it: the first line has to match as a whole.
    for (const char* text : {"", "sidetrack-input 2\n", "\n1 0 0 0 0 1\n", "sidetrack-input 1 and more\n"}) {
        InputRecording recording;
        LogCapture log;
        ExpectLogError expect("does not start with");
        EXPECT_FALSE(recording.LoadFromText(text, "take.rec")) << text;
        EXPECT_TRUE(log.Contains("does not start with")) << text;
    }
}
}  // namespace
