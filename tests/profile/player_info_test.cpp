/*
 * Drives the player's profile through changes, saves and relaunches on a file system held in
 * memory. A change marks the PlayerInfo instance dirty; a save encodes its data, seals it in a
 * record with a checksum and writes that to two numbered slots, and the next instance loads the
 * newest slot that verifies and decodes. Some cases skip the profile and build payloads or records
 * by hand, to feed the decoder values a normal save would not hold. The instance, the current file
 * system and the catalogues are process-wide, so the fixture sets them up before each case and
 * drops the instance afterwards.
 */
#include "profile/player_info.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/helmets.h"
#include "catalogues/upgrades.h"
#include "core/game_stats.h"
#include "platform/application.h"
#include "platform/log.h"
#include "profile/file_util.h"
#include "profile/player_info_key.h"
#include "profile/profile_codec.h"
#include "profile/save_secret.h"
#include "tests/profile/memory_file_system.h"
#include "tests/support/expect_log.h"

using Tamsk::Common::FileUtil;
using CT = Characters::CharacterType;

namespace {
// The file system members are built before SetUp and destroyed after TearDown, so the profile
// never outlives the files it works on.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetPersistentDataPath("/save");
        // The catalogues are loaded before a profile is created. A failed assertion here makes the
        // test framework skip the body of the case, so no case runs on missing characters or
        // themes.
        ASSERT_TRUE(Characters::LoadFile());
        ASSERT_TRUE(CharacterThemes::LoadFile());
        Upgrades::LoadFile();
        PlayerInfo::ResetInstance();
        // These cases look at the files right after each save; the writer thread has cases of its own.
        PlayerInfo::SetSavesInBackground(false);
    }
    void TearDown() override {
        PlayerInfo::ResetInstance();
        // The setting belongs to the process, not to the instance, so it is switched back for
        // tests outside this fixture.
        PlayerInfo::SetSavesInBackground(true);
    }
    // A new process: the profile is read again from the files.
    PlayerInfo& Relaunch() {
        // A reference taken from an earlier Instance() call must not be used after this. The cases
        // therefore go on with the reference returned here.
        PlayerInfo::ResetInstance();
        return PlayerInfo::Instance();
    }
    std::string Slot(int n) const { return "/save/playerdata." + std::to_string(n); }

    // Declared before the scope that installs it: members are destroyed in reverse order, so the
    // file system is taken out of use before it goes away.
    MemoryFileSystem fs;
    ScopedFileSystem scoped{fs};
};

// A payload whose key dictionary holds exactly these entries (and empty upgrade maps).
std::string PayloadWith(const std::vector<std::pair<std::string, std::string>>& entries) {
    BinaryWriter w;
    w.WriteInt32(1);
    // The entry count comes first, then that many pairs of key and value. The two zeros at the end
    // are the counts of the upgrade maps, so the payload is complete and a decoding failure can
    // only come from the entries given.
    w.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const auto& [k, v] : entries) {
        w.WriteString(k);
        w.WriteString(v);
    }
    w.WriteInt32(0);
    w.WriteInt32(0);
    return w.bytes();
}
}  // namespace

TEST_F(ProfileTest, FreshInstallStartsNewAndFirstSaveWritesTwoIdenticalSlots) {
    PlayerInfo& p = PlayerInfo::Instance();
    // A new profile is dirty from the start, which is why SaveIfDirty writes although nothing was
    // changed.
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(p.amountOfKeys, 5);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), 3);
    p.SaveIfDirty();
    EXPECT_FALSE(p.dirty());
    // Checked before the comparison below, because operator[] would create missing files, and two
    // empty ones would compare equal.
    ASSERT_TRUE(fs.files.contains(Slot(0)) && fs.files.contains(Slot(1)));
    EXPECT_EQ(fs.files[Slot(0)].bytes, fs.files[Slot(1)].bytes);
}

