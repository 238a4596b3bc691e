// The daily word and the daily landing award: letters and the streak ladder, the calendar with a clock
// moved back and forth, the tables' bounds and their bad entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/upgrades.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "profile/date_time.h"
#include "profile/player_info.h"
#include "progression/daily_landing_awards.h"
#include "progression/daily_word.h"
#include "progression/free_reward_manager.h"
#include "progression/reward_manager.h"
#include "tests/support/expect_log.h"

namespace {
// Plays the daily word and the daily landing award on a clock that the tests set by hand, starting
// at noon on 10 May 2026. The fixture keeps the profile and preferences in a temporary directory
// of its own, so Relaunch can save, drop and read back the profile as a new start of the game
// would. Tests move the clock, collect letters or take the payout, and compare coins, keys, queued
// boxes and the streak before and after. The word list, the reward ladder and the landing table
// are shared statics that SetUp loads again for each test. Day dereferences its result unchecked,
// so it must be given a real date.
DateTime Day(int year, int month, int day, int hour = 12) {
    return *DateTime::FromCivil(year, month, day, hour);
}

class DailyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("sidetrack-daily-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Application::SetPersistentDataPath(dir_.string());
        // Read again once the path points at the empty directory, so that values left in memory by
        // an earlier test do not carry over.
        PlayerPrefs::Reload();
        ASSERT_TRUE(Characters::LoadFile());
        ASSERT_TRUE(CharacterThemes::LoadFile());
        Upgrades::LoadFile();
        PlayerInfo::SetSavesInBackground(false);
        // Set before the profile is created, so that nothing in it is dated by the real clock. 10
        // May is day 130 of 2026, the number that the streak cases count from.
        SetClock(Day(2026, 5, 10));
        PlayerInfo::ResetInstance();
        ASSERT_TRUE(DailyWord::LoadFile());
        ASSERT_TRUE(DailyLandingAwards::LoadFile());
        DailyWord::Install();
    }
    void TearDown() override {
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(true);
        // The test clock is static too; left in place, it would fix the date for whatever runs
        // next.
        DateTime::SetClockForTests(std::nullopt);
        std::error_code ec;
        // The error_code overload does not throw, so a directory that cannot be removed does not
        // fail the test.
        std::filesystem::remove_all(dir_, ec);
    }
    static void SetClock(DateTime utc) { DateTime::SetClockForTests(utc); }
    static PlayerInfo& Profile() { return PlayerInfo::Instance(); }
    // A new launch of the game: the profile is read back (the preferences stay where they are).
    static PlayerInfo& Relaunch() {
        PlayerInfo& p = Profile();
        p.Save();
        // The save has to be finished before the instance is dropped, or the new one could read an
        // older file. Callers go on with the returned reference, since one taken earlier belongs
        // to the old instance.
        p.WaitForPendingSaves();
        PlayerInfo::ResetInstance();
        return Profile();
    }
    static void Collect(PlayerInfo& p, const std::string& letters) {
        for (char c : letters) p.PickedupLetter(c);
    }

    std::filesystem::path dir_;
};

