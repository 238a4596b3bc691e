#pragma once
// The way into the reward queue: everything the player is to see celebrated before it is paid (mystery
// boxes from a run, the shop or a mission set, unlocks, a new best score) is queued here, into the
// profile's pending rewards, so that it survives a closed application.
#include <vector>

#include "platform/event.h"
#include "platform/session_state.h"
#include "profile/celebration_reward.h"

class RewardManager {
  public:
    // Queues a mystery box of that origin (Chest, SuperChest or ChestMini) and saves the profile. The
    // box's prize is drawn now and waits in the queue with the box; a box whose table cannot pay is not
    // queued. Any other origin is refused with a logged warning.
    static void AddRewardToUnlock(CelebrationRewardOrigin origin);
    // The same without the save, for a box picked up in a run: the profile is saved with the run's coins
    // and keys when the run ends (or the application goes to the background), not in a running frame,
    // where a disk write would stall the runner.
    static void AddRewardToUnlockInRun(CelebrationRewardOrigin origin);
    // Queues a ready-made reward, always saved. A reward without origin or type is refused with a logged
    // warning.
    static void AddRewardToUnlock(CelebrationReward reward, bool shouldSaveToDisk);
    // The common step: a reward whose id is already queued is not queued again; one without an id gets a
    // fresh one.
    static void AddChestToUnlock(CelebrationReward reward, bool shouldSaveToDisk);

    // Set when the celebration opens over the game-over screen: it then shows every queued reward, not
    // only the last one added. The celebration clears it when the queue is empty.
    static inline SessionStatic<bool> canShowMultipleQueuedCelebrations{false};
    // What to celebrate now: all queued rewards (a copy) when there is no last-added reward or multiple
    // celebrations are allowed; otherwise only the last one added.
    [[nodiscard]] static std::vector<CelebrationReward> GetRewardsToUnlockForCelebration();
    [[nodiscard]] static int rewardsToUnlockCount();
    // A celebrated reward was paid: it leaves the queue (by id; for a box whose id is not queued, the
    // oldest queued box of the same origin).
    static void RewardPayedOut(const CelebrationReward& reward);
    // Raised by RewardPayedOut with the reward that was paid (the session report counts boxes by it).
    static inline SessionStatic<Event<const CelebrationReward&>> onRewardPayedOut;
    // Settles every queued reward that is not a box (unlocks, a best score) without a celebration.
    static void PayoutNonChestRewards();
};