TEST_F(ProfileTest, EveryStoredValueSurvivesARelaunch) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins = 1234;
    p.amountOfKeys = 17;
    p.SetHighestScore(4567);
    p.currentCharacter = 3;
    p.currentThemeIndex = 2;
    p.InitCurrentTaskSet(4, 3, true);
    p.IncrementCurrentTaskProgress(1, 5);
    p.CollectSymbol(CT::ravi, 3);
    p.UnlockTheme(CT::kaito, 1);
    p.ThemeSeen(CT::kaito, 1);
    p.IncreasePowerupTier(PropType::coinmagnet);
    p.IncreaseUpgradeAmount(PropType::headstart2000, 2);
    p.stats().Set(Stat::ChestesOpened, 7);
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::Chest;
    reward.rewardType = CelebrationRewardType::coins;
    reward.amount = 500;
    reward.Uid = 99;
    p.AddPendingReward(reward);
    p.firstInstallDate = *DateTime::FromCivil(2024, 3, 4, 17, 5, 9);
    p.shouldShowDuelsBreadcrumb = false;
    p.SaveIfDirty();
    // The encoded form serves as a fingerprint of the whole profile. Comparing it at the end
    // covers stored values that have no check of their own.
    const std::string before = ProfileCodec::Encode(p.data());

    PlayerInfo& q = Relaunch();
    EXPECT_FALSE(q.dirty());
    EXPECT_EQ(q.amountOfCoins, 1234);
    EXPECT_EQ(q.amountOfKeys, 17);
    EXPECT_EQ(q.highestScore(), 4567);
    EXPECT_EQ(q.currentCharacter, 3);
    EXPECT_EQ(q.currentThemeIndex, 2);
    // The call with 1 and 5 above reads back as 1, not 5.
    EXPECT_EQ(q.GetCurrentTaskProgress(1), 1);
    // The three symbols were collected for ravi, yet they are read here under gumbo.
    EXPECT_EQ(q.GetCollectedSymbols(CT::gumbo), 3);
    EXPECT_TRUE(q.IsThemeUnlockedForCharacter(CT::kaito, 1));
    EXPECT_TRUE(q.IsThemeSeenForCharacter(CT::kaito, 1));
    EXPECT_EQ(q.GetCurrentTier(PropType::coinmagnet), 1);
    EXPECT_EQ(q.GetUpgradeAmount(PropType::headstart2000), 2);
    EXPECT_EQ(q.stats().Get(Stat::ChestesOpened), 7);
    // Asserted, since the next line reads element 0.
    ASSERT_EQ(q.pendingRewards().size(), 1u);
    EXPECT_EQ(q.pendingRewards()[0].ToString(), reward.ToString());
    // The month comes first in the text form: 2024, 3, 4 gives 03/04/2024.
    EXPECT_EQ(q.firstInstallDate.operator DateTime().ToString(), "03/04/2024 17:05:09");
    EXPECT_FALSE(q.shouldShowDuelsBreadcrumb);
    EXPECT_EQ(ProfileCodec::Encode(q.data()), before);
}

TEST_F(ProfileTest, ABoardOutfitBoughtIsSavedAndOwnedAfterARelaunch) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Clears the dirty mark of a new profile, so that the later SaveIfDirty can write only because
    // of the outfit.
    p.Save();
    ASSERT_FALSE(p.dirty());
    // The purchase has to come first: switching on an outfit that is not owned is refused. Buying
    // also marks it as seen, which is checked after the relaunch.
    p.UnlockTheme(Helmets_HelmType::dasher, HelmetThemes_ThemeIdentifier::cometTheme01);
    p.helmetUserData().SetThemeActive(Helmets_HelmType::dasher, HelmetThemes_ThemeIdentifier::cometTheme01,
                                      true);
    // Only the outfit data has changed: that alone makes the next save point write.
    p.SaveIfDirty();
    PlayerInfo& q = Relaunch();
    const HelmetUserData& d = q.helmetUserData();
    EXPECT_TRUE(d.IsThemeOwned(Helmets_HelmType::dasher, HelmetThemes_ThemeIdentifier::cometTheme01));
    EXPECT_TRUE(d.IsThemeActive(Helmets_HelmType::dasher, HelmetThemes_ThemeIdentifier::cometTheme01));
    EXPECT_TRUE(d.HasThemeBeenSeen(Helmets_HelmType::dasher, HelmetThemes_ThemeIdentifier::cometTheme01));
    EXPECT_FALSE(d.IsThemeOwned(Helmets_HelmType::dasher, HelmetThemes_ThemeIdentifier::cometTheme02));
}

