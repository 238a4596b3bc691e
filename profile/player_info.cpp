#include "profile/player_info.h"

#include <memory>

namespace {
std::unique_ptr<PlayerInfo>& Slot() {
    static std::unique_ptr<PlayerInfo> instance;
    return instance;
}
}  // namespace

PlayerInfo& PlayerInfo::Instance() {
    if (!Slot()) Slot() = std::make_unique<PlayerInfo>();
    return *Slot();
}

void PlayerInfo::ResetInstance() {
    Slot().reset();
}

int PlayerInfo::GetUpgradeAmount(PropType) const {
    return 0;
}
