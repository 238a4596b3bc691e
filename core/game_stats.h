#pragma once
// The record of the current run: distance, score, coins, the counters missions are about, and the
// active power-ups with their timers. One per application; Reset prepares it for a new run.
#include <vector>

#include "catalogues/prop_type.h"
#include "platform/event.h"

struct ActiveProp {
    PropType type = PropType::_notset;
    float timeLeft = 0.0f;
    float timeActivated = 0.0f;
};

class GameStats {
public:
    static GameStats& Instance();
    static void ResetInstance();

    void Reset();
    // Turns whole meters run since the last call into score, times the player's multiplier.
    void CalculateScore();
    void UpdatePowerupTimes(float deltaTime);
    void ClearPowerups() { activePowerups_.clear(); }
    void RemoveHoverHelmPowerup();
    [[nodiscard]] std::vector<ActiveProp>& GetActivePowerups() { return activePowerups_; }

    [[nodiscard]] int score() const { return score_; }
    [[nodiscard]] int coins() const { return coins_; }
    void SetCoins(int value);

    float duration = 0.0f;
    float meters = 0.0f;
    float metersRunLeftTrack = 0.0f, metersRunCenterTrack = 0.0f, metersRunRightTrack = 0.0f;
    float metersFly = 0.0f, metersRunGround = 0.0f, metersRunTrain = 0.0f, metersRunStation = 0.0f;
    int trackChanges = 0;
    int grindedTrains = 0;
    int flypackPickups = 0;
    int powerJumperPickups = 0;
    bool characterDayEventActivated = false;
    bool pausePowerups = false;  // PAUSEPOWERUPS: while set the power-up timers stand still

    Event<> OnCoinsChanged;
    Event<> OnScoreChanged;

private:
    std::vector<ActiveProp> activePowerups_;
    int score_ = 0;
    int coins_ = 0;
    float _metersLastUsedForScore = 0.0f;
    float _meterScore = 0.0f;
};