TEST_F(ProfileTest, HelmetsEquippedUnlockedLockedAndSeenAreKeptAcrossARelaunch) {
    ASSERT_TRUE(Helmets::Load());
    PlayerInfo& p = PlayerInfo::Instance();
    p.Save();
    std::vector<Helmets_HelmType> unlocked;
    // The listener refers to the local vector. Relaunch replaces this profile before the vector
    // goes out of scope.
    p.OnHelmUnlocked.Subscribe([&](Helmets_HelmType h) { unlocked.push_back(h); });
    EXPECT_EQ(p.currentHelmet(), Helmets_HelmType::normal);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), 3) << "a new player owns three boards";
    p.UnlockHelmet(Helmets_HelmType::dasher);
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(unlocked, std::vector<Helmets_HelmType>{Helmets_HelmType::dasher});
    p.UnlockHelmet(Helmets_HelmType::heron);
    // Locking keeps the entry and turns its value to false, so heron is still found in the status
    // map after the relaunch while brute, never unlocked, is not.
    p.LockHelm(Helmets_HelmType::heron);
    p.SetCurrentHelmet(Helmets_HelmType::dasher);
    p.SetPreviousHelmet(Helmets_HelmType::normal);
    p.MarkHelmetAsSeen(Helmets_HelmType::tidal);
    p.UseUpgrade(PropType::helmet);
    p.SaveIfDirty();
    // Locking a helmet never unlocked makes no entry and changes nothing.
    p.Save();
    p.LockHelm(Helmets_HelmType::brute);
    EXPECT_FALSE(p.dirty());

    PlayerInfo& q = Relaunch();
    EXPECT_EQ(q.currentHelmet(), Helmets_HelmType::dasher);
    EXPECT_EQ(q.previousHelmet(), Helmets_HelmType::normal);
    EXPECT_TRUE(q.IsHelmetUnlocked(Helmets_HelmType::dasher));
    EXPECT_FALSE(q.IsHelmetUnlocked(Helmets_HelmType::heron));
    EXPECT_EQ(q.helmetUnlockStatus().count(Helmets_HelmType::heron), 1u) << "locked again, not forgotten";
    EXPECT_EQ(q.helmetUnlockStatus().count(Helmets_HelmType::brute), 0u);
    EXPECT_TRUE(q.HasHelmetBeenSeen(Helmets_HelmType::tidal));
    EXPECT_FALSE(q.HasHelmetBeenSeen(Helmets_HelmType::mitten));
    EXPECT_THROW((void)q.HasHelmetBeenSeen(Helmets_HelmType::notset), std::out_of_range)
        << "a helmet the catalogue does not have";
    EXPECT_EQ(q.GetUpgradeAmount(PropType::helmet), 2);
    // Only this case loads the helmet catalogue, so it is dropped again for those that follow.
    Helmets::Reset();
}

