// Rewards settled with the profile, without any screen: what each kind pays, that the queue lets go of it
// and that the profile reaches the disk at once.
#include "progression/reward_payout.h"

#include <gtest/gtest.h>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/upgrades.h"
#include "platform/application.h"
#include "profile/player_info.h"
#include "tests/profile/memory_file_system.h"

namespace {
// Runs payouts against a file system in memory. Background saving is switched off, so a save has
// finished when the call that made it returns, and Relaunch can read the result without waiting.
class RewardPayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetPersistentDataPath("/save");
        // A fatal failure in SetUp makes gtest skip the test body, so no case runs on catalogues
        // that did not load.
        ASSERT_TRUE(Characters::LoadFile());
        ASSERT_TRUE(CharacterThemes::LoadFile());
        Upgrades::LoadFile();
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(false);
    }
    void TearDown() override {
        // The profile goes first, while fs is still installed. The background setting outlives the
        // instance, so it is put back for the tests that follow.
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(true);
    }
    // What a relaunch would find on the disk.
    PlayerInfo& Relaunch() {
        PlayerInfo::ResetInstance();
        return PlayerInfo::Instance();
    }

    MemoryFileSystem fs;
    // Declared after fs because it is built on it: members are destroyed in reverse order, so this
    // one ends while fs still exists.
    ScopedFileSystem scoped{fs};
};

// Fills in the amount and the powerup type whatever the kind, so a trophy also carries 250 and the
// zero gains expected for it show that the amount was ignored.
CelebrationReward Award(CelebrationRewardType type, int64_t uid) {
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::Award;
    reward.rewardType = type;
    reward.amount = 250;
    reward.powerupType = PropType::headstart2000;
    reward.Uid = uid;
    return reward;
}
}  // namespace

TEST_F(RewardPayoutTest, EachKindPaysItsAmountAndTheQueueKeepsTheOthers) {
    const struct {
        CelebrationRewardType type;
        int coins, keys, headstarts;  // gains
    } cases[] = {
        {CelebrationRewardType::coins, 250, 0, 0},
        {CelebrationRewardType::keys, 0, 250, 0},
        {CelebrationRewardType::powerup, 0, 0, 250},
        // Paid by their own celebration, only dropped from the queue here.
        {CelebrationRewardType::trophy, 0, 0, 0},
        {CelebrationRewardType::character, 0, 0, 0},
        {CelebrationRewardType::highscore, 0, 0, 0},
    };
    // Runs on through all cases, so no two rewards share an id: the first case uses 101 and 102,
    // the second 103 and 104.
    int64_t uid = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        // The disk is not cleared between cases, so balances pile up: the coins case leaves 500
        // more than it found, 250 from each of its two rewards. Gains are therefore measured
        // against balances read just before the payout.
        PlayerInfo& profile = Relaunch();
        const CelebrationReward other = Award(CelebrationRewardType::coins, ++uid);
        const CelebrationReward paid = Award(c.type, ++uid);
        profile.AddPendingReward(other);
        profile.AddPendingReward(paid);
        // Puts both rewards on the disk first, so the payout starts from a saved profile and has
        // to save its own change.
        profile.SaveIfDirty();
        const int coins = profile.GetAmountOfCoins(), keys = profile.GetAmountOfKeys();
        const int headstarts = profile.GetUpgradeAmount(PropType::headstart2000);

        RewardPayout::PayNonChestReward(profile, paid);
        EXPECT_FALSE(profile.dirty()) << "saved at once";
        // The disk holds the payout and the queue without the paid reward.
        PlayerInfo& after = Relaunch();
        // The earlier balances were copied into ints because profile refers to the instance that
        // Relaunch has reset.
        EXPECT_EQ(after.GetAmountOfCoins() - coins, c.coins);
        EXPECT_EQ(after.GetAmountOfKeys() - keys, c.keys);
        EXPECT_EQ(after.GetUpgradeAmount(PropType::headstart2000) - headstarts, c.headstarts);
        ASSERT_EQ(after.pendingRewards().size(), 1u);
        // In the coins case both rewards have the same kind and amount, so only the id tells which
        // one stayed.
        EXPECT_EQ(after.pendingRewards()[0].Uid, other.Uid);
        // Paying the other reward empties the queue, which the next case needs to find exactly one
        // reward left after its own payout.
        RewardPayout::PayNonChestReward(after, other);
        EXPECT_TRUE(Relaunch().pendingRewards().empty());
    }
}

TEST_F(RewardPayoutTest, UnlocksWaitInTheSavedQueueUnderTheirOwnIds) {
    PlayerInfo& profile = PlayerInfo::Instance();
    RewardPayout::QueueUnlock(profile, RewardPayout::CharacterUnlock(Characters::CharacterType::quill, 1));
    RewardPayout::QueueUnlock(
        profile, RewardPayout::HelmetUnlock(Helmets_HelmType::hopper, Helmet_HelmAbility::Jumper));
    // The test never asks for a save, so a profile that is not dirty here means QueueUnlock saved
    // it.
    EXPECT_FALSE(profile.dirty());

    const std::vector<CelebrationReward> queued = Relaunch().pendingRewards();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].origin, CelebrationRewardOrigin::CharacterUnlock);
    EXPECT_EQ(queued[0].rewardType, CelebrationRewardType::character);
    EXPECT_EQ(queued[0].characterType, Characters::CharacterType::quill);
    EXPECT_EQ(queued[0].characterThemeIndex, 1);
    EXPECT_EQ(queued[1].origin, CelebrationRewardOrigin::HelmetUnlock);
    EXPECT_EQ(queued[1].rewardType, CelebrationRewardType::specialHelm);
    EXPECT_EQ(queued[1].helmType, Helmets_HelmType::hopper);
    EXPECT_EQ(queued[1].helmPower, Helmet_HelmAbility::Jumper);
    // The test passes no ids, so these were assigned on the way into the queue; they must be
    // nonzero and differ.
    EXPECT_NE(queued[0].Uid, 0);
    EXPECT_NE(queued[0].Uid, queued[1].Uid);
}
