/*
 * Exercises resource lookup and the file helpers against real files in a temporary folder. For
 * each test the fixture builds a data folder with a file outside it, points the process-wide data
 * directory there, and puts the old setting back afterwards. Lookups go through that directory,
 * while the FileIO tests use full paths under the fixture's root.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/log.h"
#include "tests/support/expect_log.h"

namespace {
// A data folder of its own, with a file beside it that paths must not reach.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read before the setting is changed, because TearDown has to restore it for whatever runs
        // next in this process.
        previousDataDir_ = Resources::DataDirectory();
        // The process id and test name keep tests running in parallel out of each other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("sidetrack_resources_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder of the same name.
        std::filesystem::remove_all(root_);
        data_ = root_ / "data";
        // Creates the root and data folders on the way. It has to come before the writes, since an
        // ofstream does not create folders.
        std::filesystem::create_directories(data_ / "Text");
        Write(data_ / "Text/english_locale.txt", "locale");
        Write(data_ / "scenes_menu.json", "menu");
        Write(data_ / "plain", "plain");
        Write(root_ / "secret.txt", "outside");
        Resources::SetDataDirectory(data_.string());
    }
    void TearDown() override {
        Resources::SetDataDirectory(previousDataDir_);
        std::filesystem::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when Write
    // returns.
    static void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

    std::filesystem::path root_;
    std::filesystem::path data_;

  private:
    std::string previousDataDir_;
};
}  // namespace

TEST_F(ResourcesTest, PathsResolveUnderTheDataFolderWithTheirExtension) {
    struct Case {
        std::string path;
        const char* text;  // nullptr: refused or missing
    };
    // Names without an extension find both .txt and .json files, and "plain" matches as it is.
    // secret.txt does exist, so the paths to it are refused rather than missing. "Text/../plain"
    // is refused too, although it would end up back inside the data folder.
    const Case cases[] = {
        {"Text/english_locale", "locale"},
        {"Text/english_locale.txt", "locale"},
        {"scenes_menu", "menu"},
        {"plain", "plain"},
        {"Text", nullptr},  // a folder is no resource
        {"missing", nullptr},
        {"../secret", nullptr},
        {"Text/../../secret", nullptr},
        {"Text/../plain", nullptr},
        {(root_ / "secret").string(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        // Filled only for the failing cases, and before the load that logs. It ends with the
        // iteration, so each case has its own expectation.
        std::optional<ExpectLogError> notFound;
        if (!c.text) notFound.emplace("Resource not found: '" + c.path + "'");
        const auto text = Resources::LoadText(c.path);
        if (c.text) {
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, c.text);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        } else {
            EXPECT_FALSE(text.has_value());
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(c.path)) << "the message names the resource";
        }
    }
}

TEST_F(ResourcesTest, WriteAllAtomicReplacesTheContentAndLeavesNoTemporaryFile) {
    const std::string path = (root_ / "save.json").string();
    // The first text is longer so that overwriting without truncating would leave its tail behind
    // and show up below.
    ASSERT_TRUE(FileIO::WriteAllAtomic(path, "first version, longer than the second"));
    EXPECT_EQ(FileIO::ReadAll(path), "first version, longer than the second");
    ASSERT_TRUE(FileIO::WriteAllAtomic(path, "second"));
    EXPECT_EQ(FileIO::ReadAll(path), "second");
    ASSERT_TRUE(FileIO::WriteAllAtomic(path, ""));
    // A file that exists but is empty gives an empty string, which differs from the empty optional
    // returned for a missing file.
    EXPECT_EQ(FileIO::ReadAll(path), "");
    EXPECT_FALSE(FileIO::Exists(path + ".tmp"));
    // Also catches a temporary file whose name is not simply the target's with .tmp added.
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(ResourcesTest, WriteAllAtomicIntoAMissingFolderFailsWithAnError) {
    LogCapture log;
    ExpectLogError cannotWrite("Cannot write " + (root_ / "no_such_folder").string());
    const std::string path = (root_ / "no_such_folder" / "save.json").string();
    EXPECT_FALSE(FileIO::WriteAllAtomic(path, "data"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(FileIO::Exists(path));
}

TEST_F(ResourcesTest, FileHelpersReportWhatHappened) {
    const std::string nested = (root_ / "a" / "b").string();
    EXPECT_TRUE(FileIO::MakeDirectories(nested));
    EXPECT_TRUE(FileIO::MakeDirectories(nested)) << "an existing folder is fine";
    const std::string file = nested + "/f.txt";
    EXPECT_FALSE(FileIO::ReadAll(file).has_value());
    ASSERT_TRUE(FileIO::WriteAllAtomic(file, "x"));
    EXPECT_TRUE(FileIO::Exists(file));
    EXPECT_TRUE(FileIO::Delete(file));
    EXPECT_FALSE(FileIO::Exists(file));
    // Nothing is left to remove, so the second Delete reports false.
    EXPECT_FALSE(FileIO::Delete(file));
}