TEST_F(ProfileTest, ValueEncodingsOfTheKeyTable) {
    struct Case {
        const char* key;
        const char* stored;
        std::function<bool(const ProfileData&)> check;
    };
    // Each case stores one key and checks the field it fills. Numbers show the two ways out: an
    // amount of keys of -3 is raised to 0, while abc cannot be read and leaves the 5 of a new
    // player.
    const std::vector<Case> cases = {
        {"AmountOfKeys", "-3", [](const ProfileData& d) { return d._xoredAmountOfKeys == 0; }},
        {"AmountOfKeys", "abc", [](const ProfileData& d) { return d._xoredAmountOfKeys == 5; }},
        {"AmountOfCoins", "-10", [](const ProfileData& d) { return d._xoredAmountOfCoins == 0; }},
        {"AmountOfCoins", " +42 ", [](const ProfileData& d) { return d._xoredAmountOfCoins == 42; }},
        {"TutorialCompleted", " TRUE ",
         [](const ProfileData& d) { return d._tutorialCompleted && d._isSaveMePopupEnabled; }},
        {"DailyWordExpireTime", "03/04/2024 17:05:09",
         [](const ProfileData& d) {
             // Month first, so this is the 4th of March. The next case, 31/12, has no month 31 and
             // falls back to the smallest date.
             return d._dailyWordExpireTime.Month() == 3 && d._dailyWordExpireTime.Day() == 4;
         }},
        {"LastTimeInterstitialWasSeen", "31/12/2024 00:00:00",
         [](const ProfileData& d) { return d._lastTimeInterstitialWasSeen == DateTime::MinValue(); }},
        {"UnreportedGamesTimestamp", "638450000000000000",
         [](const ProfileData& d) { return d._unreportedGamesTimestamp.ticks() == 638450000000000000; }},
        {"CharacterThemesUnlocked", "marlo-0,2;bogus-1;oswin-;kaito-x,3",
         [](const ProfileData& d) {
             // The unknown character is dropped and the other three stay. The empty list of oswin
             // becomes a single 0, and the x of kaito becomes 0 beside the 3.
             return d._characterThemesUnlocked.size() == 3 &&
                    d._characterThemesUnlocked.at(CT::marlo) == std::vector<int>{0, 2} &&
                    d._characterThemesUnlocked.at(CT::oswin) == std::vector<int>{0} &&
                    d._characterThemesUnlocked.at(CT::kaito) == std::vector<int>{0, 3};
         }},
        {"UnlockedHelmetTypes", "normal,True,hopper,False,bogus,True,tidal",
         [](const ProfileData& d) {
             // The text is read as pairs of name and flag. Normal and hopper count, bogus is no
             // helmet, and tidal at the end has no flag, which leaves two entries.
             return d._helmetUnlockStatus.size() == 2 && d._helmetUnlockStatus.at(Helmets_HelmType::normal);
         }},
        {"HistoryOfInapp", "o1,i1,o2,i2",
         [](const ProfileData& d) { return d._inappHistory.at("o2") == "i2"; }},
        {"CollectedCharacterTokens", "1,2",
         [](const ProfileData& d) {
             // A short list is filled up with zeros: two stored values still give 13 entries.
             return d._collectedCharacterTokens.size() == 13 && d._collectedCharacterTokens[1] == 2 &&
                    d._collectedCharacterTokens[2] == 0;
         }},
        {"CurrentCharacter", "250", [](const ProfileData& d) { return d._currentCharacter == 0; }},
        {"CurrentCharacter", "-4", [](const ProfileData& d) { return d._currentCharacter == 0; }},
        {"Stats", "Diamond=2;ChestesOpened=7",
         [](const ProfileData& d) {
             // Filling the statistics while loading must not count as a change, or a profile just
             // read would want to be saved at once.
             return d._stats.Get(Stat::Diamond) == 2 && d._stats.Get(Stat::ChestesOpened) == 7 &&
                    !d._stats.dirty();
         }},
        {"PendingRewards", "Chest,coins;",
         [](const ProfileData& d) {
             // An entry with just two fields is accepted and the missing ones take defaults, quill
             // for the character. The closing semicolon adds no second reward.
             return d._pendingRewards.size() == 1 && d._pendingRewards[0].characterType == CT::quill;
         }},
        {"HelmetCustomizationData",
         "normal=valorTheme01#True:True:True,valorTheme02#False:False:True;bogus=x",
         [](const ProfileData& d) {
             // The unknown helmet is skipped with an error, and both outfits of the valid one are
             // kept.
             return d._helmetCustomizationData.userData().at(Helmets_HelmType::normal).size() == 2;
         }},
        {"CollectCoinsDummyData", "1:A:True:3;2:B:False:0",
         [](const ProfileData& d) {
             // With four fields to an entry both are taken. The next case has three, which logs an
             // error and gives the 14 default entries instead.
             return d._collectCoinsDummyData.entries().size() == 2 &&
                    d._collectCoinsDummyData.entries()[0].name == "A";
         }},
        {"CollectCoinsDummyData", "1:A:True",
         [](const ProfileData& d) { return d._collectCoinsDummyData.entries().size() == 14; }},
        {"FutureKeyFromALaterVersion", "1", [](const ProfileData& d) { return d._xoredAmountOfKeys == 5; }},
        {"CharacterLastSelectedThemes", "marlo,1,bexa,-5",
         [](const ProfileData& d) {
             // The negative theme index is dropped together with its character, so only marlo
             // remains.
             return d._lastSelectedThemes.size() == 1 && d._lastSelectedThemes.at(CT::marlo) == 1;
         }},
    };
    LogCapture quiet;
    // These two errors come from single cases in the table, so they are expected over the whole
    // loop and not in each pass.
    ExpectLogError badHelmet("HelmetCustomizationData parse failed for item ERROR = not a helmet: bogus");
    ExpectLogError shortEntry("Unexpected number of parameters: 1:A:True");
    for (const Case& c : cases) {
        const ProfileData d = ProfileCodec::Decode(PayloadWith({{c.key, c.stored}}), 13);
        EXPECT_TRUE(c.check(d)) << c.key << " = " << c.stored;
    }
    EXPECT_FALSE(ProfileCodec::Decode(PayloadWith({{"CurrentMissionSet", "-1"}}), 13)._currentTaskProgress);
    // For these keys a bad value is not replaced by a default: the whole payload is refused, which
    // lets the loader turn to an older save. Diamond=x is no number, Nothing is no statistic, and
    // Normal with a capital is not accepted as a helmet.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"Stats", "Diamond=x"},
             {"Stats", "Nothing=1"},
             {"CurrentMissionSetProgress", "1,x"},
             {"CurrentHelmet", "Normal"},
             {"PendingRewards", "Chest,coins,x,marlo,0,notset,None,_notset,0,1,0,"},
             {"PendingTopRunList", "a,b,c,d"},
             {"UnlockedTrophies", "True,maybe"},
             {"CollectCoinsDummyData", "x:A:True:3"}})
        EXPECT_THROW((void)ProfileCodec::Decode(PayloadWith({{key, value}}), 13), PayloadError)
            << key << " = " << value;
}