TEST_F(DailyTest, RepeatedLettersFillTheLeftmostMissingOccurrenceAndTheWordPaysOnce) {
    PlayerInfo& p = Profile();
    p.InitDailyWord("LETTER", 3600);
    struct Step {
        char picked;
        int mask;
        char next;
    };
    // Bit i of the mask stands for the i-th letter from the left: L is bit 0, the T's are bits 2
    // and 3, and R is bit 5. The next letter is the leftmost one whose bit is clear, so after the
    // first T it is still L.
    const Step steps[] = {
        {'T', 0b000100, 'L'},  // a letter out of order fills its first occurrence
        {'Q', 0b000100, 'L'},  // not in the word: nothing
        {'L', 0b000101, 'E'}, {'T', 0b001101, 'E'}, {'T', 0b001101, 'E'},  // no third T
        {'E', 0b001111, 'E'}, {'E', 0b011111, 'R'},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("picked ") + s.picked);
        p.PickedupLetter(s.picked);
        EXPECT_EQ(p.dailyWordUnlockedMask(), s.mask);
        EXPECT_EQ(p.GetNewDailyLetter(), s.next);
        EXPECT_FALSE(p.isDailyWordComplete());
    }
    // Read just before the last letter, so the difference is the word's reward alone.
    const int coins = p.GetAmountOfCoins();
    p.PickedupLetter('R');
    EXPECT_TRUE(p.isDailyWordComplete());
    // Zero stands for no letter left to offer.
    EXPECT_EQ(p.GetNewDailyLetter(), 0);
    // Day 0 is the first step of the ladder, for a streak that has not begun.
    EXPECT_EQ(p.GetAmountOfCoins(), coins + DailyWord::GetRewardForDay(0).Amount);
    Collect(p, "LETTER");
    EXPECT_EQ(p.GetAmountOfCoins(), coins + DailyWord::GetRewardForDay(0).Amount) << "paid twice";
    EXPECT_EQ(DailyWord::wordsCompleted, 1);

    // An empty word offers no letter and takes none.
    p.InitDailyWord("", 3600);
    EXPECT_EQ(p.GetNewDailyLetter(), 0);
    p.PickedupLetter('A');
    // No letter is missing from an empty word, yet it must not count as complete, or it would be
    // paid for nothing.
    EXPECT_FALSE(p.isDailyWordComplete());
}

TEST_F(DailyTest, TheStreakFollowsTheWordsDayAcrossTheNewYear) {
    struct Case {
        const char* what;
        int lastPayoutDay;
        DateTime expiry;  // the word's day is the day of the year of its expiry
        int expected;
        bool today;
    };
    // Day 130 follows 129, so the streak of 3 stands; 128 leaves a gap and gives 0. The last
    // payout is kept as a day number without its year, so on day 1 both 365 and 366 are accepted
    // as yesterday, and 364 is not.
    const Case cases[] = {
        {"completed yesterday", 129, Day(2026, 5, 10), 3, false},
        {"completed today", 130, Day(2026, 5, 10), 3, true},
        {"a day missed", 128, Day(2026, 5, 10), 0, false},
        {"day 1 after day 365", 365, Day(2027, 1, 1), 3, false},
        {"day 1 after day 366", 366, Day(2025, 1, 1), 3, false},
        {"day 1 after day 364", 364, Day(2027, 1, 1), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileData d = Profile().data();
        d._dailyWordLastPayoutDayOfYear = c.lastPayoutDay;
        d._dailyWordInRow = 3;
        d._dailyWordExpireTime = c.expiry;
        Profile().ReplaceData(d);
        // Starts as the opposite of the expected answer, so the check fails if the call does not
        // write it.
        bool today = !c.today;
        EXPECT_EQ(Profile().GetDailyWordDaysInARow(today), c.expected);
        EXPECT_EQ(today, c.today);
        // The stored streak stays 3 even where the answer was 0; the call reports a broken streak
        // without clearing it.
        EXPECT_EQ(Profile().dailyWordInRow(), 3) << "asking changes nothing";
    }
}

TEST_F(DailyTest, ConsecutiveWordsClimbTheLadderHoldItsTopAndAMissedDayStartsAgain) {
    DailyWord::words = std::vector<std::string>{"RAIL"};  // the same word every day: each day still counts
    // Four steps, indexed by the days already in a row: the first word pays 10 coins, and the
    // fourth and any later one pay 40.
    DailyWord::REWARDS = std::vector<DailyWord::DailyWordReward>{
        {DailyWord::DailyWordRewardType::Coins, 10, ChestType::Normal},
        {DailyWord::DailyWordRewardType::Keys, 2, ChestType::Normal},
        {DailyWord::DailyWordRewardType::Chest, 1, ChestType::Super},
        {DailyWord::DailyWordRewardType::Coins, 40, ChestType::Normal},
    };
    struct Case {
        int day;  // of December 2026 / January 2027
        int coins, keys, boxes, inRow;
    };
    const Case days[] = {
        {29, 10, 0, 0, 1}, {30, 0, 2, 0, 2},
        {31, 0, 0, 1, 3},  {32, 40, 0, 0, 4},  // 1 January: the streak goes on into the new year
        {33, 40, 0, 0, 5},                     // beyond the ladder: its last step
        {35, 10, 0, 0, 1},                     // a day missed: the ladder starts again
    };
    for (const Case& c : days) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        // The day is counted on from 1 December, so 32 adds 31 days and gives 1 January 2027. Day
        // 34 is absent from the table, which makes 35 the day after a gap.
        SetClock(Day(2026, 12, 1).AddDays(c.day - 1));
        PlayerInfo& p = Profile();
        ASSERT_TRUE(DailyWord::RefreshWord(p));
        ASSERT_EQ(p.dailyWord(), "RAIL");
        ASSERT_EQ(p.GetNewDailyLetter(), 'R') << "a new day's word starts with nothing collected";
        // Read after the word is refreshed and before any letter, so only completing the word can
        // change these numbers.
        const int coins = p.GetAmountOfCoins(), keys = p.GetAmountOfKeys();
        const size_t boxes = p.pendingRewards().size();
        Collect(p, "RAIL");
        EXPECT_EQ(p.GetAmountOfCoins() - coins, c.coins);
        EXPECT_EQ(p.GetAmountOfKeys() - keys, c.keys);
        // The chest step is not opened on the spot: it adds one box to the pending rewards and
        // changes neither coins nor keys.
        EXPECT_EQ(p.pendingRewards().size() - boxes, static_cast<size_t>(c.boxes));
        EXPECT_EQ(p.dailyWordInRow(), c.inRow);
        EXPECT_FALSE(DailyWord::RefreshWord(p)) << "the word lasts until midnight";
    }
}

