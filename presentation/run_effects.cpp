#include "presentation/run_effects.h"

#include <algorithm>
#include <cmath>

#include "character/character.h"
#include "character/character_camera.h"
#include "core/game.h"
#include "platform/time.h"
#include "profile/accessibility_options.h"

namespace {
constexpr Vector4 kCoinGold{1.0f, 0.86f, 0.25f, 0.95f};
constexpr Vector4 kFlashWhite{1.0f, 0.98f, 0.85f, 0.75f};
// A coin stands on its pivot; its face is this high.
constexpr float kCoinFaceHeight = 4.0f;
constexpr Vector4 kPowerBlue{0.45f, 0.85f, 1.0f, 0.9f};
constexpr Vector4 kDust{0.72f, 0.66f, 0.58f, 0.55f};
constexpr Vector4 kCrashDust{0.86f, 0.8f, 0.7f, 0.75f};
constexpr Vector4 kStreak{1.0f, 1.0f, 1.0f, 0.55f};
// Streaks a second at the top of the speed range.
constexpr float kStreaksPerSecond = 110.0f;
// Half the width the portrait view spans per unit ahead, and half the width of the three lanes.
constexpr float kViewHalfWidthPerUnit = 0.33f;
constexpr float kCorridorHalfWidth = 31.0f;
// The runner's chest above its feet.
constexpr float kChestHeight = 6.0f;
}  // namespace

void RunEffects::Awake() {
    SceneSingleton<RunEffects>::Set(this);
    particles_ = GetComponent<ParticleSystem>();
    if (!particles_) particles_ = &gameObject().AddComponent<ParticleSystem>();
}

void RunEffects::Start() {
    character_ = Character::Instance();
    camera_ = CharacterCamera::Instance();
    if (character_)
        character_->OnStumble.SubscribeOnce(
            this, [this](Character_StumbleType, Character_StumbleHorizontalHit, Character_StumbleVerticalHit,
                         const std::string&) { Stumbled(); });
    // Every crash that ends a run, whatever ended it (an obstacle, a train, the water, a second stumble);
    // a crash the board absorbs shows as the board breaking instead.
    if (Game* game = Game::Instance())
        game->OnGameOver.SubscribeOnce(this, [this](GameStats&) { Crashed(true); });
}

int RunEffects::Emit(ParticleBurst burst) {
    if (!particles_) return 0;
    if (AccessibilityOptions::reducedMotion()) {
        // Still answered, only quieter: fewer, smaller particles that do not fly as far.
        burst.count = std::max(1, burst.count / 3);
        burst.size *= 0.7f;
        burst.spread *= 0.5f;
    }
    return particles_->pool().Emit(burst);
}

Vector3 RunEffects::RunnerVelocity() const {
    const Game* game = Game::Instance();
    return game && !game->isDead ? Vector3(0.0f, 0.0f, game->currentSpeed) : Vector3(0.0f);
}

Vector3 RunEffects::RunnerCentre() const {
    return character_ ? character_->transform().position() + Vector3(0.0f, kChestHeight, 0.0f)
                      : Vector3(0.0f);
}

void RunEffects::CoinTaken(const Vector3& at) {
    ParticleBurst flash;
    // Carried along with the runner, so that the answer stays where the coin was taken, not behind; at
    // the coin's face (its pivot is on the ground) and no bigger than the coin, so that a line of coins
    // taken at pace flickers coin by coin rather than painting its lane white.
    const Vector3 face = at + Vector3(0.0f, kCoinFaceHeight, 0.0f);
    flash.position = face;
    flash.velocity = RunnerVelocity();
    flash.size = 3.5f;
    flash.sizeEnd = 6.0f;
    flash.life = 0.16f;
    flash.color = kFlashWhite;
    Emit(flash);
    ParticleBurst sparks;
    sparks.position = face;
    sparks.count = 8;
    sparks.spread = 28.0f;
    sparks.velocity = RunnerVelocity() + Vector3(0.0f, 10.0f, 0.0f);
    sparks.life = 0.4f;
    sparks.lifeJitter = 0.15f;
    sparks.size = 1.2f;
    sparks.sizeEnd = 0.2f;
    sparks.gravity = 40.0f;
    sparks.color = kCoinGold;
    Emit(sparks);
}