TEST_F(ProfileTest, AVerifyingSlotThatDoesNotDecodeFallsBackToTheOlderProfile) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins = 300;
    p.SaveIfDirty();  // slots 0, 1
    // A newer save that passes the checksum but fails the strict decoding, in both of its slots.
    const std::string bad = FileUtil::BuildRecord(PayloadWith({{"Stats", "Diamond=x"}}), SaveSecret::Get());
    // The later time makes slots 2 and 3 the newest, so the loader has to try and reject them
    // before it reaches the good ones.
    fs.now = fs.now.AddSeconds(10);
    for (int s : {2, 3}) fs.files[Slot(s)] = {bad, fs.now};
    LogCapture log;
    PlayerInfo& q = Relaunch();
    EXPECT_EQ(q.amountOfCoins, 300);
    EXPECT_TRUE(log.Contains("Save file /save/playerdata.3 was rejected"));
    EXPECT_TRUE(log.Contains("Save file /save/playerdata.2 was rejected"));
    // Later saves keep the rotation going without losing the profile.
    for (int i = 0; i < 3; ++i) {
        q.AddCoins(1);
        q.SaveIfDirty();
    }
    // Three saves of one coin each on top of 300. Reading 303 shows that the rejected slots did
    // not confuse the choice of where to write or what to load.
    EXPECT_EQ(Relaunch().amountOfCoins, 303);
}

