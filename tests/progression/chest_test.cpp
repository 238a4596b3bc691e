// Opening a mystery box: the early boxes pay fixed prizes, later ones draw from their table with the seeded
// source, and a table that cannot pay ends the draw instead of looping.
#include "progression/chest.h"

#include <gtest/gtest.h>

#include <map>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/upgrades.h"
#include "platform/application.h"
#include "platform/random.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "tests/profile/memory_file_system.h"
#include "tests/support/expect_log.h"

namespace {
using CharacterType = Characters::CharacterType;

// Rolls mystery boxes through Chest::Roll, and the row and symbol draws it relies on, against tiny
// prize tables that each test writes for itself. The fixture loads the catalogues over an
// in-memory file system, gives symbol weight to bexa and kaito alone and seeds Random. A test then
// usually moves the profile past the fixed prizes, installs a table and rolls. Box counters live
// in PlayerInfo, tables in ChestTables and mission reports in TasksManager, all shared between
// tests, so TearDown resets them. A row's max is exclusive: min 7 and max 8 pays exactly 7.
PrizeEntry Row(CelebrationRewardType type, float weight, int min = 1, int max = 1,
               PropType prop = PropType::_notset) {
    PrizeEntry e;
    e.itemType = type;
    e.weight = weight;
    e.min = min;
    e.max = max;
    e.propType = prop;
    return e;
}

class ChestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetPersistentDataPath("/save");
        ASSERT_TRUE(Characters::LoadFile());
        ASSERT_TRUE(CharacterThemes::LoadFile());
        Upgrades::LoadFile();
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(false);
        TasksManager::ResetInstance();
        // Out of a total weight of 4, bexa should get about one symbol draw in four and kaito
        // three, as long as both can still use symbols.
        ChestTables::characterSymbolWeight = {{CharacterType::bexa, 1}, {CharacterType::kaito, 3}};
        // Seeded last, so that nothing drawn earlier in the set-up can shift the sequence a test
        // sees.
        Random::Seed(7);
    }
    // The tables and singletons outlive the fixture object, so a table left here would decide the
    // prizes of the next test. This runs before the members are destroyed, so the profile is reset
    // while the in-memory file system still exists.
    void TearDown() override {
        ChestTables::prizeTables = std::nullopt;
        ChestTables::characterSymbolWeight = {};
        TasksManager::ResetInstance();
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(true);
    }
    // Every box of every kind from now on is drawn from its table.
    static void PastTheFixedPrizes() {
        PlayerInfo& p = PlayerInfo::Instance();
        // Ten is beyond the four fixed normal boxes. The two key flags are set as well because the
        // first super box's keys leave its counter at 0, so a counter alone cannot say that they
        // were paid.
        p.SetAmountOfChestesOpened(10);
        p.SetHasReceivedFirstMBKey(true);
        p.SetHasReceivedFirstSMBKey(true);
        p.SetAmountOfMiniChestesOpened(10);
    }
    static void SetTable(ChestType type, std::vector<PrizeEntry> rows) {
        // One slot for each kind of box; the kinds not named stay empty and have nothing to draw.
        // The whole set is replaced, so a second call drops the rows that the first one installed
        // for another kind.
        std::vector<std::vector<PrizeEntry>> tables(static_cast<size_t>(ChestType::Count));
        tables[static_cast<size_t>(type)] = std::move(rows);
        ChestTables::prizeTables = tables;
    }
    static void CompleteEverySymbolCharacter() {
        // These amounts complete both characters that have symbol weight, which leaves no symbol
        // worth paying.
        PlayerInfo::Instance().CollectSymbol(CharacterType::bexa, 40);
        PlayerInfo::Instance().CollectSymbol(CharacterType::kaito, 50);
    }

    MemoryFileSystem fs;
    // Declared after fs, so it is destroyed first and never refers to a file system that is
    // already gone.
    ScopedFileSystem scoped{fs};
};

