// A data folder that lacks, or holds a broken copy of, a file the game's loop needs: start-up refuses it
// with a message naming the file, where the game used to idle on no menu or stall at the first crash.
#include "app/required_content.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tests/support/expect_log.h"
#include "tests/support/run_game.h"

namespace {
namespace fs = std::filesystem;

// Gives each test its own copy of the data folder and points Resources at it, so files can be
// broken without touching the shipped ones.
class RequiredContent : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameComponents();
        // Read before the switch below: it is both the source of the copy and the folder TearDown
        // puts back.
        previous_ = Resources::DataDirectory();
        root_ = fs::temp_directory_path() / ("sidetrack_required_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(previous_, root_ / "data", fs::copy_options::recursive);
        Resources::SetDataDirectory((root_ / "data").string());
    }
    void TearDown() override {
        // Switched back first, so Resources does not name a deleted folder and the next SetUp
        // copies from the real one.
        Resources::SetDataDirectory(previous_);
        fs::remove_all(root_);
    }
    fs::path File(const std::string& relative) const { return root_ / "data" / (relative + ".json"); }

    fs::path root_;
    std::string previous_;
};

// One way to break a file, with the part of the start-up message that must report it.
struct Breakage {
    const char* what;
    // Writes the broken file over a copy of the shipped one (given as text); nullptr removes it.
    std::string (*make)(const std::string& shipped);
    const char* message;
};

// Half a file leaves its outer brace open, so parsing fails. The last entry puts a name right
// after the first brace: {"name": "A"} becomes {"name": "twice", "name": "A"}. "holds no '" stops
// at the quote, so one text serves all the files whatever object each lacks.
const Breakage kBreakages[] = {
    {"missing", nullptr, "is missing"},
    {"cut short", [](const std::string& s) { return s.substr(0, s.size() / 2); },
     "cannot be read: parse error"},
    {"with no objects", [](const std::string&) { return std::string(R"({"objects": []})"); }, "holds no '"},
    {"with a member listed twice",
     [](const std::string& s) { return "{\"name\": \"twice\", " + s.substr(s.find('{') + 1); },
     "is listed twice"},
};

const char* const kRequiredFiles[] = {"scenes/Merge",       "ui/screens/FrontUI",    "ui/screens/IngameUI",
                                      "ui/screens/PauseUI", "ui/popups/SaveMePopup", "ui/screens/GameoverUI"};

TEST_F(RequiredContent, TheShippedDataHasEverythingTheLoopNeeds) {
    LogCapture log;
    EXPECT_EQ(CheckRequiredContent(), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Six files times four breakages give 24 checks, each with a single broken file in the folder.
TEST_F(RequiredContent, EachNeededFileBrokenInEachWayIsNamedInTheStartUpError) {
    for (const char* file : kRequiredFiles) {
        const auto shipped = FileIO::ReadAll(File(file).string());
        ASSERT_TRUE(shipped) << file;
        for (const Breakage& b : kBreakages) {
            SCOPED_TRACE(std::string(file) + " " + b.what);
            // The temporary stream closes at the end of the statement, so the broken text is on
            // disk before the check reads it.
            if (b.make)
                std::ofstream(File(file), std::ios::binary | std::ios::trunc) << b.make(*shipped);
            else
                fs::remove(File(file));
            LogCapture log;
            // A missing file is also logged where the game looked for it.
            std::optional<ExpectLogError> notFound;
            if (!b.make) notFound.emplace("Resource not found: '" + std::string(file) + "'");
            const auto fault = CheckRequiredContent();
            ASSERT_TRUE(fault.has_value());
            EXPECT_NE(fault->find(std::string(file) + ".json"), std::string::npos) << *fault;
            EXPECT_NE(fault->find(b.message), std::string::npos) << *fault;
            // Puts the file back, also after a removal; otherwise the next file's check could
            // report this one instead.
            std::ofstream(File(file), std::ios::binary | std::ios::trunc) << *shipped;
        }
    }
}

TEST_F(RequiredContent, TheGameExitsWithAnErrorInsteadOfPlayingABrokenFolder) {
    std::ofstream(File("ui/screens/GameoverUI"), std::ios::trunc) << R"({"objects": [{"name": "Gameover",)";
    // Inside root_, so TearDown deletes whatever the game saves there.
    const fs::path profile = root_ / "profile";
    // The single quotes keep a path with spaces as one shell argument, and 2>&1 puts error
    // messages into the same output as the report.
    const auto [status, output] =
        game_test::RunGameBinary("--headless --autoplay --seconds 30 --report - --assets '" +
                                 (root_ / "data").string() + "' --data-dir '" + profile.string() + "' 2>&1");
    // Checked apart from the next line, because -1 is also non-zero and would pass there as a
    // refusal by the game.
    ASSERT_NE(status, -1);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("ui/screens/GameoverUI.json"), std::string::npos) << output;
    EXPECT_EQ(output.find("\"runs\""), std::string::npos) << "no session is played: " << output;
}
}  // namespace
