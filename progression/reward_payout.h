#pragma once
// Settles rewards with the profile: pays those that are not celebrated as a chest, and keeps unlocks in
// the profile's queue until their celebration shows them. Showing anything is the screens' part.
#include <cstdint>

#include "catalogues/characters.h"
#include "catalogues/helmet_enums.h"
#include "profile/celebration_reward.h"

class PlayerInfo;

class RewardPayout {
  public:
    // Adds a coins, keys or power-up reward's amount to the profile (other kinds are paid by their own
    // celebration), drops the reward from the profile's queue and saves.
    static void PayNonChestReward(PlayerInfo& profile, const CelebrationReward& reward);

    [[nodiscard]] static CelebrationReward CharacterUnlock(Characters::CharacterType character,
                                                           int themeIndex);
    [[nodiscard]] static CelebrationReward HelmetUnlock(Helmets_HelmType helmet, Helmet_HelmAbility power);
    // Gives the reward a fresh id and queues it in the profile, saved at once: an unlock is kept even if
    // the application goes before its celebration shows.
    static void QueueUnlock(PlayerInfo& profile, CelebrationReward reward);

    // An id unique within the profile's queue: the clock's ticks and a random part.
    [[nodiscard]] static int64_t FreshUid();
};