TEST_F(DailyTest, AClockSetBackNeitherBringsBackADaysWordNorPaysItAgain) {
    DailyWord::words = std::vector<std::string>{"RAIL", "TRACK"};
    PlayerInfo& p = Profile();
    ASSERT_TRUE(DailyWord::RefreshWord(p));
    const std::string word = p.dailyWord();
    Collect(p, word);
    const int coins = p.GetAmountOfCoins();
    SetClock(Day(2026, 5, 8));
    // The word expires at the end of 10 May, which is still ahead on 8 May, so it is kept along
    // with its collected letters.
    EXPECT_FALSE(DailyWord::RefreshWord(p)) << "the completed word has not expired on the earlier day";
    EXPECT_EQ(p.dailyWord(), word);
    Collect(p, word);
    EXPECT_EQ(p.GetAmountOfCoins(), coins);
    // A different word for a day already completed (the clock moved about) pays nothing either.
    SetClock(Day(2026, 5, 10, 18));
    // Six hours from 18:00 reach the midnight at which the first word ended. Both words therefore
    // belong to one day, and it is the day, not the spelling, that stops a second payment.
    p.InitDailyWord(word == "RAIL" ? "TRACK" : "RAIL", 6 * 3600.0);  // until the same midnight
    Collect(p, p.dailyWord());
    EXPECT_TRUE(p.isDailyWordComplete());
    EXPECT_EQ(p.GetAmountOfCoins(), coins);
    // Completing the second word leaves the streak alone as well; it counts days, not words.
    EXPECT_EQ(p.dailyWordInRow(), 1);
}

