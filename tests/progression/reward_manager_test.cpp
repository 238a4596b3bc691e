// The reward queue's entry point: a box queued from the shop or a mission set is on the disk at once, one
// picked up in a run waits for the run's save, and what is not a box or not a reward is refused.
#include "progression/reward_manager.h"

#include <gtest/gtest.h>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/chest_tables.h"
#include "catalogues/upgrades.h"
#include "platform/application.h"
#include "profile/player_info.h"
#include "tests/profile/memory_file_system.h"
#include "tests/support/expect_log.h"

namespace {
// Queues boxes and rewards through RewardManager and then looks at the profile's pending rewards,
// mostly after dropping the profile and reading it back. The files are kept in memory and saves
// run in the foreground, so what was written is there as soon as a call returns. The tests cover
// which rewards are accepted, when they are saved and when a box's prize is drawn. Prize tables
// and the profile are shared state, so TearDown clears both.
class RewardManagerTest : public ::testing::Test {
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
        ChestTables::prizeTables = std::nullopt;
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(true);
    }
    // What a relaunch would find on the disk.
    static PlayerInfo& Relaunch() {
        // Nothing is saved first, on purpose: whatever the code under test has not written by now
        // is lost, and that is how the tests tell a saved reward from one held only in memory.
        PlayerInfo::ResetInstance();
        return PlayerInfo::Instance();
    }

    MemoryFileSystem fs;
    ScopedFileSystem scoped{fs};
};

TEST_F(RewardManagerTest, ABoxIsQueuedByItsOriginWithAFreshIdAndSavedAtOnce) {
    for (const CelebrationRewardOrigin origin :
         {CelebrationRewardOrigin::Chest, CelebrationRewardOrigin::SuperChest,
          CelebrationRewardOrigin::ChestMini})
        RewardManager::AddRewardToUnlock(origin);
    // The reference points into the new instance, so it holds only until the profile is reset
    // again.
    const auto& queued = Relaunch().pendingRewards();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].origin, CelebrationRewardOrigin::Chest);
    EXPECT_EQ(queued[1].origin, CelebrationRewardOrigin::SuperChest);
    EXPECT_EQ(queued[2].origin, CelebrationRewardOrigin::ChestMini);
    for (const CelebrationReward& r : queued) EXPECT_GT(r.Uid, 0);
    EXPECT_NE(queued[0].Uid, queued[1].Uid);
}

TEST_F(RewardManagerTest, ABoxFromARunWaitsInTheProfileForTheNextSave) {
    RewardManager::AddRewardToUnlockInRun(CelebrationRewardOrigin::Chest);
    ASSERT_EQ(PlayerInfo::Instance().pendingRewards().size(), 1u);
    // This writes only when the profile is marked as changed, so finding the box after the
    // relaunch also shows that queueing it set that mark.
    PlayerInfo::Instance().SaveIfDirty();
    ASSERT_EQ(Relaunch().pendingRewards().size(), 1u);
}

TEST_F(RewardManagerTest, WhatIsNotABoxOrNotARewardIsRefusedAndAnIdIsQueuedOnce) {
    // Neither of these origins names a kind of box, so there is no table to draw from and nothing
    // is queued.
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::CharacterUnlock);
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::Notset);
    CelebrationReward unset;
    unset.origin = CelebrationRewardOrigin::Award;
    // The origin is valid here but no reward type was set; asking for a save does not get it in.
    RewardManager::AddRewardToUnlock(unset, true);
    EXPECT_TRUE(PlayerInfo::Instance().pendingRewards().empty());

    CelebrationReward award;
    award.origin = CelebrationRewardOrigin::Award;
    award.rewardType = CelebrationRewardType::coins;
    award.amount = 100;
    // A reward that brings its own id keeps it, and the second add below is dropped because 77 is
    // already in the queue.
    award.Uid = 77;
    RewardManager::AddRewardToUnlock(award, false);
    RewardManager::AddRewardToUnlock(award, false);
    // Always saved, whatever the caller asked.
    const auto& queued = Relaunch().pendingRewards();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].Uid, 77);
}

TEST_F(RewardManagerTest, ABoxsPrizeIsDrawnWhenQueuedAndSurvivesARelaunchUnchanged) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Past the fixed prizes, so the amount has to come from the table; on a fresh profile the
    // first box would pay its fixed 1000 coins whatever the table says.
    profile.SetAmountOfChestesOpened(10);
    profile.SetHasReceivedFirstMBKey(true);
    auto tableOf = [](int coins) {
        PrizeEntry row;
        row.itemType = CelebrationRewardType::coins;
        row.weight = 1.0f;
        row.min = coins;
        row.max = coins + 1;
        // One list of rows for each kind of box, with only the first, the normal box, having
        // anything to pay.
        return std::vector<std::vector<PrizeEntry>>{{row}, {}, {}};
    };
    ChestTables::prizeTables = tableOf(250);
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::Chest);
    RewardManager::AddRewardToUnlockInRun(CelebrationRewardOrigin::Chest);
    // The first box was saved when it was queued, but the one from the run needs this save to
    // survive the relaunch below.
    PlayerInfo::Instance().SaveIfDirty();
    // A later change of the tables does not change what is already queued.
    ChestTables::prizeTables = tableOf(999);
    const auto& queued = Relaunch().pendingRewards();
    ASSERT_EQ(queued.size(), 2u);
    for (const CelebrationReward& r : queued) {
        EXPECT_EQ(r.origin, CelebrationRewardOrigin::Chest);
        EXPECT_EQ(r.rewardType, CelebrationRewardType::coins);
        // An amount of 999 here would mean that the prize was drawn on loading or opening and not
        // on queueing.
        EXPECT_EQ(r.amount, 250);
    }
}

TEST_F(RewardManagerTest, ABoxWhoseTableCannotPayIsNotQueued) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.SetAmountOfChestesOpened(10);
    profile.SetHasReceivedFirstMBKey(true);
    // The lists exist for all three kinds but hold no rows, so the draw has nothing to return.
    ChestTables::prizeTables = std::vector<std::vector<PrizeEntry>>{{}, {}, {}};
    // The message is allowed but not required; what the test relies on is that the queue stays
    // empty.
    ExpectLogError expect("has no row that can be paid", ExpectLogError::Need::MayNotCome);
    RewardManager::AddRewardToUnlockInRun(CelebrationRewardOrigin::Chest);
    EXPECT_TRUE(PlayerInfo::Instance().pendingRewards().empty());
}
}  // namespace
