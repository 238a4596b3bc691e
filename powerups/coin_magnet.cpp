#include "powerups/coin_magnet.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "character/character.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "platform/animation.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/magnet_trigger.h"
#include "presentation/character_model.h"
#include "presentation/pickup_particles.h"
#include "presentation/run_effects.h"
#include "track/coin.h"

namespace {
// The height bands in which runner and coin must both be: flight (70 and up), running, below the track.
// The running band starts a hair below 0, as for a coin the runner touches: a runner on the ground may
// settle just under it.
int HeightBand(float y) {
    return y >= 70.0f ? 2 : (y >= -1.0f ? 1 : 0);
}
}  // namespace

CoinMagnet* CoinMagnet::Instance() {
    Game* game = Game::Instance();
    return game ? &game->Attachment().coinMagnet() : nullptr;
}

void CoinMagnet::Bind() {
    if (character && boundGeneration_ == Scene::Generation() && character == Character::Instance()) return;
    boundGeneration_ = Scene::Generation();
    game = Game::Instance();
    character = Character::Instance();
    characterAnimation = nullptr;
    magnetMesh = nullptr;
    coinEFX = nullptr;
    coinMagnetCollider = nullptr;
    if (!character) return LogFail("CoinMagnet: no Character in the scene");
    if (Transform* mesh = character->transform().Find(kMeshPath)) magnetMesh = &mesh->gameObject;
    if (character->characterModel) characterAnimation = character->characterModel->GetComponent<Animation>();
    if (!characterAnimation) characterAnimation = character->GetComponentInChildren<Animation>(true);
    if (characterAnimation && !characterAnimation->GetState(kHoldClip)) {
        // Held by the arm only, over whatever the body does.
        AnimationState& hold = characterAnimation->AddClip(kHoldClip, 1.0f, kHoldLayer, WrapMode::Loop);
        hold.weight = 0.0f;
        hold.enabled = false;
    }
    if (character->CharacterPickupParticleSystem) coinEFX = character->CharacterPickupParticleSystem->coinEfx;
    // Where the coin flash sits when no magnet moves it: where the scene put it.
    if (coinEFX) coinEfxHome_ = coinEFX->localPosition;
    if (Transform* t = character->transform().Find(kTriggerName))
        coinMagnetCollider = t->gameObject.GetComponent<MagnetTrigger>();
    if (coinMagnetCollider && coinMagnetCollider->pullSpeed > 0.0f) pullSpeed = coinMagnetCollider->pullSpeed;
    if (!coinMagnetCollider)
        Log::Error("CoinMagnet: the character has no magnet trigger '" + std::string(kTriggerName) + "'");
}

void CoinMagnet::StartActions() {
    Bind();
    if (character && character->IsStumbling()) character->StopStumble();
    if (magnetMesh) magnetMesh->SetActive(true);
    if (characterAnimation && characterAnimation->Play(kHoldClip))
        if (AnimationState* hold = characterAnimation->GetState(kHoldClip))
            hold->weight = hold->targetWeight = 0.9f;
    if (coinMagnetCollider) {
        coinMagnetCollider->OnEnter = [this](Collider& c) { CoinTriggerHit(c); };
        coinMagnetCollider->SetColliderEnabled(true);
    }
    isActive = true;
    SoundManager::SetLoopState(SoundManager::LoopType::magnet);
    SoundManager::BackgroundSoundChange(false);
}

void CoinMagnet::FrameActions() {
    if (coinEFX) coinEFX->SetPosition(MagnetPosition());
}

void CoinMagnet::EndActions(bool) {
    if (coinMagnetCollider) coinMagnetCollider->SetColliderEnabled(false);
    isActive = false;
    if (magnetMesh) magnetMesh->SetActive(false);
    if (coinEFX) coinEFX->localPosition = coinEfxHome_;
    if (characterAnimation) characterAnimation->Stop(kHoldClip);
    SoundManager::SetLoopState(SoundManager::LoopType::magnet);
    SoundManager::BackgroundSoundChange(true);
    // Leaving the run (or starting a new one) lays the track afresh: coins still in flight stay where
    // their pieces put them.
    if (stop != StopFlag::None && coinMagnetCollider) coinMagnetCollider->StopAllCoroutines();
}

Vector3 CoinMagnet::MagnetPosition() const {
    if (magnetMesh && magnetMesh->activeInHierarchy()) return magnetMesh->transform().position();
    if (character) return character->transform().position() + Vector3(0.0f, 6.0f, 0.0f);
    return Vector3(0.0f);
}

void CoinMagnet::CoinTriggerHit(Collider& collider) {
    Coin* coin = collider.gameObject().GetComponent<Coin>();
    if (!coin || !coin->CanPickup() || !character || !coinMagnetCollider) return;
    // A crashed runner collects nothing, by its magnet no more than by its hands (the magnet's timer
    // stands still while the save-me offer waits).
    if (game && game->isDead) return;
    if (HeightBand(character->transform().position().y) != HeightBand(coin->transform().position().y)) return;
    if (coin->pickupCollider) coin->pickupCollider->SetEnabled(false);
    coinMagnetCollider->StartCoroutine(Pull(coin));
}

Routine CoinMagnet::Pull(Coin* coin) {
    Transform* node = coin->PivotTransform();
    const Vector3 start = node->position();
    const CharacterController* controller = Game::Charactercontroller();
    const Vector3 to = controller ? controller->transform().position() : character->transform().position();
    const float distance = glm::length(to - start);
    // Faster as the game speeds up, so that a coin takes the same share of the run to arrive.
    const float speedFactor =
        game && game->speed.min > 0.0f ? std::max(game->currentSpeed / game->speed.min, 0.1f) : 1.0f;
    const float duration = distance / (pullSpeed * speedFactor);
    for (float elapsed = 0.0f;;) {
        // A coin parked while in flight (its piece went back) is no longer the one pulled.
        if (!coin->CanPickup()) co_return;
        const float t = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
        node->SetPosition(Mathf::Lerp(start, MagnetPosition(), t * t));
        // The pull shows as a trail behind each coin on its way in.
        if (RunEffects* effects = RunEffects::Instance()) effects->CoinPulled(node->position());
        if (t >= 1.0f) break;
        co_yield nullptr;
        elapsed += Time::deltaTime();
    }
    if (character) character->NotifyPickup(*coin);
    ++coinsPulled;
    GameStats& stats = GameStats::Instance();
    stats.Set_coinsCoinMagnet(stats.coinsCoinMagnet() + 1);
}