void RunEffects::PowerUpStarted() {
    if (!particles_) return;
    ParticleBurst ring;
    ring.position = RunnerCentre();
    ring.velocity = RunnerVelocity();
    ring.count = 28;
    ring.spread = 35.0f;
    ring.life = 0.55f;
    ring.lifeJitter = 0.2f;
    ring.size = 2.0f;
    ring.sizeEnd = 0.3f;
    ring.color = kPowerBlue;
    Emit(ring);
    ParticleBurst flash = ring;
    flash.count = 1;
    flash.spread = 0.0f;
    flash.size = 12.0f;
    flash.sizeEnd = 18.0f;
    flash.life = 0.2f;
    flash.lifeJitter = 0.0f;
    flash.color = Vector4(0.8f, 0.95f, 1.0f, 0.8f);
    Emit(flash);
    // The glow: soft motes rising around the runner while it lasts.
    ParticleBurst mote;
    mote.position = RunnerCentre();
    mote.offsetSpread = Vector3(3.5f, 5.0f, 2.0f);
    mote.velocity = RunnerVelocity() + Vector3(0.0f, 9.0f, 0.0f);
    mote.spread = 3.0f;
    mote.life = 0.45f;
    mote.size = AccessibilityOptions::reducedMotion() ? 1.2f : 1.6f;
    mote.sizeEnd = 0.2f;
    mote.color = Vector4(0.6f, 0.92f, 1.0f, 0.7f);
    ParticlePool& pool = particles_->pool();
    pool.StopEmitter(glow_);
    glow_ = pool.StartEmitter(mote, AccessibilityOptions::reducedMotion() ? 12.0f : 40.0f, kGlowSeconds);
}

void RunEffects::CoinPulled(const Vector3& at) {
    ParticleBurst trail;
    trail.position = at;
    trail.offsetSpread = Vector3(0.4f);
    trail.life = 0.22f;
    trail.size = 1.1f;
    trail.sizeEnd = 0.1f;
    trail.color = Vector4(1.0f, 0.9f, 0.45f, 0.7f);
    Emit(trail);
}

void RunEffects::Stumbled() {
    ParticleBurst dust;
    dust.position =
        character_ ? character_->transform().position() + Vector3(0.0f, 0.8f, 0.0f) : Vector3(0.0f);
    dust.offsetSpread = Vector3(3.0f, 0.5f, 2.0f);
    dust.count = 14;
    dust.velocity = Vector3(0.0f, 7.0f, -4.0f);
    dust.spread = 12.0f;
    dust.life = 0.6f;
    dust.lifeJitter = 0.2f;
    dust.size = 3.0f;
    dust.sizeEnd = 6.0f;
    dust.drag = 2.0f;
    dust.color = kDust;
    Emit(dust);
}

void RunEffects::Crashed(bool fatal) {
    if (camera_) camera_->Hit(fatal ? kCrashHit : kBoardHit);
    if (!fatal) return;
    ParticleBurst debris;
    debris.position = RunnerCentre() + Vector3(0.0f, 0.0f, 3.0f);
    debris.offsetSpread = Vector3(2.0f);
    debris.count = 34;
    debris.velocity = Vector3(0.0f, 14.0f, -6.0f);
    debris.spread = 38.0f;
    debris.life = 0.8f;
    debris.lifeJitter = 0.3f;
    debris.size = 3.2f;
    debris.sizeEnd = 6.0f;
    debris.gravity = 30.0f;
    debris.drag = 1.5f;
    debris.color = kCrashDust;
    Emit(debris);
    ParticleBurst flash;
    flash.position = debris.position;
    flash.size = 14.0f;
    flash.sizeEnd = 20.0f;
    flash.life = 0.18f;
    flash.color = Vector4(1.0f, 0.9f, 0.75f, 0.75f);
    Emit(flash);
}

