#include "core/revive.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "character/character.h"
#include "core/game.h"
#include "platform/time.h"
#include "track/track.h"

void Revive::LoadFields(const SceneFields& f) {
    f.Read("WaitForParticlesDelay", WaitForParticlesDelay);
    f.Read("RemoveObstaclesDistance", RemoveObstaclesDistance);
}

void Revive::Awake() {
    SceneSingleton<Revive>::Set(this);
    if (Transform* particle = transform().Find("ReviveParticle")) reviveParticle = &particle->gameObject;
    if (reviveParticle) reviveParticle->SetActive(false);
}

void Revive::Start() {
    Bind();
}

void Revive::Bind() {
    if (!character) character = Character::Instance();
    if (!game) game = Game::Instance();
    if (!track) track = Track::Instance();
}

float Revive::ClearDistance() const {
    // The speed the run resumes at: a stumble death has dropped the current speed to the minimum, which
    // would clear too short a stretch for a run that goes on at its full pace.
    if (!game) return RemoveObstaclesDistance;
    const float resume = std::max(game->currentSpeed, game->currentLevelSpeed);
    return RemoveObstaclesDistance * (game->speed.min > 0.0f ? resume / game->speed.min : 1.0f);
}

void Revive::SendRevive() {
    StartCoroutine(ReviveNow());
}

void Revive::SendSkipRevive() {
    Bind();
    if (game) StartCoroutine(game->SkipRevive());
}

Routine Revive::ReviveNow() {
    Bind();
    // The run controller forgets the crash once it runs again, so the hop reads it now.
    const bool fellIntoWater = game && game->HitType() == Character_CriticalHitType::FallIntoWater;
    if (reviveParticle) reviveParticle->SetActive(true);
    SoundManager::SetLoopState(SoundManager::LoopType::revive);
    SoundManager::BackgroundSoundChange(false);
    float t = WaitForParticlesDelay;
    while (t > 0.0f) {
        t -= Time::deltaTime();
        co_yield nullptr;
    }
    if (track && character) track->LayEmptyPieces(character->z, ClearDistance());
    OnRevive();
    if (game) game->Revive();
    OnSwitchToRunning();
    co_yield nullptr;
    if (character && game) {
        character->SetIsJumping(true);
        character->SetIsFalling(false);
        character->verticalSpeed = character->CalculateJumpVerticalSpeed(HopHeight(fellIntoWater));
    }
    if (reviveParticle) reviveParticle->SetActive(false);
}
