/*
 * Turns events of the character, the game and the flypack into sounds. Start subscribes one
 * handler per event and keeps the tokens, and Unsubscribe hands them back when the component is
 * destroyed or started again. The handlers capture this, so they must not outlive the component.
 */
#include "presentation/character_audio.h"

#include "audio/sound_manager.h"
#include "character/character.h"
#include "core/game.h"
#include "powerups/flypack.h"
#include "powerups/helmet.h"

void CharacterAudio::LoadFields(const SceneFields& f) {
    DodgeLeft.Read(f, "DodgeLeft");
    DodgeRight.Read(f, "DodgeRight");
    TelehelmDodgeRight.Read(f, "TelehelmDodgeRight");
    StumbleSound.Read(f, "StumbleSound");
    StumbleBushSound.Read(f, "StumbleBushSound");
    StumbleSideSound.Read(f, "StumbleSideSound");
    PowerupSound.Read(f, "PowerupSound");
    PowerdownSound.Read(f, "PowerdownSound");
    JumpSound.Read(f, "JumpSound");
    RollSound.Read(f, "RollSound");
    LandSound.Read(f, "LandSound");
}

void CharacterAudio::Awake() {
    SceneSingleton<CharacterAudio>::Set(this);
    character = Character::Instance();
    helmet = GetComponent<Helmet>();
    // A Helmet on this component's own object takes precedence; the character's is the fallback.
    if (!helmet && character) helmet = character->GetComponent<Helmet>();
}

void CharacterAudio::Start() {
    // Runs before the pointers are fetched again, so the tokens go back to the objects that issued
    // them. Without it a second Start would play each sound twice.
    Unsubscribe();
    character = Character::Instance();
    game = Game::Instance();
    flypack_ = Flypack::Instance();
    if (character) {
        changeTrackToken_ = character->OnChangeTrack.Subscribe([this](Character_OnChangeTrackDirection d) {
            SoundManager::PlayAudioClip(d == Character_OnChangeTrackDirection::Left ? DodgeLeft : DodgeRight);
        });
        stumbleToken_ =
            character->OnStumble.Subscribe([this](Character_StumbleType type, Character_StumbleHorizontalHit,
                                                  Character_StumbleVerticalHit, const std::string&) {
                if (const AudioClipInfo* record = StumbleRecord(type)) SoundManager::PlayAudioClip(*record);
            });
        jumpToken_ = character->OnJump.Subscribe([this] { SoundManager::PlayAudioClip(JumpSound); });
        rollToken_ = character->OnRoll.Subscribe([this] { SoundManager::PlayAudioClip(RollSound); });
        landingToken_ = character->OnLanding.Subscribe([this](Transform&) {
            // A landing outside a run stays silent.
            if (game && game->IsInGame) SoundManager::PlayAudioClip(LandSound);
        });
    }
    if (game)
        turboToken_ = game->OnTurboHeadstartInput.Subscribe([this](int version) {
            // The version indexes the sound table directly, so a number outside it plays nothing
            // instead of reading past the end.
            if (version >= 0 && version < static_cast<int>(TurboHeadstartSound.size()))
                SoundManager::PlayAudioClip(TurboHeadstartSound[static_cast<std::size_t>(version)]);
        });
    if (flypack_) {
        flyStartToken_ = flypack_->OnStart.Subscribe([this](bool headStart) { FlypackOnStart(headStart); });
        flyStopToken_ = flypack_->OnStop.Subscribe([this] { FlypackOnStop(); });
    }
}

void CharacterAudio::OnDestroy() {
    Unsubscribe();
}

void CharacterAudio::Unsubscribe() {
    if (character) {
        character->OnChangeTrack.Unsubscribe(changeTrackToken_);
        character->OnStumble.Unsubscribe(stumbleToken_);
        character->OnJump.Unsubscribe(jumpToken_);
        character->OnRoll.Unsubscribe(rollToken_);
        character->OnLanding.Unsubscribe(landingToken_);
    }
    if (game) game->OnTurboHeadstartInput.Unsubscribe(turboToken_);
    if (flypack_) {
        flypack_->OnStart.Unsubscribe(flyStartToken_);
        flypack_->OnStop.Unsubscribe(flyStopToken_);
    }
    // Cleared so that a later call does not hand in tokens that were already given back.
    changeTrackToken_ = stumbleToken_ = jumpToken_ = rollToken_ = landingToken_ = 0;
    turboToken_ = flyStartToken_ = flyStopToken_ = 0;
}

const AudioClipInfo* CharacterAudio::StumbleRecord(Character_StumbleType type) const {
    switch (type) {
        case Character_StumbleType::Normal:
            return &StumbleSound;
        case Character_StumbleType::Bush:
            return &StumbleBushSound;
        case Character_StumbleType::Side:
            return &StumbleSideSound;
    }
    // Reached only for a value outside the three cases; the stumble handler then plays nothing.
    return nullptr;
}

// A head start skips the pickup sound but still changes the loop and the background.
void CharacterAudio::FlypackOnStart(bool isHeadStart) {
    if (!isHeadStart) SoundManager::PlayAudioClip(PowerupSound);
    SoundManager::SetLoopState(SoundManager::LoopType::flypack);
    SoundManager::BackgroundSoundChange(false);
}

// Passes true to BackgroundSoundChange, reversing the false given at the start, and plays the
// power-down clip after head starts too.
void CharacterAudio::FlypackOnStop() {
    SoundManager::SetLoopState(SoundManager::LoopType::flypack);
    SoundManager::BackgroundSoundChange(true);
    SoundManager::PlayAudioClip(PowerdownSound);
}

// Shares its clip with a flight that is not a head start, so replacing PowerupSound changes both.
void CharacterAudio::OnScoreBoostActivated() {
    SoundManager::PlayAudioClip(PowerupSound);
}
