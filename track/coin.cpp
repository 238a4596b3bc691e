#include "track/coin.h"

#include "character/character.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "platform/collider.h"
#include "presentation/pickup_particles.h"
#include "profile/player_info.h"

namespace {
// The height bands in which character and pickup must both be for a pickup: flight, running, below.
// The running band starts a little below 0: a character on the ground may settle a hair under it.
int HeightBand(float y) {
    return y >= 70.0f ? 2 : (y >= -1.0f ? 1 : 0);
}
}  // namespace

void Coin::Awake() {
    IPickup::Awake();
    pivot = transform().childCount() > 0 ? transform().GetChild(0) : &transform();
    initialPivotPosition = pivot->localPosition;
}

void Coin::OnActivate() {
    IPickup::OnActivate();
    pivot->localPosition = initialPivotPosition;
}

void Coin::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (const Game* game = Game::Instance(); game && game->isDead)
        return;  // a crashed runner collects nothing
    Character* character = Character::Instance();
    if (!character) return;
    if (HeightBand(character->transform().position().y) != HeightBand(transform().position().y)) return;
    NotifyPickup(character->CharacterPickupParticleSystem);
}

void Coin::NotifyPickup(PickupParticles* particles) {
    if (!canPickup) return;
    GameStats& stats = GameStats::Instance();
    stats.SetCoins(stats.coins() + (PlayerInfo::Instance().data()._hasDoubleCoins ? 2 : 1));
    // The missions count coins by where the runner was: in the air, in flight, on a spring, by lane.
    const Character* character = Character::Instance();
    const Game* game = Game::Instance();
    if (character && character->IsAboveGround()) stats.Set_coinsInAir(stats.coinsInAir() + 1);
    if (game && game->IsInFlypackMode()) stats.Set_coinsWithFlypack(stats.coinsWithFlypack() + 1);
    if (game && game->IsInSpringJumpMode()) stats.Set_coinsWithSpringJump(stats.coinsWithSpringJump() + 1);
    switch (character ? character->TrackIndex() : -1) {
        case 0:
            stats.Set_coinsCollectedOnLeftTrack(stats.coinsCollectedOnLeftTrack() + 1);
            break;
        case 1:
            stats.Set_coinsCollectedOnCenterTrack(stats.coinsCollectedOnCenterTrack() + 1);
            break;
        case 2:
            stats.Set_coinsCollectedOnRightTrack(stats.coinsCollectedOnRightTrack() + 1);
            break;
        default:
            break;
    }
    if (particles) particles->PickedupCoin(*this);
    SetVisible(false);
    canPickup = false;
}
