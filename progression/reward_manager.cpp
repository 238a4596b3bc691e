#include "progression/reward_manager.h"

#include <algorithm>

#include "platform/log.h"
#include "profile/player_info.h"
#include "progression/chest.h"
#include "progression/reward_payout.h"

namespace {
void QueueBox(CelebrationRewardOrigin origin, bool save) {
    if (origin != CelebrationRewardOrigin::Chest && origin != CelebrationRewardOrigin::SuperChest &&
        origin != CelebrationRewardOrigin::ChestMini) {
        Log::Warning("RewardManger Use this method for unknown prize only: MB, SMB,WCMB,WCSMB and MMB.");
        return;
    }
    const ChestType type = origin == CelebrationRewardOrigin::ChestMini    ? ChestType::Mini
                           : origin == CelebrationRewardOrigin::SuperChest ? ChestType::Super
                                                                           : ChestType::Normal;
    // The prize is fixed now: the celebration shows what was drawn, however late it opens the box.
    std::optional<CelebrationReward> box = Chest::Roll(type);
    if (!box) return;  // the table could not pay (logged)
    box->origin = origin;
    RewardManager::AddChestToUnlock(*box, save);
}
}  // namespace

void RewardManager::AddRewardToUnlock(CelebrationRewardOrigin origin) {
    QueueBox(origin, true);
}

void RewardManager::AddRewardToUnlockInRun(CelebrationRewardOrigin origin) {
    QueueBox(origin, false);
}

void RewardManager::AddRewardToUnlock(CelebrationReward reward, bool /*shouldSaveToDisk*/) {
    if (reward.origin == CelebrationRewardOrigin::Notset ||
        reward.rewardType == CelebrationRewardType::_notset) {
        Log::Warning("RewardManager You can't add a not set reward to unlock");
        return;
    }
    // An unlock or a best score is kept even if the application goes before its celebration shows.
    AddChestToUnlock(reward, true);
}

void RewardManager::AddChestToUnlock(CelebrationReward reward, bool shouldSaveToDisk) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const auto& queued = profile.pendingRewards();
    const bool found = std::any_of(queued.begin(), queued.end(),
                                   [&reward](const CelebrationReward& r) { return r.Uid == reward.Uid; });
    if (reward.Uid <= 0) reward.Uid = RewardPayout::FreshUid();
    if (found) return;
    profile.AddPendingReward(reward);
    if (shouldSaveToDisk) profile.SaveIfDirty();
}

std::vector<CelebrationReward> RewardManager::GetRewardsToUnlockForCelebration() {
    // The profile keeps no separate "last added" reward: every queued reward is celebrated, oldest first
    // (a best score stays last, as the queue keeps it).
    return PlayerInfo::Instance().pendingRewards();
}

int RewardManager::rewardsToUnlockCount() {
    return static_cast<int>(PlayerInfo::Instance().pendingRewards().size());
}

void RewardManager::RewardPayedOut(const CelebrationReward& reward) {
    PlayerInfo::Instance().RemovePendingReward(reward);
    onRewardPayedOut(reward);
}

void RewardManager::PayoutNonChestRewards() {
    PlayerInfo& profile = PlayerInfo::Instance();
    // A copy: each payout removes its reward from the queue.
    const std::vector<CelebrationReward> queued = profile.pendingRewards();
    for (const CelebrationReward& r : queued) {
        if (r.origin == CelebrationRewardOrigin::Chest || r.origin == CelebrationRewardOrigin::SuperChest)
            continue;
        RewardPayout::PayNonChestReward(profile, r);
    }
}