TEST_F(ProfileTest, DeletingOrCorruptingTheNewestSaveLoadsThePreviousOne) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins = 10;
    p.SaveIfDirty();  // 0, 1
    p.amountOfCoins = 20;
    p.SaveIfDirty();  // 2, 3
    // XOR with a value other than zero is certain to change the byte, so the record no longer
    // matches its checksum. With slot 2 erased as well, both copies of the 20 coins are gone and
    // the pair with 10 is next.
    fs.files[Slot(3)].bytes[40] ^= 0x5A;
    fs.files.erase(Slot(2));
    EXPECT_EQ(Relaunch().amountOfCoins, 10);
}

TEST_F(ProfileTest, PowerLossOrTornWriteAtEveryByteKeepsTheLastCompleteProfile) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins = 111;
    p.SaveIfDirty();
    const auto before = fs.files;
    p.amountOfCoins = 222;
    // Built only for its length, which is the number of bytes one slot takes and sets the limits
    // of the loop below.
    const std::string record = FileUtil::BuildRecord(ProfileCodec::Encode(p.data()), SaveSecret::Get());
    for (auto mode :
         {MemoryFileSystem::FaultMode::FailAfterBudget, MemoryFileSystem::FaultMode::TruncateAfterBudget}) {
        // Twice the length covers a stop at each byte of both copies, and the last round, where
        // both fit completely.
        for (size_t n = 0; n <= 2 * record.size(); ++n) {
            fs.files = before;
            fs.dead = false;
            {
                // A profile that has read these very files saves once more as the power goes.
                LogCapture quiet;
                // Whether the power went before the save finished depends on the byte it went at.
                ExpectLogError failed("Error saving player info", ExpectLogError::Need::MayNotCome);
                // The profile is loaded before the fault is switched on, so that the budget is
                // spent by the save alone.
                PlayerInfo& saving = Relaunch();
                saving.amountOfCoins = 222;
                fs.mode = mode;
                fs.budget = n;
                saving.Save();
            }
            // The next launch, on whatever the disk kept.
            fs.mode = MemoryFileSystem::FaultMode::None;
            fs.dead = false;
            // A budget of exactly one record lets the first slot through whole, as the write is
            // cut only when it is larger than the budget. The second copy is then torn or missing,
            // but 222 coins load. One byte less and neither new copy is complete, so the older
            // files with 111 must be used.
            const bool firstSlotComplete = n >= record.size();
            {
                LogCapture quiet;
                // Built directly rather than through Relaunch, so the launch being checked leaves
                // the shared instance alone.
                PlayerInfo fresh;
                // Asserted to stop at the first bad position, as a single fault could otherwise be
                // reported thousands of times.
                ASSERT_EQ(fresh.amountOfCoins, firstSlotComplete ? 222 : 111)
                    << (mode == MemoryFileSystem::FaultMode::FailAfterBudget ? "fail" : "truncate")
                    << " after " << n;
            }
        }
    }
}

TEST_F(ProfileTest, HostileSaveFilesNeverCrashAndFallBack) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins = 77;
    p.SaveIfDirty();
    std::vector<std::string> hostile;
    BinaryWriter huge;
    huge.WriteInt32(1);
    huge.WriteInt32(0x7FFFFFFF);  // entry count far beyond the bytes
    hostile.push_back(huge.bytes());
    BinaryWriter longString;
    longString.WriteInt32(1);
    longString.WriteInt32(1);
    // One entry is announced, but the payload ends after five bytes where its key should stand.
    // The explicit length makes the string hold exactly those bytes.
    hostile.push_back(longString.bytes() + std::string("\xFF\xFF\xFF\xFF\x07", 5));
    // The two leading numbers take 8 bytes, which leaves 12 for a key of 13 letters: the payload
    // breaks off inside its first string.
    hostile.push_back(PayloadWith({{"AmountOfCoins", "5"}}).substr(0, 20));
    BinaryWriter badProp;
    badProp.WriteInt32(1);
    badProp.WriteInt32(0);
    badProp.WriteInt32(1);
    // No key entries this time, but an upgrade map with one entry whose name is not a known prop.
    badProp.WriteString("rocket");
    badProp.WriteInt32(1);
    hostile.push_back(badProp.bytes());
    LogCapture quiet;
    for (const std::string& payload : hostile) {
        fs.now = fs.now.AddSeconds(5);
        // Sealed with the real secret, so the checksum passes and the decoder itself has to cope
        // with the payload. The clock has moved on, which makes slot 4 the newest file and the
        // first choice at each relaunch.
        fs.files[Slot(4)] = {FileUtil::BuildRecord(payload, SaveSecret::Get()), fs.now};
        EXPECT_EQ(Relaunch().amountOfCoins, 77);
    }
}

