#pragma once
// What answers the runner's actions on screen: a flash and sparks where a coin is taken, a burst and a
// glow when a power-up starts, a trail behind coins the magnet pulls in, a dust puff on a stumble, debris
// and a camera hit on a crash, splinters when the board breaks, and speed streaks that thicken as the run
// speeds up. It only dresses the run: it reads the run and draws particles from a pool of its own, and
// never changes what happens. With reduced motion the streaks stop and every burst is smaller; the
// camera holds still (see CharacterCamera).
#include <cstdint>

#include "platform/math.h"
#include "platform/particles.h"
#include "platform/scene.h"

class Character;
class CharacterCamera;
class Game;

class RunEffects : public Component {
  public:
    static RunEffects* Instance() { return SceneSingleton<RunEffects>::Get(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void CoinTaken(const Vector3& at);
    // A power-up starts: a burst at the runner and a glow that follows it for kGlowSeconds.
    void PowerUpStarted();
    // A coin on its way to the magnet, once a frame while it flies.
    void CoinPulled(const Vector3& at);
    void Stumbled();
    // A crash the run ends on (strong) or one the board absorbs.
    void Crashed(bool fatal);
    void BoardBroke(const Vector3& at, const Vector4& color);

    [[nodiscard]] ParticlePool* pool() { return particles_ ? &particles_->pool() : nullptr; }
    // Speed streaks thrown out so far (tests).
    [[nodiscard]] int streaksEmitted() const { return streaks_; }

    static constexpr float kGlowSeconds = 1.2f;
    static constexpr float kCrashHit = 2.2f;  // world units of the camera's jolt
    static constexpr float kBoardHit = 1.0f;

  private:
    // A burst scaled down when the player asked for less motion.
    int Emit(ParticleBurst burst);
    [[nodiscard]] Vector3 RunnerCentre() const;
    // The runner's forward motion (none once it has crashed).
    [[nodiscard]] Vector3 RunnerVelocity() const;
    void EmitStreaks(float dt);
    // Uniform in [0, 1), for where the streaks start.
    float Unit();

    ParticleSystem* particles_ = nullptr;
    Character* character_ = nullptr;
    CharacterCamera* camera_ = nullptr;
    ParticlePool::EmitterId glow_;
    float streakOwed_ = 0.0f;
    int streaks_ = 0;
    bool streakLeft_ = false;
    uint32_t streakState_ = 0x2545F491u;
};
