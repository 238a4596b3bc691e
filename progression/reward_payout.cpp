/*
 * Moves rewards into and out of the profile's pending queue. An unlock is built by CharacterUnlock
 * or HelmetUnlock, which leave its id unset, and then goes to QueueUnlock, which assigns the id
 * and stores it. PayNonChestReward is the way out for plain amounts. Both queue operations end in
 * SaveIfDirty.
 */
#include "progression/reward_payout.h"

#include "platform/random.h"
#include "profile/date_time.h"
#include "profile/player_info.h"

void RewardPayout::PayNonChestReward(PlayerInfo& profile, const CelebrationReward& reward) {
    switch (reward.rewardType) {
        case CelebrationRewardType::coins:
            profile.amountOfCoins = profile.GetAmountOfCoins() + reward.amount;
            break;
        case CelebrationRewardType::keys:
            profile.amountOfKeys = profile.GetAmountOfKeys() + reward.amount;
            break;
        case CelebrationRewardType::powerup:
            profile.IncreaseUpgradeAmount(reward.powerupType, reward.amount);
            break;
        default:
            break;  // the other kinds are paid by their celebration
    }
    // Amount and queue entry change before the one save below, so no save between them here can
    // record the payment with the reward still queued.
    profile.RemovePendingReward(reward);
    profile.SaveIfDirty();
}

CelebrationReward RewardPayout::CharacterUnlock(Characters::CharacterType character, int themeIndex) {
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::CharacterUnlock;
    reward.rewardType = CelebrationRewardType::character;
    reward.characterType = character;
    reward.characterThemeIndex = themeIndex;
    return reward;
}

CelebrationReward RewardPayout::HelmetUnlock(Helmets_HelmType helmet, Helmet_HelmAbility power) {
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::HelmetUnlock;
    reward.rewardType = CelebrationRewardType::specialHelm;
    reward.helmType = helmet;
    reward.helmPower = power;
    return reward;
}

void RewardPayout::QueueUnlock(PlayerInfo& profile, CelebrationReward reward) {
    // The id goes on this by-value copy; the caller's own reward keeps its old one.
    reward.Uid = FreshUid();
    profile.AddPendingReward(reward);
    profile.SaveIfDirty();
}

int64_t RewardPayout::FreshUid() {
    return DateTime::Now().ticks() + Random::Range(0, 2147483647);
}