TEST_F(ProfileTest, OperationsMarkDirtyAndSaturate) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.SaveIfDirty();
    struct Case {
        const char* what;
        std::function<void(PlayerInfo&)> change;
    };
    const std::vector<Case> cases = {
        {"coins", [](PlayerInfo& q) { q.amountOfCoins = 50; }},
        {"upgrade amount", [](PlayerInfo& q) { q.SetUpgradeAmount(PropType::chest, 2); }},
        {"symbol decrease", [](PlayerInfo& q) { q.DecreaseSymbol(CT::bexa, 1); }},
        {"daily landing payout", [](PlayerInfo& q) { q.CompleteDailyLandingPayout(); }},
        {"keys", [](PlayerInfo& q) { q.AddKeys(1); }},
    };
    for (const Case& c : cases) {
        // Save clears the mark before each change, so a case cannot pass because of the one before
        // it.
        p.Save();
        ASSERT_FALSE(p.dirty());
        c.change(p);
        EXPECT_TRUE(p.dirty()) << c.what;
    }
    // One below the limit plus 10 would overflow an int; the sum has to stop at the largest value
    // instead.
    p.amountOfCoins = std::numeric_limits<int>::max() - 1;
    p.AddCoins(10);
    EXPECT_EQ(p.amountOfCoins, std::numeric_limits<int>::max());
    p.AddKeys(std::numeric_limits<int>::max());
    p.AddKeys(std::numeric_limits<int>::max());
    EXPECT_EQ(p.amountOfKeys, std::numeric_limits<int>::max());
    // Plain assignment limits the value too: a negative amount becomes 0.
    p.amountOfCoins = -10;
    EXPECT_EQ(p.amountOfCoins, 0);
    // The index is held within the awards: 40 of 7 gives the last, 6, and -3 gives the first. With
    // no awards at all there is no valid index, so the result is empty.
    EXPECT_EQ(PlayerInfo::DailyLandingAwardIndex(40, 7), 6u);
    EXPECT_EQ(PlayerInfo::DailyLandingAwardIndex(-3, 7), 0u);
    EXPECT_FALSE(PlayerInfo::DailyLandingAwardIndex(0, 0));
}

