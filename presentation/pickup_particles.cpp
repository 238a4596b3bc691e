/*
 * Answers coin and power-up pickups with a sound, a short flash on a scene node and particles from
 * RunEffects. A coin's height picks one of three pitch rules, and the two counters, coinStairway
 * and flyCount, carry the climb from one coin to the next. The pitch is written into CoinPickup
 * before the clip is played. Flashes run as coroutines that drive the effect node's renderer and
 * scale.
 */
#include "presentation/pickup_particles.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "core/my_tween.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "presentation/run_effects.h"

namespace {
void ReadEffect(const SceneFields& f, const char* key, PickupParticles::EffectDetails& effect) {
    // A missing key leaves the effect as it is, and Awake then fills in a scale curve that is
    // still empty.
    if (!f.Has(key)) return;
    const SceneFields e = f.Child(key);
    e.Read("duration", effect.duration);
    if (e.Has("scaleCurve"))
        effect.scaleCurve = AnimationCurve::FromJson(e.json().at("scaleCurve"), e.context());
}
// The heights coins stand at on the ground, on ramps and on train roofs.
bool AtStandardCoinHeight(float y) {
    auto within = [y](float lo, float hi) { return y > lo && y < hi; };
    // Anything below 0.1 counts as ground, negative heights too; the other bands exclude their end
    // values.
    return y < 0.1f || within(8.795f, 8.805f) || within(9.95f, 10.05f) || within(28.95f, 29.05f) ||
           within(34.95f, 35.05f);
}
// Twelve semitones double the pitch: step 0 holds 12 and gives 1.0, step 12 holds 24 and gives
// 2.0, and the last step, 28, gives about 2.52.
float StairwayPitch(int step) {
    return 0.5f * std::pow(2.0f, static_cast<float>(PickupParticles::kSlendro[step]) / 12.0f);
}
}  // namespace

void PickupParticles::LoadFields(const SceneFields& f) {
    CoinPickup.Read(f, "CoinPickup");
    PowerUpPickup.Read(f, "PowerUpPickup");
    if (f.Has("compressCurve"))
        compressCurve = AnimationCurve::FromJson(f.json().at("compressCurve"), f.context());
    ReadEffect(f, "coinEffect", coinEffect);
    ReadEffect(f, "powerupEffect", powerupEffect);
}

void PickupParticles::Awake() {
    scheduler().Reserve(8);
    // The particles that answer each pickup live beside the flashes.
    if (!GetComponent<RunEffects>())
        effects_ = &gameObject().AddComponent<RunEffects>();
    else
        effects_ = GetComponent<RunEffects>();
    // Without scene curves: flight coins rise an octave over 48 coins, and a flash grows to full size.
    if (compressCurve.length() == 0) {
        compressCurve.AddKey(0.0f, 0.0f);
        compressCurve.AddKey(1.0f, 1.0f);
    }
    for (EffectDetails* e : {&coinEffect, &powerupEffect})
        if (e->scaleCurve.length() == 0) {
            e->scaleCurve.AddKey(0.0f, 0.5f);
            e->scaleCurve.AddKey(1.0f, 1.5f);
        }
    if (Transform* t = transform().Find("CoinEffect")) coinEfx = coinEffect.target = t;
    if (Transform* t = transform().Find("PowerupEffect")) powerupEffect.target = t;
    // The nodes stay hidden until a flash, whose tween turns the renderer on.
    for (EffectDetails* e : {&coinEffect, &powerupEffect})
        if (e->target)
            if (auto* r = e->target->gameObject.GetComponent<MeshRenderer>()) r->SetEnabled(false);
}

void PickupParticles::SetPitch(float pitch) {
    CoinPickup.minPitch = CoinPickup.maxPitch = pitch;
}

void PickupParticles::PickedupCoin(const Component& pickup) {
    const Vector3 at = pickup.transform().position();
    PickedupCoinAtHeight(at.y);
    if (effects_) effects_->CoinTaken(at);
}

void PickupParticles::PickedupCoinAtHeight(float y) {
    constexpr int kLastStep = static_cast<int>(std::size(kSlendro)) - 1;
    if (y > 80.0f) {
        coinStairway = 0;
        // The count is read before it grows, so a flight's first coin evaluates the curve at 0 and
        // the 49th at 1, an octave up with the default keys.
        SetPitch(std::pow(2.0f, compressCurve.Evaluate(static_cast<float>(flyCount) / 48.0f)));
        ++flyCount;
    } else if (AtStandardCoinHeight(y)) {
        coinStairway = 0;
        flyCount = 0;
        SetPitch(StairwayPitch(0));
    } else {
        flyCount = 0;
        // The step grows before it is used, so the first coin off the standard heights plays step
        // 1, a pitch of about 1.06, and a long climb holds at step 16.
        if (coinStairway < kLastStep) ++coinStairway;
        SetPitch(StairwayPitch(coinStairway));
    }
    SoundManager::PlayAudioClip(CoinPickup);
    StartFlash(coinEffect);
}

void PickupParticles::PickedupPowerUp() {
    SoundManager::PlayAudioClip(PowerUpPickup);
    StartFlash(powerupEffect);
    if (effects_) effects_->PowerUpStarted();
}

void PickupParticles::PickedupDefaultPowerUp() {
    StartFlash(powerupEffect);
    if (effects_) effects_->PowerUpStarted();
}

void PickupParticles::StartFlash(EffectDetails& effect) {
    ++flashesStarted;
    // Nothing to draw without an effect node; the count above still follows the pickups.
    MeshRenderer* renderer = effect.target ? effect.target->gameObject.GetComponent<MeshRenderer>() : nullptr;
    if (!renderer || !gameObject().activeInHierarchy()) return;
    StartCoroutine(Flash(effect, renderer));
}

// The effect is held by reference while the coroutine is suspended, so it must outlive the flash;
// the callers pass this component's own members.
Routine PickupParticles::Flash(EffectDetails& effect, MeshRenderer* renderer) {
    Transform* target = effect.target;
    target->localRotation = EulerDegrees(0.0f, 0.0f, Random::Range(0.0f, 360.0f));
    co_await myTween::To(effect.duration, [&effect, renderer, target](float t) {
        renderer->SetEnabled(true);
        const float c = 1.0f - t;  // white to black
        renderer->color = Vector4(c, c, c, 1.0f);
        target->localScale = Vector3(1.0f) * effect.scaleCurve.Evaluate(t);
    });
    renderer->SetEnabled(false);
}
