#pragma once
// The character's pickup feedback: the coin sound's pitch climbs a scale over consecutive coins in the
// air, and every pickup starts a short flash. Sounds go out through the sound manager and the flashes
// drive the effect nodes the scene gives, so either can be absent without changing the rules.
#include <string>

#include "audio/audio_clip_info.h"
#include "platform/animation_curve.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"

class MeshRenderer;
class RunEffects;

class PickupParticles : public Component, public SceneLoadable {
  public:
    // A flash: the node shown, how long it lasts (seconds) and its scale over the flash (0..1).
    struct EffectDetails {
        Transform* target = nullptr;
        float duration = 0.05f;
        AnimationCurve scaleCurve;
    };

    static inline SessionStatic<Vector3> coinEfxOffset{0.0f, 6.0f, 2.0f};
    // Semitone steps of the coin sound: consecutive coins in the air climb them one by one.
    static constexpr int kSlendro[17] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    // Coin feedback by the coin's world height: flight coins follow the compress curve, coins at the
    // standard ground, ramp and roof heights reset the stairway, any other coin climbs it.
    void PickedupCoin(const Component& pickup);
    void PickedupCoinAtHeight(float y);
    void PickedupPowerUp();
    void PickedupDefaultPowerUp();
    // A flight's coins climb from the bottom again after the jetpack stops.
    void OnFlypackStop() { flyCount = 0; }

    AudioClipInfo CoinPickup{"coin_pickup", 1.0f, 1.0f, 0.45f, 0.55f};
    AudioClipInfo PowerUpPickup{"powerup_pickup", 0.95f, 1.05f, 0.7f, 0.8f};
    AnimationCurve compressCurve;
    EffectDetails coinEffect;
    EffectDetails powerupEffect;
    int coinStairway = 0;
    int flyCount = 0;
    Transform* coinEfx = nullptr;
    // Flashes started so far (the effects' own count, for whoever wants to follow them).
    int flashesStarted = 0;

  private:
    void SetPitch(float pitch);
    RunEffects* effects_ = nullptr;
    void StartFlash(EffectDetails& effect);
    Routine Flash(EffectDetails& effect, MeshRenderer* renderer);
};