TEST_F(ProfileTest, MultipliersDurationsAndUnlocks) {
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.rawMultiplier(), 1);
    p.InitCurrentTaskSet(0, 3, true);
    EXPECT_EQ(p.rawMultiplier(), 1);
    GameStats::Instance().SetCharacterDayEventActivated(true);
    GameStats::Instance().SetScoreBoosterActivated(true);
    p.SetDoubleScore(true);
    // The three boosts together take a raw multiplier of 1 to 22.
    EXPECT_EQ(p.scoreMultiplier, 22);
    // The two boosts kept in GameStats would otherwise stay on for later cases.
    GameStats::ResetInstance();
    p.InitCurrentTaskSet(40, 3, true);
    // The raw multiplier grows with the task set but stops at 30, well short of set 40.
    EXPECT_EQ(p.rawMultiplier(), 30);
    // The tier picks the entry in the list of durations: tier 0 reads the first, and one increase
    // moves to the second. A prop without such a list gives 0.
    EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::flypack),
                    (*Upgrades::Find(PropType::flypack)->durations)[0]);
    p.IncreasePowerupTier(PropType::flypack);
    EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::flypack),
                    (*Upgrades::Find(PropType::flypack)->durations)[1]);
    EXPECT_EQ(p.GetPowerupDuration(PropType::_notset), 0.0f);
    LogCapture log;
    ExpectLogError notTiered("Trying to increase tier for a non-tiered upgrade");
    ExpectLogError notConsumable("Trying to increase upgrade amount for a non-consumable");
    p.IncreasePowerupTier(PropType::helmet);
    EXPECT_TRUE(log.Contains("Trying to increase tier for a non-tiered upgrade"));
    p.IncreaseUpgradeAmount(PropType::flypack, 1);
    EXPECT_TRUE(log.Contains("Trying to increase upgrade amount for a non-consumable"));
    // Characters: free is owned, a symbol price needs that many symbols; ravi never completes.
    EXPECT_TRUE(p.IsCollectionComplete(CT::marlo));
    EXPECT_FALSE(p.IsCollectionComplete(CT::bexa));
    p.CollectSymbol(CT::bexa, Characters::Find(CT::bexa)->Price);
    EXPECT_TRUE(p.IsCollectionComplete(CT::bexa));
    EXPECT_FALSE(p.IsSymbolUseful(CT::bexa));
    p.CollectSymbol(CT::ravi, 1000000);
    EXPECT_FALSE(p.IsCollectionComplete(CT::ravi));
    int unlocked = 0;
    p.OnCharacterOutfitUnlocked.Subscribe([&](CT) { ++unlocked; });
    p.UnlockTheme(CT::bexa, 2);
    // The save clears the mark, so the second unlock of the same theme can be seen to do nothing:
    // no further announcement and no new change to store.
    p.Save();
    p.UnlockTheme(CT::bexa, 2);
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(p.dirty());
    p.SetLastSelectedTheme(CT::bexa, 0);
    EXPECT_EQ(p.GetIndexForLastSelectedTheme(CT::bexa), 0);
    // The index is refused and the earlier choice of 0 stays.
    p.SetLastSelectedTheme(CT::bexa, 99);  // beyond the catalogue's themes
    EXPECT_EQ(p.GetIndexForLastSelectedTheme(CT::bexa), 0);
    p.SetHighestScore(6'000'000);
    EXPECT_EQ(p.highestScore(), 6'000'000);
    EXPECT_EQ(p.weeklyHighestScoreTmp(), 0);
}

TEST_F(ProfileTest, SavesWhenTheApplicationPausesOrQuits) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.SaveIfDirty();
    const int before = fs.writes;
    p.amountOfCoins = 9;
    Application::OnApplicationPause(false);
    EXPECT_EQ(fs.writes, before);
    Application::OnApplicationPause(true);
    // Each save writes two slots, so the count goes up by two. Pausing with false, which means
    // resuming, writes nothing even though there is a change waiting.
    EXPECT_EQ(fs.writes, before + 2);
    // The pause has already saved everything, so a new change is needed for quitting to have
    // something to write.
    p.AddCoins(1);
    Application::OnApplicationQuit();
    EXPECT_EQ(fs.writes, before + 4);
    EXPECT_EQ(Relaunch().amountOfCoins, 10);
}

TEST_F(ProfileTest, AFailedSaveLogsAndStaysDirty) {
    PlayerInfo& p = PlayerInfo::Instance();
    fs.mode = MemoryFileSystem::FaultMode::FailAfterBudget;
    // With no bytes left the first write fails and the file system counts as dead, so each further
    // attempt fails as well.
    fs.budget = 0;
    LogCapture log;
    ExpectLogError expect("Error saving player info: All attempts to write failed");
    p.Save();
    EXPECT_TRUE(log.Contains("Error saving player info: All attempts to write failed"));
    // The mark must survive a failed save, or the next save point would skip a profile that never
    // reached the disk.
    EXPECT_TRUE(p.dirty());
    // The error text may name files and reasons, but the secret that seals the records must not
    // appear in any logged line.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(SaveSecret::Get()), std::string::npos);
}