TEST_F(DailyTest, TheWordOfADayIsFixedAndDiffersFromTheDayBefore) {
    ASSERT_TRUE(DailyWord::LoadWords());
    ASSERT_GE(DailyWord::words.size(), 20u);
    for (const std::string& w : static_cast<const std::vector<std::string>&>(DailyWord::words)) {
        EXPECT_GE(w.size(), 4u);
        EXPECT_LE(w.size(), 7u);
    }
    for (int d = 0; d < 60; ++d) {
        const DateTime morning = Day(2026, 1, 1, 1).AddDays(d);
        // 01:00 plus twenty hours is 21:00 on the same date, so the time of day must not affect
        // the choice.
        EXPECT_EQ(DailyWord::WordForDate(morning), DailyWord::WordForDate(morning.AddSeconds(20 * 3600.0)));
        // The first pass also crosses a year, comparing 1 January 2026 with 31 December 2025.
        EXPECT_NE(DailyWord::WordForDate(morning), DailyWord::WordForDate(morning.AddDays(-1)));
    }
    EXPECT_EQ(DailyWord::SessionDateForSeed(21), DailyWord::SessionDateForSeed(21));
    EXPECT_NE(DailyWord::SessionDateForSeed(21), DailyWord::SessionDateForSeed(22));
}

TEST_F(DailyTest, LandingAwardsPayOncePerCalendarDayWhicheverWayTheClockMoves) {
    ASSERT_FALSE(FreeRewardManager::pushPopup) << "no screens: the award is paid directly";
    struct Step {
        const char* what;
        DateTime when;
        bool paid;
        int inRow;
    };
    // A payout needs a date later than the last one paid. After 11 May is paid, going back to 10
    // May pays nothing and keeps the streak at 2. 11 May 2025 has the same day number in an
    // earlier year and must not pass for a new day. 12 May goes on to 3, and skipping 13 May
    // starts again at 1.
    const Step steps[] = {
        {"first day", Day(2026, 5, 10), true, 1},
        {"the same day", Day(2026, 5, 10, 22), false, 1},
        {"the next day", Day(2026, 5, 11, 8), true, 2},
        {"clock set back a day", Day(2026, 5, 10), false, 2},
        {"clock set back a year", Day(2025, 5, 11), false, 2},
        {"back to the paid day", Day(2026, 5, 11, 20), false, 2},
        {"the day after", Day(2026, 5, 12), true, 3},
        {"a day missed", Day(2026, 5, 14), true, 1},
    };
    // Running totals for all the steps, because the profile is carried from one step to the next
    // by Relaunch.
    int expectedCoins = Profile().GetAmountOfCoins();
    int expectedKeys = Profile().GetAmountOfKeys();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SetClock(s.when);
        PlayerInfo& p = Relaunch();
        p.InitDailyLanding();  // whatever a launch clears, the day stays paid
        bool isToday = false;
        p.GetDailyLandingDaysInRow(isToday);
        // Chosen before the payout, which raises the streak: a streak of 0 takes the first row,
        // and a streak of 1 the second.
        const DailyLandingAward* next = DailyLandingAwards::AwardForStreak(p.dailyLandingInRow());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(DailyLandingAwards::ReceiveDailyLandingPayout(p), s.paid);
        EXPECT_FALSE(DailyLandingAwards::ReceiveDailyLandingPayout(p)) << "a second press pays nothing";
        // A chest day adds to neither total. On an unpaid step both stay as they were, so the
        // checks below also catch a payment that should not have happened.
        if (s.paid) {
            const DailyLandingAward& a = *next;
            if (a.type == DailyLandingAward::DailyLandingRewardType::Coins) expectedCoins += a.Amount;
            if (a.type == DailyLandingAward::DailyLandingRewardType::Keys) expectedKeys += a.Amount;
        }
        EXPECT_EQ(p.GetAmountOfCoins(), expectedCoins);
        EXPECT_EQ(p.GetAmountOfKeys(), expectedKeys);
        EXPECT_EQ(p.dailyLandingInRow(), s.inRow);
        // True on the unpaid steps as well: with the clock set back, the award counts as already
        // taken.
        EXPECT_TRUE(p.dailyLandingPayedOut());
    }
}

