/*
 * Checks that PlayerPrefs keeps typed values in prefs.json under the persistent data path, and how
 * it answers when that file is missing, damaged or holds the wrong type. PlayerPrefs and
 * Application are static, so the fixture points the path at a temporary folder of its own,
 * reloads, and undoes both afterwards. Reload makes PlayerPrefs forget what it has in memory, so a
 * read after it shows what really reached the disk. Some tests write the file by hand instead, to
 * store content that the setters would not produce.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tests/support/expect_log.h"

namespace {
// Preferences in a persistent data folder of their own, read afresh at the start of every test.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousPath_ = Application::persistentDataPath();
        // The process id and the test name keep apart runs that execute at the same time.
        dir_ = std::filesystem::temp_directory_path() /
               ("sidetrack_prefs_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Application::SetPersistentDataPath(dir_.string());
        // Has to follow the path change, or values read from the previous folder would remain in
        // memory.
        PlayerPrefs::Reload();
    }
    // The old path is restored before the reload, so later tests do not see this test's values or
    // write into the folder deleted here.
    void TearDown() override {
        Application::SetPersistentDataPath(previousPath_);
        PlayerPrefs::Reload();
        std::filesystem::remove_all(dir_);
    }
    [[nodiscard]] std::string File() const { return (dir_ / "prefs.json").string(); }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next call reads it.
    void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }

    std::filesystem::path dir_;

  private:
    std::string previousPath_;
};
}  // namespace

TEST_F(PlayerPrefsTest, ValuesPersistAcrossAReload) {
    PlayerPrefs::SetString("name", "Runner \xC3\xA9");
    PlayerPrefs::SetInt("highscore", 123456);
    PlayerPrefs::SetInt("negative", -7);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("empty", "");
    // No save call comes first: each setter has already written the file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Runner \xC3\xA9");
    EXPECT_EQ(PlayerPrefs::GetInt("highscore"), 123456);
    EXPECT_EQ(PlayerPrefs::GetInt("negative"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty string is a value, not an absence, so the fallback is not used.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "fallback"), "");
}

TEST_F(PlayerPrefsTest, MissingOrMistypedKeysGiveTheFallback) {
    PlayerPrefs::SetString("text", "abc");
    PlayerPrefs::SetInt("number", 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "none"), "none");
    LogCapture log;
    ExpectLogError mistyped("Preference 'text' holds \"abc\"");
    EXPECT_EQ(PlayerPrefs::GetInt("text", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("text", 2.5f), 2.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "a mistyped value is logged, an absent one is not";
    // A stored integer is readable as a float; the mismatch concerns text, not the kind of number.
    EXPECT_EQ(PlayerPrefs::GetFloat("number"), 5.0f);
}

TEST_F(PlayerPrefsTest, StoredNumbersOutsideTheirRangeAreLoggedAndGiveTheFallback) {
    struct Case {
        const char* stored;
        int asInt;      // what GetInt(key, -7) answers
        float asFloat;  // what GetFloat(key, -7.5f) answers
        int errors;     // logged by the two reads together
    };
    // Each read is judged by its own type. 3000000000 is above the int limit of 2147483647 but
    // fits a float, so just GetInt falls back and one error is logged; 1e300 is too large for both
    // and gives two. 4.0 is whole and accepted as an int, whereas 4.5 is refused rather than cut
    // to 4. The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not
    // fit an int.
    const Case cases[] = {
        {"1e300", -7, -7.5f, 2},
        {"-1e300", -7, -7.5f, 2},
        {"3000000000", -7, 3e9f, 1},
        {"-3000000000", -7, -3e9f, 1},
        {"18446744073709551615", -7, 1.8446744e19f, 1},
        {"2147483647", 2147483647, 2147483647.0f, 0},
        {"-2147483648", -2147483647 - 1, -2147483648.0f, 0},
        {"4.0", 4, 4.0f, 0},
        {"4.5", -7, 4.5f, 1},
        {"\"12\"", -7, -7.5f, 2},
        {"true", -7, -7.5f, 2},
        {"[1]", -7, -7.5f, 2},
        {"{\"a\": 1}", -7, -7.5f, 2},
        {"null", -7, -7.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The value is pasted in as raw JSON, which allows types no setter writes, such as arrays
        // or null.
        WriteFile(std::string(R"({"OPTION_SOUND": )") + c.stored + "}");
        PlayerPrefs::Reload();
        LogCapture log;
        // Optional, so that the cases without errors set up no expectation.
        std::optional<ExpectLogError> outOfRange;
        if (c.errors > 0) outOfRange.emplace("Preference 'OPTION_SOUND' holds");
        EXPECT_EQ(PlayerPrefs::GetInt("OPTION_SOUND", -7), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat("OPTION_SOUND", -7.5f), c.asFloat);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        if (c.errors > 0) {
            EXPECT_TRUE(log.Contains("'OPTION_SOUND'")) << "the message names the key";
        }
    }
}

TEST_F(PlayerPrefsTest, SettingAKeyAgainReplacesItsValueAndType) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetString("k", "now text");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "now text");
    ExpectLogError asNumber("Preference 'k' holds \"now text\"");
    // Answers -1 rather than the old 1, which shows that the integer was replaced and not kept
    // beside the text.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
}

TEST_F(PlayerPrefsTest, DeleteKeyRemovesItForGood) {
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("drop", 2);
    PlayerPrefs::DeleteKey("drop");
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    EXPECT_EQ(PlayerPrefs::GetInt("drop", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("keep"), 1);
    // Deleting an absent key is allowed and leaves the other values alone.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_EQ(PlayerPrefs::GetInt("keep"), 1);
}

TEST_F(PlayerPrefsTest, EveryChangeIsOnDiskAtOnceWithNoTemporaryFileLeft) {
    PlayerPrefs::SetInt("coins", 10);
    // Reads the file directly, with no Reload or other call in between, so the setter itself must
    // have written it.
    auto text = FileIO::ReadAll(File());
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("coins"), std::string::npos);
    EXPECT_FALSE(FileIO::Exists(File() + ".tmp"));
}

TEST_F(PlayerPrefsTest, AMissingDataFolderIsCreatedOnTheFirstWrite) {
    // Two levels are missing, so creating just the last folder would not be enough. It lies inside
    // dir_, and TearDown removes it along with the rest.
    const auto nested = dir_ / "deeper" / "still";
    Application::SetPersistentDataPath(nested.string());
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("x", 3);
    EXPECT_TRUE(FileIO::Exists((nested / "prefs.json").string()));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
}

TEST_F(PlayerPrefsTest, ACorruptFileIsLoggedAndLeftAloneUntilAValueIsSet) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"torn write", R"({"coins": 12, "na)"},
        {"not an object", "[1, 2, 3]"},
        {"binary junk", "\x01\x02\xff\xfe"},
        {"a bare number", "42"},
        {"an empty file", ""},
        {"a key listed twice", R"({"coins": 1, "coins": 2})"},
        {"nested past any real file", std::string(600, '[') + std::string(600, ']')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.text);
        // Runs before the log capture starts, so the single error counted below comes from the
        // first read and not from Reload. The reads after it answer with their fallbacks without
        // logging again.
        PlayerPrefs::Reload();
        LogCapture log;
        ExpectLogError corrupt("Preferences file " + File() + " is not a JSON object");
        EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        EXPECT_EQ(PlayerPrefs::GetString("name", "fallback"), "fallback");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "logged once, on the first read";
        EXPECT_TRUE(log.Contains(File())) << "the message names the file";
        // The damaged content stays on disk byte for byte until something is set.
        EXPECT_EQ(FileIO::ReadAll(File()), c.text) << "reading never rewrites the file";

        // The setter replaces the damaged file with a valid one, which the reload then proves.
        PlayerPrefs::SetInt("coins", 7);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7) << "a new value makes the file whole again";
    }
}

TEST_F(PlayerPrefsTest, AValueThatIsNotValidUtf8IsStoredWithoutThrowing) {
    // The byte 0xff never occurs in UTF-8. What the name reads back as is left open here; the test
    // asks that storing it does not throw and does not block later writes.
    EXPECT_NO_THROW(PlayerPrefs::SetString("name", "bad \xff byte"));
    EXPECT_NO_THROW(PlayerPrefs::SetInt("after", 1));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1) << "later values still reach the file";
}
