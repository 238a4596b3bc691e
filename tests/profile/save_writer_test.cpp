// Saving when the disk says no, saving on the writer thread, and killing the process in the middle of it.
#include "profile/save_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/upgrades.h"
#include "platform/application.h"
#include "platform/log.h"
#include "profile/file_system.h"
#include "profile/player_info.h"
#include "tests/profile/memory_file_system.h"
#include "tests/support/expect_log.h"

namespace {

void LoadCatalogues() {
    ASSERT_TRUE(Characters::LoadFile());
    ASSERT_TRUE(CharacterThemes::LoadFile());
    Upgrades::LoadFile();
}

// Counts the profile's save notifications for one test.
struct Notifications {
    int failed = 0;
    int recovered = 0;
    Notifications() {
        PlayerInfo::OnSaveFailed.SubscribeOnce(this, [this] { ++failed; });
        PlayerInfo::OnSaveRecovered.SubscribeOnce(this, [this] { ++recovered; });
    }
    ~Notifications() {
        PlayerInfo::OnSaveFailed.Unsubscribe(static_cast<const void*>(this));
        PlayerInfo::OnSaveRecovered.Unsubscribe(static_cast<const void*>(this));
    }
};

// Each case runs with the writer thread and with saves written inside Save.
class SaveTrouble : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        Application::SetPersistentDataPath("/save");
        LoadCatalogues();
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(GetParam());
    }
    void TearDown() override {
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(true);
    }
    PlayerInfo& Relaunch() {
        PlayerInfo::ResetInstance();
        return PlayerInfo::Instance();
    }
    // One save point of the game: a payout, then the save it asks for, finished.
    void PayAndSave(PlayerInfo& p, int coins) {
        p.AddCoins(coins);
        p.SaveIfDirty();
        p.WaitForPendingSaves();
    }
    std::string Slot(int n) const { return "/save/playerdata." + std::to_string(n); }

    MemoryFileSystem fs;
    ScopedFileSystem scoped{fs};
};

