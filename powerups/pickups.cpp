/*
 * Carries out what happens when the runner takes a power-up, jetpack, spring, box or key. Each
 * NotifyPickup returns at once if canPickup is false, then starts its effect or queues its reward,
 * gives feedback and ends with the base IPickup::NotifyPickup. Counters are raised here, except
 * for the jetpack and the spring jump, which leave that to Game. The timed power-ups are started
 * through RunAttachments, and a null from it skips only the start.
 */
#include "powerups/pickups.h"

#include "audio/sound_manager.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "platform/log.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/coin_magnet.h"
#include "powerups/score_doubler.h"
#include "powerups/super_shoes.h"
#include "presentation/pickup_particles.h"
#include "profile/player_info.h"
#include "progression/reward_manager.h"

namespace {
// Particles may be null; the pickup then goes on without the effect.
void PowerUpFeedback(PickupParticles* particles) {
    if (particles) particles->PickedupPowerUp();
}

// Springs, boxes and keys each ring out over the power-up chime, so they are told apart by ear.
const AudioClipInfo kSpringSound{"spring", 0.95f, 1.05f, 0.6f, 0.7f};
const AudioClipInfo kBoxSound{"mystery_box", 0.97f, 1.03f, 0.6f, 0.7f};
const AudioClipInfo kKeySound{"key_pickup", 0.97f, 1.03f, 0.6f, 0.7f};

// The run's attachments, or null (logged) when no run controller is in the scene: the pickup is then
// still counted and taken away, it just has nothing to start.
CharacterAttachmentCollection* RunAttachments() {
    // Both pointers are tested here because Attachment() is used as a reference, which would leave
    // the callers no null to check.
    Game* game = Game::Instance();
    if (!game || !game->attachment) {
        LogFail("Pickup: no run controller to add the power-up to");
        return nullptr;
    }
    return &game->Attachment();
}
}  // namespace

void CoinMagnetPickup::NotifyPickup(PickupParticles* particles) {
    // While canPickup is false, a contact neither starts the magnet nor raises the counter. The
    // other pickups open with the same guard.
    if (!canPickup) return;
    if (CharacterAttachmentCollection* a = RunAttachments()) a->Add(a->coinMagnet());
    GameStats& stats = GameStats::Instance();
    stats.Set_coinMagnetsPickups(stats.coinMagnetsPickups() + 1);
    PowerUpFeedback(particles);
    // Comes last, once effect and count are done, because the base behaviour takes the pickup
    // away.
    IPickup::NotifyPickup(particles);
}

void DoubleScoreMultiplierPickup::NotifyPickup(PickupParticles* particles) {
    if (!canPickup) return;
    if (CharacterAttachmentCollection* a = RunAttachments()) a->Add(a->scoreDoubler());
    GameStats& stats = GameStats::Instance();
    stats.Set_doubleMultiplierPickups(stats.doubleMultiplierPickups() + 1);
    PowerUpFeedback(particles);
    IPickup::NotifyPickup(particles);
}

void SuperShoesPickup::NotifyPickup(PickupParticles* particles) {
    if (!canPickup) return;
    if (CharacterAttachmentCollection* a = RunAttachments()) a->Add(a->superShoes());
    GameStats& stats = GameStats::Instance();
    stats.Set_superShoesPickups(stats.superShoesPickups() + 1);
    PowerUpFeedback(particles);
    IPickup::NotifyPickup(particles);
}

void FlypackPickup::NotifyPickup(PickupParticles* particles) {
    if (!canPickup) return;
    // Starts the flight and counts the pickup.
    Game::PickupFlypack();
    // No counter is raised here, since the call above has already counted the flight.
    PowerUpFeedback(particles);
    IPickup::NotifyPickup(particles);
}

void SpringJumpPickup::LoadFields(const SceneFields& f) {
    f.Read("willShowPickup", willShowPickup);
}

void SpringJumpPickup::NotifyPickup(PickupParticles* particles) {
    if (!canPickup) return;
    Game* game = Game::Instance();
    // Returns before the count, the sound and the base call, so the spring can still be taken
    // later.
    if (game && game->IsInFlypackMode()) return;
    // Starts the jump and counts the pickup.
    if (game)
        game->PickupPowerJumper(willShowPickup);
    else
        LogFail("SpringJumpPickup: no run controller to start the spring jump");
    PowerUpFeedback(particles);
    SoundManager::PlayAudioClip(kSpringSound);
    IPickup::NotifyPickup(particles);
}

void ChestPickup::NotifyPickup(PickupParticles* particles) {
    if (!canPickup) return;
    // The origin separates this box from the super box, which passes SuperChest; the two share one
    // sound.
    RewardManager::AddRewardToUnlockInRun(CelebrationRewardOrigin::Chest);
    GameStats& stats = GameStats::Instance();
    stats.Set_chestPickups(stats.chestPickups() + 1);
    PowerUpFeedback(particles);
    SoundManager::PlayAudioClip(kBoxSound);
    stats.AddScoreForPickup(PropType::chest);
    IPickup::NotifyPickup(particles);
}

void PickupSuperChest::NotifyPickup(PickupParticles* particles) {
    if (!canPickup) return;
    RewardManager::AddRewardToUnlockInRun(CelebrationRewardOrigin::SuperChest);
    GameStats& stats = GameStats::Instance();
    // Super boxes have their own counter, apart from chestPickups.
    stats.Set_superChestPickups(stats.superChestPickups() + 1);
    PowerUpFeedback(particles);
    SoundManager::PlayAudioClip(kBoxSound);
    IPickup::NotifyPickup(particles);
}

void GemPickup::NotifyPickup(PickupParticles* particles) {
    if (!canPickup) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.AddSaveGemToUnlock();
    GameStats& stats = GameStats::Instance();
    // The key is tallied in GameStats here and again below as KeysCollected in the profile's
    // stats.
    stats.Set_saveMeSymbolPickup(stats.saveMeSymbolPickup() + 1);
    PowerUpFeedback(particles);
    SoundManager::PlayAudioClip(kKeySound);
    profile.stats().Increment(Stat::KeysCollected);
    IPickup::NotifyPickup(particles);
}