TEST_F(DailyTest, TwoLaunchesOnConsecutiveDaysPayTheFirstTwoAwards) {
    const std::vector<DailyLandingAward>& table = DailyLandingAwards::awards;
    ASSERT_GE(table.size(), 7u);
    int coins = Profile().GetAmountOfCoins();
    for (int day = 0; day < 2; ++day) {
        SetClock(Day(2026, 5, 10).AddDays(day));
        PlayerInfo& p = Relaunch();
        ASSERT_TRUE(DailyLandingAwards::ReceiveDailyLandingPayout(p));
        // The sum below is kept in coins only, so the first two rows of the table must be coin
        // rows.
        ASSERT_EQ(table[static_cast<size_t>(day)].type, DailyLandingAward::DailyLandingRewardType::Coins);
        coins += table[static_cast<size_t>(day)].Amount;
        EXPECT_EQ(p.GetAmountOfCoins(), coins);
    }
    EXPECT_EQ(DailyLandingAwards::awardsTaken, 2);
}

TEST_F(DailyTest, TheLandingTableIsBoundedAndItsRowsAreFoundByDay) {
    const std::vector<DailyLandingAward>& table = DailyLandingAwards::awards;
    ASSERT_GE(table.size(), 7u);
    bool coins = false, keys = false, chest = false;
    for (const DailyLandingAward& a : table) {
        coins |= a.type == DailyLandingAward::DailyLandingRewardType::Coins;
        keys |= a.type == DailyLandingAward::DailyLandingRewardType::Keys;
        chest |= a.type == DailyLandingAward::DailyLandingRewardType::Chest;
    }
    EXPECT_TRUE(coins && keys && chest) << "the table has coin, key and chest days";
    // Ids are day numbers from 1 to the size of the table, and anything outside gives null.
    // AwardForStreak differs: past the end it stays on the last row.
    EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(0), nullptr);
    EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(1), &table.front());
    EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(static_cast<int>(table.size())), &table.back());
    EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(static_cast<int>(table.size()) + 1), nullptr);
    EXPECT_EQ(DailyLandingAwards::AwardForStreak(1000), &table.back());

    // A streak far past the table takes the last award, a chest: it is queued as a box.
    ProfileData d = Profile().data();
    d._dailyLandingInRow = 40;
    // 9 May is the day before the fixture's date, so the streak is unbroken and the payout takes
    // it from 40 to 41.
    d._dailyLandingLastPayoutDayOfYear = Day(2026, 5, 9).DayOfYear();
    Profile().ReplaceData(d);
    const size_t boxes = Profile().pendingRewards().size();
    ASSERT_TRUE(DailyLandingAwards::ReceiveDailyLandingPayout(Profile()));
    EXPECT_EQ(Profile().dailyLandingInRow(), 41);
    EXPECT_EQ(Profile().pendingRewards().size(), boxes + 1);
}

