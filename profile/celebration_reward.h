#pragma once
// A prize waiting to be celebrated and paid (mystery boxes, unlocks, a new best score), as the profile
// queues and stores it.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogues/celebration_enums.h"
#include "catalogues/characters.h"
#include "catalogues/enum_names.h"
#include "catalogues/helmet_enums.h"
#include "catalogues/prop_type.h"

struct CelebrationReward {
    CelebrationRewardOrigin origin = CelebrationRewardOrigin::Notset;
    CelebrationRewardType rewardType = CelebrationRewardType::_notset;
    int amount = 0;
    Characters::CharacterType characterType = Characters::CharacterType::marlo;
    int characterThemeIndex = 0;
    Helmets_HelmType helmType = Helmets_HelmType::notset;
    Helmet_HelmAbility helmPower = Helmet_HelmAbility::None;
    PropType powerupType = PropType::_notset;
    int64_t Uid = 0;
    int rank = 1;
    int score = 0;

    void ResetToDefaultValues();
    // The eleven fields, each followed by ",".
    [[nodiscard]] std::string ToString() const;
    // Starts from the default values; fewer than 11 parts keep them. A field that does not parse throws
    // PayloadError.
    void PopulateFromString(std::string_view text);
};
