#pragma once
// A profile on an in-memory disk with the catalogues it needs, saving inside Save so that a test can look
// at the files at once, and a relaunch that reads it back as a new process would.
#include <gtest/gtest.h>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/upgrades.h"
#include "platform/application.h"
#include "profile/player_info.h"
#include "tests/profile/memory_file_system.h"

class ProfileFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetPersistentDataPath("/save");
        ASSERT_TRUE(Characters::LoadFile());
        ASSERT_TRUE(CharacterThemes::LoadFile());
        Upgrades::LoadFile();
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(false);
    }
    void TearDown() override {
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(true);
    }
    PlayerInfo& Relaunch() {
        PlayerInfo::ResetInstance();
        return PlayerInfo::Instance();
    }

    MemoryFileSystem fs;
    ScopedFileSystem scoped{fs};
};