TEST_F(ChestTest, TheFirstBoxesOfEachKindPayFixedPrizesThenTheTableDraws) {
    SetTable(ChestType::Normal, {Row(CelebrationRewardType::keys, 1.0f, 7, 8)});
    struct Expected {
        CelebrationRewardType type;
        int amount;
    };
    const Expected normal[] = {{CelebrationRewardType::coins, 1000},
                               {CelebrationRewardType::symbol, 1},
                               {CelebrationRewardType::powerup, 2},
                               {CelebrationRewardType::keys, 1},
                               {CelebrationRewardType::keys, 7}};  // the fifth comes from the table
    for (const Expected& e : normal) {
        const std::optional<CelebrationReward> r = Chest::Roll(ChestType::Normal);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->rewardType, e.type);
        EXPECT_EQ(r->amount, e.amount);
        EXPECT_EQ(r->rank, 1);
    }
    // All four fixed boxes and the drawn one count as opened, the box that paid a key included.
    EXPECT_EQ(PlayerInfo::Instance().amountOfChestesOpened(), 5);

    // The first super box's keys do not count as opened; the second one is drawn and counts.
    std::vector<std::vector<PrizeEntry>> tables =
        *static_cast<const std::optional<std::vector<std::vector<PrizeEntry>>>&>(ChestTables::prizeTables);
    // Added to a copy of the installed tables, because SetTable would have thrown the normal row
    // away.
    tables[static_cast<size_t>(ChestType::Super)] = {Row(CelebrationRewardType::coins, 1.0f, 300, 301)};
    ChestTables::prizeTables = tables;
    // The table already offers 300 coins for this kind, yet the fixed two keys come first.
    const auto firstSuper = Chest::Roll(ChestType::Super);
    ASSERT_TRUE(firstSuper);
    EXPECT_EQ(firstSuper->rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(firstSuper->amount, 2);
    EXPECT_EQ(PlayerInfo::Instance().amountOfSuperChestesOpened(), 0);
    const auto secondSuper = Chest::Roll(ChestType::Super);
    ASSERT_TRUE(secondSuper);
    EXPECT_EQ(secondSuper->rewardType, CelebrationRewardType::coins);
    EXPECT_EQ(secondSuper->amount, 300);
    EXPECT_EQ(PlayerInfo::Instance().amountOfSuperChestesOpened(), 1);
}

TEST_F(ChestTest, TheSecondNormalBoxPaysARaviSymbolAndTheThirdTwoScoreBoosters) {
    // With one box counted as opened, the next roll is the second box. That roll raises the
    // counter itself, so the third box follows without another set.
    PlayerInfo::Instance().SetAmountOfChestesOpened(1);
    const auto second = Chest::Roll(ChestType::Normal);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->characterType, CharacterType::ravi);
    const auto third = Chest::Roll(ChestType::Normal);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->powerupType, PropType::scorebooster);
}

TEST_F(ChestTest, TheWalkPaysRowsByWeightAndNeverARowOfNoWeightAfterThePaidOnes) {
    PastTheFixedPrizes();
    // u = 0 can stop at the zero-weight first row, u = 1 at the last row of weight; never beyond it.
    SetTable(ChestType::Normal,
             {Row(CelebrationRewardType::coins, 0.0f, 1, 2), Row(CelebrationRewardType::keys, 1.0f, 1, 2),
              Row(CelebrationRewardType::coins, 3.0f, 10, 11),
              Row(CelebrationRewardType::powerup, 0.0f, 1, 2, PropType::flypack)});
    std::map<int, int> byRow;
    const auto& table = *ChestTables::Table(ChestType::Normal);
    for (int i = 0; i < 4000; ++i) {
        const PrizeEntry* row = Chest::RollFromPrizeEntry(ChestType::Normal);
        ASSERT_NE(row, nullptr);
        // The row's index is its distance from the start of the table. This holds only while the
        // draw returns a pointer into the installed vector, so the table must not be replaced
        // inside the loop.
        ++byRow[static_cast<int>(row - table.data())];
    }
    EXPECT_EQ(byRow[3], 0);
    EXPECT_LT(byRow[0], 5);
    // The weights 1 and 3 share 4000 draws as 1000 and 3000. The standard deviation is about 27,
    // so a margin of 150 is more than five of them.
    EXPECT_NEAR(byRow[1], 1000, 150);
    EXPECT_NEAR(byRow[2], 3000, 150);
}

