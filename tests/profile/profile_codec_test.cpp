/*
 * Checks that ProfileCodec turns a profile into a fixed sequence of bytes and can load those bytes
 * again. PopulatedProfile fills the fields in memory, while GoldenPayload builds the expected
 * bytes separately from kGoldenEntries and two small tables, so a change to a value in one has to
 * be matched in the other. One test encodes the populated profile, the next decodes the golden
 * bytes and encodes the result, and the last decodes a payload with no entries to pin the value
 * each missing key loads as. StoredEntries unpacks the key dictionary, so that a mismatch shows up
 * as a key and its value rather than as raw bytes.
 */
#include "profile/profile_codec.h"

#include <gtest/gtest.h>

#include <span>

#include "profile/binary_reader.h"
#include "profile/binary_writer.h"
#include "profile/date_time.h"

using CT = Characters::CharacterType;

namespace {
// Passed to both ProfileData::New and ProfileCodec::Decode. The expected CollectedCharacterTokens
// lists hold fourteen numbers to match, and PopulatedProfile writes to token index 13, the last
// valid one.
constexpr size_t kCharacters = 14;

// The result of FromCivil is dereferenced without a check, so the arguments must form a real
// calendar date and time.
DateTime At(int year, int month, int day, int hour, int minute, int second) {
    return *DateTime::FromCivil(year, month, day, hour, minute, second);
}

// A profile in which every stored value differs from a new profile's, so that a value written under the
// wrong key, or not written at all, changes the bytes.
ProfileData PopulatedProfile() {
    ProfileData d = ProfileData::New(kCharacters);
    // The first and a late index are set so that both position and length show in the stored list:
    // 4 comes out first and the 9 at index 40 comes out last, with the untouched slots between
    // them written as 0.
    d._achievementProgress[0] = 4;
    d._achievementProgress[40] = 9;
    // The three counters get different numbers so that swapping two of them changes the output.
    // Their stored keys say MysteryBoxes where the fields say Chestes, so renaming a field must
    // leave the key text alone.
    d._amountOfMiniChestesOpened = 31;
    d._amountOfChestesOpened = 32;
    d._amountOfSuperChestesOpened = 33;
    // Kaito is listed first here, yet the golden text is "bexa-2;kaito-0,1", so the stored order
    // does not follow the order of insertion. A semicolon separates characters and a comma
    // separates the theme indexes of one character.
    d._characterThemesSeen = {{CT::kaito, {0, 1}}, {CT::bexa, {2}}};
    d._characterThemesUnlocked = {{CT::marlo, {0, 2}}, {CT::vela, {1}}};
    // Built from its own stored text, as are the helmet customization, the pending top run and the
    // statistics below. The golden entries expect exactly the same text back, so parsing and
    // printing have to mirror each other.
    d._collectCoinsDummyData = CollectCoinsDummyData("1:Pal:True:3;2:Mate:False:0");
    d._collectedCharacterTokens[1] = 7;
    d._collectedCharacterTokens[13] = 2;
    d._currentCharacter = 3;
    d._currentHelmet = Helmets_HelmType::hopper;
    // This value is optional. When it is empty the key CurrentMissionSetProgress is left out of
    // the dictionary altogether, as the last test expects, so it has to be set here for the
    // "1,0,5" entry to appear.
    d._currentTaskProgress = std::vector<int>{1, 0, 5};
    d._currentTaskSet = 4;
    // Day and month differ and are both at most 12, so exchanging them would still give a valid
    // date but a different text. This one is stored month first, as "05/06/2024 07:08:09".
    d._dailyInterstitialExpireTime = At(2024, 5, 6, 7, 8, 9);
    d._dailyWord = "TRAIN";
    // An hour past noon shows that the stored form uses the 24-hour clock: 17:05:09 stays
    // 17:05:09, with leading zeros kept on the minutes and seconds.
    d._dailyWordExpireTime = At(2024, 3, 4, 17, 5, 9);
    d._dailyWordInRow = 6;
    d._dailyWordLastPayoutDayOfYear = 64;
    d._dailyWordPayedOut = true;
    d._dailyWordUnlockedMask = 21;
    d._dailyLandingInRow = 3;
    d._dailyLandingLastPayoutDayOfYear = 65;
    d._dailyLandingPayedOut = true;
    d._firstInstallDate = At(2023, 12, 31, 23, 59, 58);
    // An entry holding false is not the same as no entry: the golden text is
    // "marlo,True,tobin,False", so the codec must write the false ones too. The two helmet maps
    // below follow the same rule.
    d._hasCharacterBeenSeen = {{CT::marlo, true}, {CT::tobin, false}};
    d._hasDoubleCoins = true;
    d._hasHelmetBeenSeen = {{Helmets_HelmType::normal, true}, {Helmets_HelmType::tidal, false}};
    d._hasReceivedFirstMBKey = true;
    d._hasReceivedFirstSMBKey = true;
    d._hasShownHelmetCustmoizationPopup = true;
    d._hasShownHelmetPopup = true;
    d._hasShownKeysPopup = true;
    d._hasShownTask1Popup = true;
    d._hasShownTask2Popup = true;
    d._hasShownPlayerMenuPopup = true;
    d._hasShownTurboHeadstartIntroductionPopup = true;
    d._highestScore = 98765;
    d._hourlyInterstitialExpireTime = At(2024, 5, 6, 8, 8, 9);
    d._helmetCustomizationData =
        HelmetUserData("normal=valorTheme01#True:True:True,valorTheme02#False:False:True");
    d._helmetUnlockStatus = {{Helmets_HelmType::normal, true}, {Helmets_HelmType::brute, false}};
    d._inappHistory = {{"order1", "coins_pack"}, {"order2", "keys_pack"}};
    d._interstitialProviderListVersion = 11;
    // False is the telling value here, because a missing IsFreshInstall key loads as True. The
    // same goes for _remoteNotificationsEnabled further down.
    d._isFreshInstall = false;
    d._isSaveMePopupEnabled = true;
    d._lastCharacterSentToServer = 12;
    d._lastCharacterThemeSentToServer = 13;
    // Larger than 4294967295, the highest unsigned 32-bit number, so cutting the value to 32 bits
    // anywhere on the way would change the stored text. The three event times below are above that
    // limit as well.
    d._lastEventID = 5000000000LL;
    d._lastEventItemID = "event-item";
    d._lastPlayDate = "2024-03-04";
    d._lastSelectedThemes = {{CT::kaito, 2}};
    d._lastTimeAnEventHasBeenTried = 6000000000LL;
    d._lastTimeAnEventWasStarted = 7000000000LL;
    d._lastTimeAppWasUpdatedOrInstalled = At(2022, 1, 2, 3, 4, 5);
    d._lastTimeAVideoForKeysWasSeen = At(2022, 2, 3, 4, 5, 6);
    d._lastTimeEventPopupHasBeenForcedShown = 8000000000LL;
    d._lastTimeInterstitialProviderHasChanged = At(2022, 3, 4, 5, 6, 7);
    d._lastTimeInterstitialWasSeen = At(2022, 4, 5, 6, 7, 8);
    d._lastVersionRated = "1.2.3";
    d._taskCompletedSum = 14;
    d._neverAskForRating = true;
    d._numberOfBreadCrumbsShownOnFrontPage = 15;
    d._numberOfInterstitialsPerDay = 16;
    d._numberOfInterstitialsPerHour = 17;
    d._numberOfRuns = 18;
    d._numberOfRunsSinceLastGuideline = 19;
    d._weeklyHighestScore = 54321;
    // Only the fields that matter for a chest are set. The rest keep their defaults, which are
    // stored all the same: the record reads "Chest,coins,500,marlo,0,notset,None,_notset,99,1,0,"
    // and its trailing comma leaves an empty last field.
    CelebrationReward chest;
    chest.origin = CelebrationRewardOrigin::Chest;
    chest.rewardType = CelebrationRewardType::coins;
    chest.amount = 500;
    chest.Uid = 99;
    // Sets the character and theme that the chest reward leaves alone, and leaves the amount at
    // its default, stored as 0. Having two rewards also exercises the semicolon between records
    // and shows that their order is kept.
    CelebrationReward unlock;
    unlock.origin = CelebrationRewardOrigin::CharacterUnlock;
    unlock.rewardType = CelebrationRewardType::character;
    unlock.characterType = CT::vela;
    unlock.characterThemeIndex = 1;
    unlock.Uid = 100;
    d._pendingRewards = {chest, unlock};
    d.topRunData._pendingTopRun.PopulateFromString("Ann,1,900,DK;Bo,2,800,SE");
    d.topRunData.playerName = "Runner77";
    d.topRunData.country = "DK";
    d.topRunData.weekstring = "202410";
    // Three different counts, so that a medal stored under another medal's key is noticed. The
    // dictionary holds them in the order bronze, gold, silver, not in the order of these lines.
    d.topRunData.hasGoldMedal = 1;
    d.topRunData.hasSliverMedal = 2;
    d.topRunData.hasBronzeMedal = 3;
    d._previousHelmet = Helmets_HelmType::skimmer;
    d._remoteNotificationsEnabled = false;
    d._shouldShowDuelsBreadcrumb = false;
    d._shouldShownPlayerMenuPopup = true;
    d._shouldShowHelmetPopup = true;
    d._shouldShowTask1Popup = true;
    d._shouldShowTask2Popup = true;
    d._stats = Statistics::Parse("Diamond=2;ChestesOpened=7");
    d._tutorialCompleted = true;
    d._unreportedGames = 20;
    // Unlike the other dates, this one is stored as its plain tick number, "638450000000000000",
    // and not as a formatted date.
    d._unreportedGamesTimestamp = DateTime::FromTicks(638450000000000000);
    // Upgrades are not part of the key dictionary. They go into two dictionaries after it, where
    // GoldenPayload also expects the props not set here, each with the value 0.
    d._upgradeAmounts[PropType::helmet] = 4;
    d._upgradeAmounts[PropType::scorebooster] = 2;
    d._upgradeTiers[PropType::coinmagnet] = 3;
    d._upgradeTiers[PropType::doubleMultiplier] = 1;
    // The number assigned here is the one expected in the save: AmountOfCoins is stored as the
    // plain text "4321", and AmountOfKeys as "12".
    d._xoredAmountOfCoins = 4321;
    d._xoredAmountOfKeys = 12;
    return d;
}

// The key dictionary of a payload, in stored order.
std::vector<std::pair<std::string, std::string>> StoredEntries(std::string_view payload) {
    // The payload has no index, so it must be read from the start: the version number, the entry
    // count, then that many key and value strings. Reading stops there, which leaves the two
    // upgrade dictionaries out of the result.
    BinaryReader r(payload);
    (void)r.ReadInt32();
    std::vector<std::pair<std::string, std::string>> entries;
    for (int32_t i = 0, n = r.ReadInt32(); i < n; ++i) {
        // The key is read in a statement of its own because C++ does not fix the order in which
        // function arguments are evaluated. With both reads inside the call, key and value could
        // be swapped.
        std::string key = r.ReadString();
        entries.emplace_back(std::move(key), r.ReadString());
    }
    return entries;
}

// The key dictionary of the populated profile as the game has always written it, in stored order.
const std::vector<std::pair<std::string, std::string>> kGoldenEntries = {
    {"AmountOfCoins", "4321"},
    {"HighestScore", "98765"},
    {"DailyWord", "TRAIN"},
    {"DailyWordUnlockMask", "21"},
    {"DailyWordExpireTime", "03/04/2024 17:05:09"},
    {"DailyWordPayedOut", "True"},
    {"DailyLandingPayedOut", "True"},
    {"CurrentCharacter", "3"},
    {"CurrentMissionSet", "4"},
    {"AmountOfMysteryBoxesOpened", "32"},
    {"AmountOfSuperMysteryBoxesOpened", "33"},
    {"HasFirstMBKey", "True"},
    {"HasFirstSMBKey", "True"},
    {"TutorialCompleted", "True"},
    {"PendingTopRunList", "Ann,1,900,DK;Bo,2,800,SE"},
    {"TopRunWeekString", "202410"},
    {"DoubleCoins", "True"},
    {"PendingTopRunBronzeMedal", "3"},
    {"PendingTopRunGoldMedal", "1"},
    {"PendingTopRunSliverMedal", "2"},
    {"NumberOfRunsSinceLastGuideline", "19"},
    {"HasShownHelmetPopup", "True"},
    {"WeeklyHighestScore", "54321"},
    {"HasShownHelmetCustomizationPopup", "True"},
    {"HasShownTurboHeadstartIntroductionPopup", "True"},
    {"ShouldShowHelmetPopup", "True"},
    {"ShouldShowDuelsBreadcrumb", "False"},
    {"HasShownMission1Popup", "True"},
    {"ShouldShowMission1Popup", "True"},
    {"ShouldShownPlayerMenuPopup", "True"},
    {"HasShownPlayerMenuPopup", "True"},
    {"HasShownMission2Popup", "True"},
    {"ShouldShowMission2Popup", "True"},
    {"HasShownKeysPopup", "True"},
    {"Country", "DK"},
    {"CurrentMissionSetProgress", "1,0,5"},
    {"CollectedCharacterTokens", "0,7,0,0,0,0,0,0,0,0,0,0,0,2"},
    {"AchievementProgress",
     "4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9"},
    {"DailyWordInRow", "6"},
    {"DailyLandingInRow", "3"},
    {"DailyWordLastPayoutDayOfYear", "64"},
    {"DailyLandingLastPayoutDayOfYear", "65"},
    {"MissionCompletedSum", "14"},
    {"HasHelmetsBeenSeen", "normal,True,tidal,False"},
    {"UnlockedHelmetTypes", "normal,True,brute,False"},
    {"CurrentHelmet", "hopper"},
    {"PreviousHelmet", "skimmer"},
    {"BreadCrumbsShownOnFrontPage", "15"},
    {"UnreportedGames", "20"},
    {"UnreportedGamesTimestamp", "638450000000000000"},
    {"HistoryOfInapp", "order1,coins_pack,order2,keys_pack"},
    {"HasCharacterBeenSeen", "marlo,True,tobin,False"},
    {"NeverAskForRating", "True"},
    {"LastVersionRated", "1.2.3"},
    {"AmountOfKeys", "12"},
    {"LastPlayDate", "2024-03-04"},
    {"CharacterThemesUnlocked", "marlo-0,2;vela-1"},
    {"CharacterLastSelectedThemes", "kaito,2"},
    {"CharacterThemesSeen", "bexa-2;kaito-0,1"},
    {"PendingRewards",
     "Chest,coins,500,marlo,0,notset,None,_notset,99,1,0,;CharacterUnlock,character,0,vela,1,notset,None,_"
     "notset,100,1,0,"},
    {"RemoteNotificationsEnabled", "False"},
    {"IsFreshInstall", "False"},
    {"LastEventID", "5000000000"},
    {"LastEventItemID", "event-item"},
    {"LastTimeAnEventHasBeenTried", "6000000000"},
    {"LastTimeAnEventWasStarted", "7000000000"},
    {"LastTimeEventPopupHasBeenForcedShown", "8000000000"},
    {"DailyInterstitialExpireTime", "05/06/2024 07:08:09"},
    {"LastTimeInterstitialWasSeen", "04/05/2022 06:07:08"},
    {"LastTimeInterstitialProviderHasChanged", "03/04/2022 05:06:07"},
    {"HourlyInterstitialExpireTime", "05/06/2024 08:08:09"},
    {"NumberOfInterstitialsPerDay", "16"},
    {"NumberOfInterstitialsPerHour", "17"},
    {"InterstitialProviderListVersion", "11"},
    {"IsSaveMePopupEnabled", "True"},
    {"NumberOfRuns", "18"},
    {"LastCharacterSentToServer", "12"},
    {"LastCharacterThemeSentToServer", "13"},
    {"LastTimeAVideoForKeysWasSeen", "02/03/2022 04:05:06"},
    {"LastTimeAppWasUpdatedOrInstalled", "01/02/2022 03:04:05"},
    {"FirstInstallDate", "12/31/2023 23:59:58"},
    {"Stats", "Diamond=2;ChestesOpened=7"},
    {"HelmetCustomizationData", "normal=valorTheme01#True:True:True,valorTheme02#False:False:True"},
    {"CollectCoinsDummyData", "1:Pal:True:3;2:Mate:False:0"},
    {"PlayerName", "Runner77"},
    {"AmountOfMiniMysteryBoxesOpened", "31"},
};

// The whole payload as the game has always written it: saves from earlier builds must keep loading, and
// the same profile must keep giving the same bytes.
std::string GoldenPayload() {
    BinaryWriter w;
    // Layout of a payload: a 32-bit version, here 1, then the key dictionary, then the upgrade
    // amounts, then the upgrade tiers. Each dictionary starts with its entry count, so adding a
    // golden entry also changes the count written next.
    w.WriteInt32(1);
    w.WriteInt32(static_cast<int32_t>(kGoldenEntries.size()));
    for (const auto& [key, value] : kGoldenEntries) {
        w.WriteString(key);
        w.WriteString(value);
    }
    // Only helmet and scorebooster are set by PopulatedProfile, but all five names are written.
    // Their order is part of the expected bytes, so rearranging this table makes the comparisons
    // fail.
    const std::pair<const char*, int32_t> amounts[] = {
        {"helmet", 4}, {"headstart500", 0}, {"headstart2000", 0}, {"chest", 0}, {"scorebooster", 2}};
    const std::pair<const char*, int32_t> tiers[] = {
        {"flypack", 0}, {"supershoes", 0}, {"coinmagnet", 3}, {"letters", 0}, {"doubleMultiplier", 1}};
    // Both tables must have the same number of rows. The span type includes the array length, and
    // a braced list in a range-for needs elements of a single type, so a sixth row in just one
    // table would not compile.
    for (const auto& map : {std::span(amounts), std::span(tiers)}) {
        w.WriteInt32(static_cast<int32_t>(map.size()));
        for (const auto& [name, value] : map) {
            w.WriteString(name);
            w.WriteInt32(value);
        }
    }
    return w.bytes();
}
}  // namespace

