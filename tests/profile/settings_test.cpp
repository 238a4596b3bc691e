/*
 * Checks the defaults of the sound and reminder options and that changed choices outlive a
 * simulated relaunch, with the listener's volume following the sound option.
 */
#include "profile/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/prefs.h"

namespace {
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("sidetrack-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Application::SetPersistentDataPath(dir_.string());
        PlayerPrefs::Reload();
        Settings::Reset();
    }
    void TearDown() override {
        Settings::Reset();
        PlayerPrefs::Reload();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};
}  // namespace

TEST_F(SettingsTest, FreshInstallHasSoundOnAndRemindersOff) {
    EXPECT_TRUE(Settings::optionSound());
    EXPECT_FALSE(Settings::optionReminder());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(SettingsTest, ChoicesPersistAcrossLaunches) {
    Settings::SetOptionSound(false);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // The fallback 7 is neither on nor off, so reading 0 shows that the choice was really stored.
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_SOUND", 7), 0);
    Settings::SetOptionReminder(true);
    // The next launch.
    Settings::Reset();
    // Settings and prefs are both reset, so the checks below don't just see values left in memory.
    PlayerPrefs::Reload();
    EXPECT_FALSE(Settings::optionSound());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(Settings::optionReminder());
}