TEST_F(DailyTest, BadTableEntriesAreLoggedAndKeepTheirDefaults) {
    ExpectLogError parse("Parse Error.");
    // Each entry of the array is a string that holds a JSON object of its own, so the text is
    // parsed twice and one bad entry does not spoil the others.
    ASSERT_TRUE(DailyLandingAwards::LoadFromText(
        R"(["{\"type\":\"Keys\",\"Amount\":3}", 7, "not json", "{\"type\":\"Gold\",\"Amount\":5}",
            "{\"Amount\":-4,\"chestType\":\"Huge\"}", "{}"])"));
    const std::vector<DailyLandingAward>& table = DailyLandingAwards::awards;
    // Six entries give six rows. A bad one keeps its place, since dropping it would move every
    // later award to an earlier day.
    ASSERT_EQ(table.size(), 6u);
    using T = DailyLandingAward::DailyLandingRewardType;
    EXPECT_EQ(table[0].type, T::Keys);
    EXPECT_EQ(table[0].Amount, 3);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(table[i].type, T::Coins);
        EXPECT_EQ(table[i].Amount, 1);
    }
    EXPECT_EQ(table[3].type, T::Coins) << "an unknown type keeps the default";
    EXPECT_EQ(table[3].Amount, 5) << "the entry's good members still count";
    // A negative amount is refused and the default of 1 stays; the unknown chest name likewise
    // leaves Normal.
    EXPECT_EQ(table[4].Amount, 1);
    EXPECT_EQ(table[4].chestType, ChestType::Normal);
    // Counted here, before the loads further down, whose bad entries could add to it.
    EXPECT_EQ(parse.Count(), 4);
    // Written back in the same shape, the table reads the same.
    const std::string written = DailyLandingAwards::ToJson();
    ASSERT_TRUE(DailyLandingAwards::LoadFromText(written));
    EXPECT_EQ(DailyLandingAwards::ToJson(), written);

    // The second entry is valid JSON but not an object, so it becomes a default reward instead of
    // being left out.
    ASSERT_TRUE(DailyWord::LoadFromText(R"(["{\"type\":\"Chest\",\"mysteryBoxType\":\"Mini\"}", "[1]"])"));
    ASSERT_EQ(DailyWord::REWARDS.size(), 2u);
    EXPECT_EQ(DailyWord::GetRewardForDay(0).mysteryBoxType, ChestType::Mini);
    EXPECT_EQ(DailyWord::GetRewardForDay(1), DailyWord::DailyWordReward{});
    // Past the end of the ladder the last step is repeated; with two steps, day 99 gives the same
    // as day 1.
    EXPECT_EQ(DailyWord::GetRewardForDay(99), DailyWord::GetRewardForDay(1));

    ExpectLogError notArray("expected a JSON array");
    // Valid JSON of the wrong shape is refused just as text that does not parse is.
    EXPECT_FALSE(DailyLandingAwards::LoadFromText("{}"));
    EXPECT_FALSE(DailyWord::LoadFromText("oops"));
    EXPECT_EQ(DailyWord::REWARDS.size(), 2u) << "a broken file leaves the ladder as it was";
    ExpectLogError badWord("is not a word of 4 to 7 letters");
    // Only the first entry survives, put into capitals. AB is too short, TOOLONGWORD has 11
    // letters, R4IL contains a digit and 5 is not a string. The load still succeeds, because one
    // usable word is left.
    ASSERT_TRUE(DailyWord::LoadWordsFromText(R"(["rail", "AB", "TOOLONGWORD", "R4IL", 5])"));
    EXPECT_EQ(static_cast<const std::vector<std::string>&>(DailyWord::words),
              std::vector<std::string>{"RAIL"});
}

TEST_F(DailyTest, TheLandingPopupIsOfferedOncePerLaunchAfterTheFirstFinishedRun) {
    PlayerInfo& p = Profile();
    EXPECT_FALSE(p.shouldShowDailyLandingPopup()) << "not before a run";
    p.RunCompleted();
    EXPECT_TRUE(p.shouldShowDailyLandingPopup());
    // The menu shows it and says so; later runs of this launch do not offer it again.
    p.SetShouldShowDailyLandingPopup(false);
    // Two flags work together: the first is the offer itself, and this one keeps RunCompleted from
    // raising it again during the same launch.
    p.SetHasShowDailyLandingPopup(true);
    p.RunCompleted();
    EXPECT_FALSE(p.shouldShowDailyLandingPopup());
    ASSERT_TRUE(DailyLandingAwards::ReceiveDailyLandingPayout(p));
    // A new launch the same day: today is taken, so nothing is offered.
    PlayerInfo& again = Relaunch();
    // The mark belongs to a launch and not to the day, so it does not come back with the saved
    // profile.
    EXPECT_FALSE(again.hasShowDailyLandingPopup());
    again.RunCompleted();
    EXPECT_FALSE(again.shouldShowDailyLandingPopup());
    // The finished run sets the mark even though nothing was offered, which settles the question
    // for the rest of this launch.
    EXPECT_TRUE(again.hasShowDailyLandingPopup());
    // The next day's launch offers it after its first run.
    SetClock(Day(2026, 5, 11));
    PlayerInfo& tomorrow = Relaunch();
    tomorrow.RunCompleted();
    EXPECT_TRUE(tomorrow.shouldShowDailyLandingPopup());
}
}  // namespace