TEST(ProfileCodec, APopulatedProfileIsWrittenByteForByteAsBefore) {
    // Encoding starts from fields set in memory and involves no decoding, so a failure here points
    // at the writing side or at the expected data.
    const std::string payload = ProfileCodec::Encode(PopulatedProfile());
    // Key by key first, for a readable difference.
    EXPECT_EQ(StoredEntries(payload), kGoldenEntries);
    // Covers what the key comparison cannot see: the version number, the two upgrade dictionaries
    // and any extra bytes at the end.
    EXPECT_EQ(payload, GoldenPayload());
}

TEST(ProfileCodec, EveryWrittenValueIsReadBack) {
    // Each value of the populated profile differs from what a missing key decodes to, so a key that is
    // written but not read (or read into another field) changes the second encoding.
    const std::string golden = GoldenPayload();
    // Decoding starts from the golden bytes and not from a fresh Encode result, so a mistake made
    // in the same way by writer and reader cannot cancel itself out.
    const std::string again = ProfileCodec::Encode(ProfileCodec::Decode(golden, kCharacters));
    EXPECT_EQ(StoredEntries(again), kGoldenEntries);
    EXPECT_EQ(again, golden);
}

TEST(ProfileCodec, AKeyMissingFromTheSaveLoadsItsAbsentValue) {
    // Some absent values come from the clock: UTC 4 March 2024 17:05:09, local time one hour ahead.
    struct FixedClock {
        // The clock has to be fixed before Decode runs, since missing dates are filled in from it.
        // With 17:05:09 as the current UTC time, DailyWordExpireTime loads as that very time and
        // DailyInterstitialExpireTime as one day later, 03/05/2024 17:05:09.
        FixedClock() { DateTime::SetClockForTests(At(2024, 3, 4, 17, 5, 9), 3600); }
        // Runs however the test body is left, so the fixed time does not carry over into tests
        // that run later in the same process.
        ~FixedClock() { DateTime::SetClockForTests(std::nullopt); }
    } clock;
    // Same keys in the same order as kGoldenEntries, except that CurrentMissionSetProgress is
    // absent. Not every default is zero or empty: keys start at 5, the country at "CN", the
    // mission set at -1 and both helmets at "normal", while CollectCoinsDummyData gets a whole
    // built-in list.
    const std::vector<std::pair<std::string, std::string>> absent = {
        {"AmountOfCoins", "0"},
        {"HighestScore", "0"},
        {"DailyWord", ""},
        {"DailyWordUnlockMask", "0"},
        {"DailyWordExpireTime", "03/04/2024 17:05:09"},
        {"DailyWordPayedOut", "False"},
        {"DailyLandingPayedOut", "False"},
        {"CurrentCharacter", "0"},
        {"CurrentMissionSet", "-1"},
        {"AmountOfMysteryBoxesOpened", "0"},
        {"AmountOfSuperMysteryBoxesOpened", "0"},
        {"HasFirstMBKey", "False"},
        {"HasFirstSMBKey", "False"},
        {"TutorialCompleted", "False"},
        {"PendingTopRunList", ""},
        {"TopRunWeekString", ""},
        {"DoubleCoins", "False"},
        {"PendingTopRunBronzeMedal", "0"},
        {"PendingTopRunGoldMedal", "0"},
        {"PendingTopRunSliverMedal", "0"},
        {"NumberOfRunsSinceLastGuideline", "0"},
        {"HasShownHelmetPopup", "False"},
        {"WeeklyHighestScore", "0"},
        {"HasShownHelmetCustomizationPopup", "False"},
        {"HasShownTurboHeadstartIntroductionPopup", "False"},
        {"ShouldShowHelmetPopup", "False"},
        {"ShouldShowDuelsBreadcrumb", "False"},
        {"HasShownMission1Popup", "False"},
        {"ShouldShowMission1Popup", "False"},
        {"ShouldShownPlayerMenuPopup", "False"},
        {"HasShownPlayerMenuPopup", "False"},
        {"HasShownMission2Popup", "False"},
        {"ShouldShowMission2Popup", "False"},
        {"HasShownKeysPopup", "False"},
        {"Country", "CN"},
        {"CollectedCharacterTokens", "0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"AchievementProgress",
         "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"DailyWordInRow", "0"},
        {"DailyLandingInRow", "0"},
        {"DailyWordLastPayoutDayOfYear", "0"},
        {"DailyLandingLastPayoutDayOfYear", "0"},
        {"MissionCompletedSum", "0"},
        {"HasHelmetsBeenSeen", ""},
        {"UnlockedHelmetTypes", ""},
        {"CurrentHelmet", "normal"},
        {"PreviousHelmet", "normal"},
        {"BreadCrumbsShownOnFrontPage", "0"},
        {"UnreportedGames", "0"},
        {"UnreportedGamesTimestamp", "0"},
        {"HistoryOfInapp", ""},
        {"HasCharacterBeenSeen", ""},
        {"NeverAskForRating", "False"},
        {"LastVersionRated", ""},
        {"AmountOfKeys", "5"},
        {"LastPlayDate", ""},
        {"CharacterThemesUnlocked", ""},
        {"CharacterLastSelectedThemes", ""},
        {"CharacterThemesSeen", ""},
        {"PendingRewards", ""},
        {"RemoteNotificationsEnabled", "True"},
        {"IsFreshInstall", "True"},
        {"LastEventID", "0"},
        {"LastEventItemID", ""},
        {"LastTimeAnEventHasBeenTried", "0"},
        {"LastTimeAnEventWasStarted", "0"},
        {"LastTimeEventPopupHasBeenForcedShown", "0"},
        {"DailyInterstitialExpireTime", "03/05/2024 17:05:09"},
        {"LastTimeInterstitialWasSeen", "01/01/0001 00:00:00"},
        {"LastTimeInterstitialProviderHasChanged", "01/01/0001 00:00:00"},
        {"HourlyInterstitialExpireTime", "03/04/2024 18:05:09"},
        {"NumberOfInterstitialsPerDay", "0"},
        {"NumberOfInterstitialsPerHour", "0"},
        {"InterstitialProviderListVersion", "0"},
        {"IsSaveMePopupEnabled", "False"},
        {"NumberOfRuns", "0"},
        {"LastCharacterSentToServer", "0"},
        {"LastCharacterThemeSentToServer", "0"},
        {"LastTimeAVideoForKeysWasSeen", "01/01/0001 00:00:00"},
        {"LastTimeAppWasUpdatedOrInstalled", "03/04/2024 18:05:09"},
        {"FirstInstallDate", "01/01/0001 00:00:00"},
        {"Stats", ""},
        {"HelmetCustomizationData", ""},
        {"CollectCoinsDummyData",
         "0:Friend:False:0;1:Homie:False:0;2:Mate:False:0;3:Friend:True:48;4:Pal:True:41;5:Amiga:True:35;6:"
         "Homeboy:True:26;7:Mate:True:22;8:Neighbour:True:14;9:Friend:True:7;10:Schoolmate:True:2;10:"
         "Homegirl:True:2;10:Homie:True:1;10:Mate:True:0"},
        {"PlayerName", ""},
        {"AmountOfMiniMysteryBoxesOpened", "0"},
    };
    BinaryWriter empty;
    // Writes the numbers 1, 0, 0, 0. The zero counts keep the payload well formed, so this tests
    // missing keys and not a save that has been cut short.
    for (int i = 0; i < 4; ++i) empty.WriteInt32(i == 0 ? 1 : 0);  // version, then three empty dictionaries
    const ProfileData d = ProfileCodec::Decode(empty.bytes(), kCharacters);
    // The defaults are checked by encoding the decoded profile again, so they are compared in
    // their stored text form and a key that should not be written shows up as an extra entry.
    EXPECT_EQ(StoredEntries(ProfileCodec::Encode(d)), absent);
    // Checks the field itself, to tell an unset list from one that is set but has no elements.
    EXPECT_FALSE(d._currentTaskProgress) << "no progress list without a mission set";
}
