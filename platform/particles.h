#pragma once
// Short-lived sparks, puffs and streaks: a fixed pool of particles and emitters, stepped by game time and
// drawn as camera-facing quads in the scene pass. Everything is made when the pool is built; emitting,
// stepping and drawing reuse it, so steady frames allocate nothing. A full pool drops new particles
// rather than growing. The spread of a burst comes from a generator of the pool's own, seeded once when it
// is made: how many particles a run shows (reduced motion, a headless run that never draws them) never
// moves any other random stream of the game.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render_list.h"
#include "platform/scene.h"

// What one emission throws out: count particles at position, each with velocity + a random vector of up
// to spread units per second, living life seconds (up to lifeJitter less), shrinking from size to
// sizeEnd and fading from color to transparent.
struct ParticleBurst {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float spread = 0.0f;         // units per second, in any direction
    Vector3 offsetSpread{0.0f};  // the start is position + up to this much either way on each axis
    int count = 1;
    float life = 0.5f;  // seconds
    float lifeJitter = 0.0f;
    float size = 1.0f;  // world units
    float sizeEnd = 0.0f;
    Vector4 color{1.0f};
    float gravity = 0.0f;  // units per second squared, downwards
    float drag = 0.0f;     // share of the speed lost per second
    // Seconds of travel the streak is drawn along (0: a round spark); the streak points along the velocity.
    float stretchSeconds = 0.0f;
};

class ParticlePool {
  public:
    struct Particle {
        Vector3 position{0.0f}, velocity{0.0f};
        Vector4 color{1.0f};
        float size = 1.0f, sizeEnd = 0.0f;
        float age = 0.0f, life = 1.0f;
        float gravity = 0.0f, drag = 0.0f, stretchSeconds = 0.0f;
    };
    // A handle to a running emitter; a stale one (the emitter ended, its slot reused) does nothing.
    struct EmitterId {
        uint32_t slot = 0, generation = 0;
        [[nodiscard]] bool valid() const { return generation != 0; }
    };

    ParticlePool(size_t particleCapacity, size_t emitterCapacity, uint32_t seed);

    // Throws out a burst; returns how many particles it placed (fewer when the pool is full).
    int Emit(const ParticleBurst& burst);
    // An emitter throws out `burst` ratePerSecond times a second for durationSeconds (< 0: until stopped)
    // at the position it is given; an invalid id when every emitter slot is busy.
    EmitterId StartEmitter(const ParticleBurst& burst, float ratePerSecond, float durationSeconds);
    void MoveEmitter(EmitterId id, const Vector3& position);
    // Stops emitting; the particles already out live on.
    void StopEmitter(EmitterId id);
    [[nodiscard]] bool IsEmitting(EmitterId id) const;

    // Advances emitters and particles by dt seconds of game time; expired particles go back to the pool.
    void Step(float dt);
    // Ends everything at once (a new run, a scene change).
    void Clear();

    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
    [[nodiscard]] size_t liveCount() const { return particles_.size(); }
    [[nodiscard]] size_t capacity() const { return particles_.capacity(); }
    [[nodiscard]] size_t activeEmitters() const;
    // Particles the pool could not place because it was full (diagnostics).
    [[nodiscard]] uint64_t dropped() const { return dropped_; }

    // Appends the live particles as camera-facing quads.
    void Collect(std::vector<ParticleItem>& out) const;

  private:
    struct Emitter {
        ParticleBurst burst;
        float ratePerSecond = 0.0f;
        float remaining = 0.0f;  // seconds, when timed
        bool timed = false;
        float owed = 0.0f;  // emissions due but not yet made
        uint32_t generation = 0;
        bool active = false;
    };
    [[nodiscard]] float Uniform(float min, float max);
    Emitter* Find(EmitterId id);
    [[nodiscard]] const Emitter* Find(EmitterId id) const;

    std::vector<Particle> particles_;  // dense: the live ones, in no particular order
    std::vector<Emitter> emitters_;
    uint32_t nextGeneration_ = 1;
    uint32_t state_;
    uint64_t dropped_ = 0;
};

// A pool in the scene: stepped in the late update by the scene's game time (a pause freezes it), drawn
// by whichever renderer collects the scene; a headless run steps it the same way and never draws it.
class ParticleSystem : public Component {
  public:
    static constexpr size_t kDefaultParticles = 1024;
    static constexpr size_t kDefaultEmitters = 32;

    explicit ParticleSystem(size_t particleCapacity = kDefaultParticles,
                            size_t emitterCapacity = kDefaultEmitters);
    ~ParticleSystem() override;
    void Awake() override;
    void LateUpdate() override;

    [[nodiscard]] ParticlePool& pool() { return pool_; }
    [[nodiscard]] const ParticlePool& pool() const { return pool_; }
    static const std::vector<ParticleSystem*>& All();
    // The particles of every active system, for the render list.
    static void CollectAll(std::vector<ParticleItem>& out);

  private:
    ParticlePool pool_;
};