TEST_P(SaveTrouble, ARefusingDiskIsToldAtEverySavePointRetriedAndNoPaidCoinIsLostOnceItSaves) {
    struct Case {
        const char* what;
        void (*refuse)(MemoryFileSystem&, bool);
    };
    const Case cases[] = {
        {"read-only folder", [](MemoryFileSystem& m, bool on) { m.readOnly = on; }},
        {"full disk", [](MemoryFileSystem& m, bool on) { m.full = on; }},
        {"every slot a folder",
         [](MemoryFileSystem& m, bool on) {
             for (int s = 0; s < 5; ++s) {
                 const std::string slot = "/save/playerdata." + std::to_string(s);
                 if (on) {
                     m.folders.insert(slot);
                     m.files.erase(slot);
                 } else {
                     m.folders.erase(slot);
                 }
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs.files.clear();
        PlayerInfo& p = Relaunch();
        Notifications told;
        LogCapture log;
        ExpectLogError expect("Error saving player info: All attempts to write failed");
        PayAndSave(p, 100);
        ASSERT_FALSE(p.saveFailing());
        const auto goodFiles = fs.files;

        c.refuse(fs, true);
        PayAndSave(p, 50);
        EXPECT_EQ(told.failed, 1);
        EXPECT_TRUE(p.saveFailing());
        EXPECT_TRUE(p.dirty()) << "the next save point must try again";
        EXPECT_EQ(p.GetAmountOfCoins(), 150);
        PayAndSave(p, 25);
        EXPECT_EQ(told.failed, 2) << "every failed save point tells the player";
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_TRUE(log.Contains("Error saving player info: All attempts to write failed"));
        if (c.refuse != cases[2].refuse) {
            EXPECT_EQ(fs.files, goodFiles) << "the good saves are untouched";
        }

        c.refuse(fs, false);
        p.SaveIfDirty();  // the next save point; nothing new since the failures
        p.WaitForPendingSaves();
        EXPECT_EQ(told.recovered, 1);
        EXPECT_FALSE(p.saveFailing());
        EXPECT_FALSE(p.dirty());
        PayAndSave(p, 1);
        EXPECT_EQ(told.recovered, 1) << "told once, when it comes back";
        EXPECT_EQ(told.failed, 2);
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_EQ(Relaunch().GetAmountOfCoins(), 176);
    }
}

TEST_P(SaveTrouble, SlotsThatAreFoldersAreWrittenAroundAndEveryLoadFindsTheNewestSave) {
    for (const std::set<int>& blocked : {std::set<int>{2}, std::set<int>{0, 1}, std::set<int>{1, 3, 4}}) {
        SCOPED_TRACE(::testing::PrintToString(blocked));
        fs.files.clear();
        fs.folders.clear();
        for (int s : blocked) fs.folders.insert(Slot(s));
        PlayerInfo* p = &Relaunch();
        LogCapture log;
        Notifications told;
        for (int i = 1; i <= 8; ++i) {
            PayAndSave(*p, 1);
            // Every save lands somewhere: a new process reads it back, then saves on from where it stands.
            p = &Relaunch();
            ASSERT_EQ(p->GetAmountOfCoins(), i);
        }
        EXPECT_EQ(told.failed, 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Writer, SaveTrouble, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Background" : "Inline"; });

// A file system whose writes wait until the test lets them go, to line saves up behind a slow disk.
class GatedFileSystem {
  public:
    explicit GatedFileSystem(MemoryFileSystem& fs) {
        fs.beforeWrite = [this](const std::string& path) {
            std::unique_lock lock(mutex_);
            ++started_;
            startedChanged_.notify_all();
            open_.wait(lock, [this] { return opened_; });
        };
    }
    void WaitForWrites(int n) {
        std::unique_lock lock(mutex_);
        startedChanged_.wait(lock, [&] { return started_ >= n; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        opened_ = true;
        open_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable open_, startedChanged_;
    bool opened_ = false;
    int started_ = 0;
};

class BackgroundSaves : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetPersistentDataPath("/save");
        LoadCatalogues();
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(true);
    }
    void TearDown() override {
        PlayerInfo::ResetInstance();
        fs.beforeWrite = nullptr;
    }
    MemoryFileSystem fs;
    ScopedFileSystem scoped{fs};
};

TEST_F(BackgroundSaves, SavesBehindASlowDiskKeepTheirOrderAndOnlyTheNewestWaitingOneIsWritten) {
    PlayerInfo& p = PlayerInfo::Instance();
    GatedFileSystem gate(fs);
    p.amountOfCoins = 1;
    p.Save();
    gate.WaitForWrites(1);  // the first save is on the disk's way
    for (int coins = 2; coins <= 6; ++coins) {
        p.amountOfCoins = coins;
        p.Save();  // returns at once: the frame does not wait for the disk
    }
    EXPECT_FALSE(p.dirty());
    gate.Open();
    p.WaitForPendingSaves();
    // The first save's two files, then only the newest of the five that waited behind it.
    EXPECT_EQ(fs.writes, 4);
    PlayerInfo::ResetInstance();
    EXPECT_EQ(PlayerInfo::Instance().GetAmountOfCoins(), 6);
}

TEST_F(BackgroundSaves, QuittingAndGoingToTheBackgroundWaitForTheDisk) {
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "background");
        PlayerInfo::ResetInstance();
        fs.beforeWrite = nullptr;
        PlayerInfo& p = PlayerInfo::Instance();
        GatedFileSystem gate(fs);
        p.amountOfCoins = quit ? 70 : 80;
        std::thread disk([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            gate.Open();
        });
        if (quit)
            Application::OnApplicationQuit();
        else
            Application::OnApplicationPause(true);
        // Whatever the process does next (it may be ended at once), the disk has the coins.
        const auto it = fs.files.find("/save/playerdata.1");
        EXPECT_NE(it, fs.files.end());
        disk.join();
        fs.beforeWrite = nullptr;
        PlayerInfo::ResetInstance();
        EXPECT_EQ(PlayerInfo::Instance().GetAmountOfCoins(), quit ? 70 : 80);
    }
}

// On the real disk: a child process saves in a loop on the writer thread and is killed at some moment;
// what it leaves must load as its newest profile or the one before, never less than it had confirmed.
TEST(SaveKill, AProcessKilledDuringBackgroundSavesLeavesTheNewestOrThePreviousProfile) {
    LoadCatalogues();
    PlayerInfo::ResetInstance();
    FileSystem::SetCurrent(nullptr);
    constexpr int kConfirmEvery = 5;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        const auto dir = std::filesystem::temp_directory_path() /
                         ("sidetrack-kill-" + std::to_string(::getpid()) + "-" + std::to_string(round));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetPersistentDataPath(dir.string());
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            Log::SetSink([](LogLevel, std::string_view) {});
            PlayerInfo::SetSavesInBackground(true);
            PlayerInfo& p = PlayerInfo::Instance();
            for (int i = 1;; ++i) {
                p.AddCoins(1);
                p.Save();
                if (i % kConfirmEvery != 0) continue;
                p.WaitForPendingSaves();
                const int32_t confirmed = p.GetAmountOfCoins();
                if (::write(pipeFds[1], &confirmed, sizeof confirmed) != sizeof confirmed) ::_exit(1);
            }
        }
        ::close(pipeFds[1]);
        int32_t confirmed = 0;
        int32_t value = 0;
        for (int seen = 0; seen < 1 + round % 5; ++seen)
            ASSERT_EQ(::read(pipeFds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
        confirmed = value;
        // Somewhere inside the next saves: in the encoding, a write, an fsync or a rename.
        std::this_thread::sleep_for(std::chrono::microseconds(137 * round));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        while (::read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            confirmed = value;
        ::close(pipeFds[0]);

        LogCapture log;
        const int coins = PlayerInfo::Instance().GetAmountOfCoins();
        EXPECT_FALSE(log.Contains("No save file could be read"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_GE(coins, confirmed) << "a save the child had seen finish was lost";
        EXPECT_LE(coins, confirmed + kConfirmEvery);
        PlayerInfo::ResetInstance();
        std::filesystem::remove_all(dir);
    }
    Application::SetPersistentDataPath(".");
}

}  // namespace

namespace {

// On the real disk: a child whose files may not grow past a few bytes (the disk is full as far as it
// can tell) saves and fails; the good save before it stays and no half-written file is left behind.
TEST(SaveOnFullDisk, AWriteThatRunsOutOfRoomLeavesTheLastGoodSaveAndNoTemporaryFile) {
    LoadCatalogues();
    PlayerInfo::ResetInstance();
    FileSystem::SetCurrent(nullptr);
    const auto dir =
        std::filesystem::temp_directory_path() / ("sidetrack-full-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    {
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins = 300;
        p.Save();
        p.WaitForPendingSaves();
        ASSERT_FALSE(p.saveFailing());
    }
    PlayerInfo::ResetInstance();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetSink([](LogLevel, std::string_view) {});
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as on a full disk
        const rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins = 999;
        p.Save();
        p.WaitForPendingSaves();
        ::_exit(p.saveFailing() && p.dirty() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must fail and keep the profile dirty";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_NE(entry.path().extension(), ".tmp") << "left behind: " << entry.path();
    LogCapture log;
    EXPECT_EQ(PlayerInfo::Instance().GetAmountOfCoins(), 300);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    PlayerInfo::ResetInstance();
    std::filesystem::remove_all(dir);
    Application::SetPersistentDataPath(".");
}

}  // namespace
