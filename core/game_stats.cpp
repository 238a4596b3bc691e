#include "core/game_stats.h"

#include <memory>

#include "profile/player_info.h"

namespace {
std::unique_ptr<GameStats>& Slot() {
    static std::unique_ptr<GameStats> instance;
    return instance;
}
}  // namespace

GameStats& GameStats::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<GameStats>();
        Slot()->activePowerups_.reserve(16);
    }
    return *Slot();
}

void GameStats::ResetInstance() { Slot().reset(); }

void GameStats::Reset() {
    duration = 0.0f;
    meters = 0.0f;
    metersRunLeftTrack = metersRunCenterTrack = metersRunRightTrack = 0.0f;
    metersFly = metersRunGround = metersRunTrain = metersRunStation = 0.0f;
    trackChanges = grindedTrains = flypackPickups = powerJumperPickups = 0;
    score_ = 0;
    _metersLastUsedForScore = 0.0f;
    _meterScore = 0.0f;
    SetCoins(0);
}

void GameStats::CalculateScore() {
    if (meters <= _metersLastUsedForScore) return;
    const float d = meters - _metersLastUsedForScore;
    _meterScore = d;
    _metersLastUsedForScore = meters;
    const int inc = static_cast<int>(d * static_cast<float>(PlayerInfo::Instance().scoreMultiplier));
    score_ = score_ + inc > 0 ? score_ + inc : 0;
    OnScoreChanged();
}

void GameStats::UpdatePowerupTimes(float deltaTime) {
    if (pausePowerups) return;
    for (auto& p : activePowerups_) p.timeLeft -= deltaTime;
}

void GameStats::RemoveHoverHelmPowerup() {
    for (auto it = activePowerups_.rbegin(); it != activePowerups_.rend(); ++it)
        if (it->type == PropType::helmet) it->timeLeft = 0.0f;
}

void GameStats::SetCoins(int value) {
    coins_ = value;
    OnCoinsChanged();
}