void RunEffects::BoardBroke(const Vector3& at, const Vector4& color) {
    ParticleBurst splinters;
    splinters.position = at;
    splinters.count = 20;
    splinters.velocity = RunnerVelocity() * 0.6f + Vector3(0.0f, 18.0f, 8.0f);
    splinters.spread = 40.0f;
    splinters.life = 0.7f;
    splinters.lifeJitter = 0.2f;
    splinters.size = 1.4f;
    splinters.sizeEnd = 0.3f;
    splinters.gravity = 70.0f;
    splinters.color = Vector4(Vector3(color), 0.95f);
    Emit(splinters);
    Crashed(false);
}

float RunEffects::Unit() {
    // The streaks' own scatter: a small generator of their own, so they move no other random stream.
    streakState_ = streakState_ * 1664525u + 1013904223u;
    return static_cast<float>(streakState_ >> 8) * (1.0f / 16777216.0f);
}

void RunEffects::LateUpdate() {
    if (!particles_) return;
    if (particles_->pool().IsEmitting(glow_)) particles_->pool().MoveEmitter(glow_, RunnerCentre());
    EmitStreaks(Time::deltaTime());
}

void RunEffects::EmitStreaks(float dt) {
    const Game* game = Game::Instance();
    const bool running = game && game->Phase() == RunPhase::Running && !game->isDead;
    float share = 0.0f;
    if (running && game->speed.max > game->speed.min)
        share = Mathf::Clamp01((game->currentSpeed - game->speed.min) / (game->speed.max - game->speed.min));
    if (camera_) camera_->SetSpeedFeel(share);
    if (!running || !camera_ || dt <= 0.0f || AccessibilityOptions::reducedMotion()) {
        streakOwed_ = 0.0f;
        return;
    }
    // Nothing at the opening pace; they come in as the pace rises.
    const float rise = Mathf::Clamp01((share - 0.1f) / 0.9f);
    streakOwed_ += dt * kStreaksPerSecond * rise;
    const float speed = game->currentSpeed;
    const Vector3 ground = character_ ? character_->transform().position() : camera_->position;
    const Vector3 eye = camera_->position;
    ParticlePool& pool = particles_->pool();
    for (; streakOwed_ >= 1.0f; streakOwed_ -= 1.0f) {
        // Within the view's edges, and out of the corridor the obstacles stand in (the three lanes up
        // to a train's roof): the streaks frame the track and never cover what the runner must read.
        // Every third one runs above the trains, the others beside the outer lanes.
        streakLeft_ = !streakLeft_;
        const float side = streakLeft_ ? -1.0f : 1.0f;
        const bool above = streaks_ % 3 == 0;
        const float ahead = above ? 40.0f + 100.0f * Unit() : 90.0f + 80.0f * Unit();
        const float halfWidth = ahead * kViewHalfWidthPerUnit;
        ParticleBurst streak;
        streak.count = 1;
        if (above) {
            streak.position =
                Vector3(eye.x + side * halfWidth * Unit(), ground.y + 38.0f + 18.0f * Unit(), eye.z + ahead);
        } else {
            const float inner = std::max(kCorridorHalfWidth, 0.5f * halfWidth);
            const float x = inner + (std::max(halfWidth, inner) + 8.0f - inner) * Unit();
            streak.position = Vector3(eye.x + side * x, ground.y + 4.0f + 36.0f * Unit(), eye.z + ahead);
        }
        streak.velocity = Vector3(0.0f, 0.0f, -0.5f * speed);
        streak.life = 0.5f;
        streak.size = 0.8f;
        streak.sizeEnd = 0.6f;
        streak.stretchSeconds = 0.25f;
        streak.color = kStreak;
        streaks_ += pool.Emit(streak);
    }
}
