// A save file written by an earlier build of the game must keep loading. Set SIDETRACK_WRITE_FIXTURE to
// a folder to write a new fixture there from the current build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/upgrades.h"
#include "platform/application.h"
#include "profile/disk_file_system.h"
#include "profile/player_info.h"

namespace {
const std::string kFixtureDir = std::string(SIDETRACK_DATA_DIR) + "/../tests/profile/fixtures/v1";
}

TEST(FixtureSave, FileWrittenByAnEarlierBuildLoads) {
    ASSERT_TRUE(Characters::LoadFile());
    ASSERT_TRUE(CharacterThemes::LoadFile());
    Upgrades::LoadFile();
    PlayerInfo::ResetInstance();
    if (const char* out = std::getenv("SIDETRACK_WRITE_FIXTURE")) {
        Application::SetPersistentDataPath(out);
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins = 4321;
        p.amountOfKeys = 12;
        p.currentCharacter = 2;
        p.SetHighestScore(98765);
        p.CollectSymbol(Characters::CharacterType::bexa, 7);
        p.UnlockTheme(Characters::CharacterType::kaito, 1);
        p.IncreasePowerupTier(PropType::supershoes);
        p.stats().Set(Stat::TaskCompleted, 12);
        p.Save();
        PlayerInfo::ResetInstance();
        GTEST_SKIP() << "fixture written to " << out;
    }
    // Read in place: the loader must not need to write.
    Application::SetPersistentDataPath(kFixtureDir);
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(p.amountOfCoins, 4321);
    EXPECT_EQ(p.amountOfKeys, 12);
    EXPECT_EQ(p.currentCharacter, 2);
    EXPECT_EQ(p.highestScore(), 98765);
    EXPECT_EQ(p.GetCollectedSymbols(Characters::CharacterType::bexa), 7);
    EXPECT_TRUE(p.IsThemeUnlockedForCharacter(Characters::CharacterType::kaito, 1));
    EXPECT_EQ(p.GetCurrentTier(PropType::supershoes), 1);
    EXPECT_EQ(p.stats().Get(Stat::TaskCompleted), 12);
    PlayerInfo::ResetInstance();
}
