#pragma once
// The runner's own sounds: a whoosh for each lane change, the thump of each kind of stumble, jumps, rolls
// and landings, the turbo headstart's burst, the score booster, and the jetpack's start, roar and stop.
#include <vector>

#include "audio/audio_clip_info.h"
#include "character/character_enums.h"
#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class Character;
class Game;
class Helmet;
class Flypack;

class CharacterAudio : public Component, public SceneLoadable {
  public:
    static CharacterAudio* Instance() { return SceneSingleton<CharacterAudio>::Get(); }

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The jetpack's pickup sound (not for a headstart's flight) and its roar; the roar stops with a
    // power-down.
    void FlypackOnStart(bool isHeadStart);
    void FlypackOnStop();
    // The score booster bought at the start of a run.
    void OnScoreBoostActivated();

    AudioClipInfo DodgeLeft{"dodge_left", 0.9f, 1.1f, 0.35f, 0.45f};
    AudioClipInfo DodgeRight{"dodge_right", 0.9f, 1.1f, 0.35f, 0.45f};
    AudioClipInfo TelehelmDodgeRight;  // the teleporting board's own whoosh; not played
    AudioClipInfo StumbleSound{"stumble", 0.9f, 1.05f, 0.7f, 0.8f};
    AudioClipInfo StumbleBushSound{"stumble_bush", 0.9f, 1.05f, 0.7f, 0.8f};
    AudioClipInfo StumbleSideSound{"stumble_side", 0.9f, 1.05f, 0.7f, 0.8f};
    AudioClipInfo PowerupSound{"powerup_pickup", 0.95f, 1.05f, 0.7f, 0.8f};
    AudioClipInfo PowerdownSound{"powerup_down", 0.95f, 1.05f, 0.6f, 0.7f};
    std::vector<AudioClipInfo> TurboHeadstartSound{AudioClipInfo("turbo_headstart", 0.95f, 1.0f, 0.8f, 0.9f),
                                                   AudioClipInfo("turbo_headstart", 1.1f, 1.15f, 0.8f, 0.9f)};
    // Our own additions: every move the player makes answers with a sound.
    AudioClipInfo JumpSound{"jump", 0.92f, 1.08f, 0.4f, 0.5f};
    AudioClipInfo RollSound{"roll", 0.92f, 1.08f, 0.45f, 0.55f};
    AudioClipInfo LandSound{"land", 0.9f, 1.1f, 0.3f, 0.4f};

    Character* character = nullptr;
    Game* game = nullptr;
    Helmet* helmet = nullptr;

  private:
    [[nodiscard]] const AudioClipInfo* StumbleRecord(Character_StumbleType type) const;
    void Unsubscribe();

    Flypack* flypack_ = nullptr;
    int changeTrackToken_ = 0, stumbleToken_ = 0, jumpToken_ = 0, rollToken_ = 0, landingToken_ = 0;
    int turboToken_ = 0, flyStartToken_ = 0, flyStopToken_ = 0;
};