TEST_F(ChestTest, ACoinPrizeOfFiveThousandOrMoreIsAGrandPrizeMission) {
    PastTheFixedPrizes();
    TasksManager::Instance().SetRecording(true);
    struct Case {
        int min, max;
        bool grand;
    };
    // The two cases sit on either side of the limit: 5000 to 5001 pays 5000 coins, and 4999 to
    // 5000 pays 4999.
    for (const Case c : {Case{5000, 5001, true}, Case{4999, 5000, false}}) {
        SCOPED_TRACE(c.min);
        // Starts the reports afresh; otherwise the five grand prizes of the first case would be
        // counted in the second, which expects none.
        TasksManager::ResetInstance();
        TasksManager::Instance().SetRecording(true);
        SetTable(ChestType::Normal, {Row(CelebrationRewardType::coins, 1.0f, c.min, c.max)});
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(Chest::Roll(ChestType::Normal));
        int grand = 0;
        for (const auto& r : TasksManager::Instance().reports())
            if (r.target == TaskTarget::ChestGrandPrize) ++grand;
        EXPECT_EQ(grand, c.grand ? 5 : 0);
    }
}

TEST_F(ChestTest, SymbolRowsAreSkippedWhenNoSymbolIsUsefulAndATableLeftWithNothingPaysNothing) {
    PastTheFixedPrizes();
    CompleteEverySymbolCharacter();
    EXPECT_TRUE(Chest::GetAccessibleCharacterSymbols().empty());
    // If the symbol row were not skipped, its weight of 100 against 1 would win about 99 draws in
    // 100, so fifty coin prizes in a row cannot be luck.
    SetTable(ChestType::Normal, {Row(CelebrationRewardType::symbol, 100.0f, 1, 2),
                                 Row(CelebrationRewardType::coins, 1.0f, 50, 51)});
    for (int i = 0; i < 50; ++i) {
        const auto r = Chest::Roll(ChestType::Normal);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->rewardType, CelebrationRewardType::coins);
    }

    // A character still collecting but without weight cannot be drawn either.
    ChestTables::characterSymbolWeight = {{CharacterType::tobin, 0}};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Chest::Roll(ChestType::Normal)->rewardType, CelebrationRewardType::coins);

    // Only symbol rows of weight: the draw ends at once with nothing, told once however often it happens.
    SetTable(ChestType::Normal, {Row(CelebrationRewardType::symbol, 5.0f, 1, 2),
                                 Row(CelebrationRewardType::coins, 0.0f, 50, 51)});
    ExpectLogError expect("has no row that can be paid");
    // The coin row could be paid but has no weight, and the symbol row has weight but nobody to
    // receive it, so neither can end the draw with a prize.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Chest::Roll(ChestType::Normal));
    EXPECT_EQ(expect.Count(), 1);
}

TEST_F(ChestTest, ASymbolPrizeGoesToAUsefulCharacterAndTheSeededDrawRepeats) {
    PastTheFixedPrizes();
    PlayerInfo::Instance().CollectSymbol(CharacterType::bexa, 40);  // bexa is complete
    SetTable(ChestType::Normal, {Row(CelebrationRewardType::symbol, 1.0f, 2, 3)});
    for (int i = 0; i < 20; ++i) {
        const auto r = Chest::Roll(ChestType::Normal);
        ASSERT_TRUE(r);
        // Only kaito is left to collect, so the weights play no part here.
        EXPECT_EQ(r->characterType, CharacterType::kaito);
        EXPECT_EQ(r->amount, 2);
    }

    const std::vector<CharacterType> both = {CharacterType::bexa, CharacterType::kaito};
    auto draws = [&] {
        std::vector<CharacterType> out;
        // The list is passed in directly, and the draw goes by weight alone: bexa is complete by
        // now and still comes up below.
        for (int i = 0; i < 40; ++i) out.push_back(Chest::GetRandomCharacterSymbolType(both));
        return out;
    };
    Random::Seed(99);
    const auto first = draws();
    Random::Seed(99);
    EXPECT_EQ(draws(), first);
    // About ten of the forty draws should be bexa. Without this check, a draw that gave kaito
    // every time would pass the comparison above.
    EXPECT_NE(std::count(first.begin(), first.end(), CharacterType::bexa), 0);
    // With no candidates the function still has to return a character, and vela is that fallback.
    EXPECT_EQ(Chest::GetRandomCharacterSymbolType({}), CharacterType::vela);
}
}  // namespace
