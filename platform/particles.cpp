/*
 * Runs a pool of short-lived particles and turns the live ones into render items. Bursts enter
 * through Emit, either directly or from a running emitter; Step fires the emitters first, then
 * ages, expires and moves the particles; Collect reads the result without changing it.
 * ParticleSystem puts such a pool in the scene: it joins a shared list in Awake, steps in
 * LateUpdate, and leaves the list in its destructor. CollectAll walks that list for the renderer.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/session_state.h"
#include "platform/time.h"

namespace {
std::vector<ParticleSystem*>& Systems() {
    static SessionStatic<std::vector<ParticleSystem*>> all;
    return all;
}
// The pool's spread is its own business: a fixed seed gives every session the same sparks.
constexpr uint32_t kParticleSeed = 0x51A7C3E5u;
}  // namespace

// The generator's state must not be zero, since xorshift maps zero to itself and would return the
// same number forever.
ParticlePool::ParticlePool(size_t particleCapacity, size_t emitterCapacity, uint32_t seed)
    : state_(seed != 0 ? seed : 1u) {
    // The reserved capacity is also the limit Emit tests against, so push_back never has to
    // reallocate.
    particles_.reserve(particleCapacity);
    emitters_.resize(emitterCapacity);
}

float ParticlePool::Uniform(float min, float max) {
    // xorshift32: small, fast and the same on every compiler.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, and dividing by their largest value makes both min and
    // max reachable.
    return min + (max - min) * (static_cast<float>(state_ >> 8) * (1.0f / 16777215.0f));
}

int ParticlePool::Emit(const ParticleBurst& burst) {
    int placed = 0;
    for (int i = 0; i < burst.count; ++i) {
        if (particles_.size() >= particles_.capacity()) {
            // Counts the rest of the burst at once: with 4 free places and a count of 10, the loop
            // stops at i = 4, adds 6 and returns 4.
            dropped_ += static_cast<uint64_t>(burst.count - i);
            break;
        }
        Particle p;
        p.position = burst.position + Vector3(Uniform(-1.0f, 1.0f) * burst.offsetSpread.x,
                                              Uniform(-1.0f, 1.0f) * burst.offsetSpread.y,
                                              Uniform(-1.0f, 1.0f) * burst.offsetSpread.z);
        Vector3 d(0.0f);
        if (burst.spread > 0.0f) {
            // A direction inside the unit ball (rejection keeps it even in every direction).
            for (int tries = 0; tries < 8; ++tries) {
                d = Vector3(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f));
                if (glm::dot(d, d) <= 1.0f) break;
            }
        }
        p.velocity = burst.velocity + d * burst.spread;
        p.color = burst.color;
        p.size = burst.size;
        p.sizeEnd = burst.sizeEnd;
        // The floor keeps life above zero when the jitter eats it all, because Collect divides by
        // it.
        p.life = std::max(burst.life - Uniform(0.0f, burst.lifeJitter), 1e-3f);
        p.gravity = burst.gravity;
        p.drag = burst.drag;
        p.stretchSeconds = burst.stretchSeconds;
        particles_.push_back(p);
        ++placed;
    }
    return placed;
}

ParticlePool::EmitterId ParticlePool::StartEmitter(const ParticleBurst& burst, float ratePerSecond,
                                                   float durationSeconds) {
    for (size_t i = 0; i < emitters_.size(); ++i) {
        Emitter& e = emitters_[i];
        if (e.active) continue;
        e.burst = burst;
        e.ratePerSecond = std::max(ratePerSecond, 0.0f);
        e.timed = durationSeconds >= 0.0f;
        e.remaining = durationSeconds;
        e.owed = 0.0f;
        // A fresh number for each start makes handles to the slot's earlier emitter fail in Find.
        e.generation = nextGeneration_++;
        if (nextGeneration_ == 0) nextGeneration_ = 1;  // 0 marks an invalid id
        e.active = true;
        return EmitterId{static_cast<uint32_t>(i), e.generation};
    }
    return EmitterId{};
}

ParticlePool::Emitter* ParticlePool::Find(EmitterId id) {
    if (!id.valid() || id.slot >= emitters_.size()) return nullptr;
    Emitter& e = emitters_[id.slot];
    return e.active && e.generation == id.generation ? &e : nullptr;
}

const ParticlePool::Emitter* ParticlePool::Find(EmitterId id) const {
    return const_cast<ParticlePool*>(this)->Find(id);
}

void ParticlePool::MoveEmitter(EmitterId id, const Vector3& position) {
    if (Emitter* e = Find(id)) e->burst.position = position;
}

void ParticlePool::StopEmitter(EmitterId id) {
    if (Emitter* e = Find(id)) e->active = false;
}

bool ParticlePool::IsEmitting(EmitterId id) const {
    return Find(id) != nullptr;
}

size_t ParticlePool::activeEmitters() const {
    return static_cast<size_t>(
        std::count_if(emitters_.begin(), emitters_.end(), [](const Emitter& e) { return e.active; }));
}

// Emitters run before expiry, so places freed in this step serve only later emissions, and a
// particle emitted here already ages by the full dt.
void ParticlePool::Step(float dt) {
    if (dt <= 0.0f) return;
    for (Emitter& e : emitters_) {
        if (!e.active) continue;
        float span = dt;
        bool ends = false;
        if (e.timed) {
            // A timed emitter is paid only for the time it had left: with dt 0.5, remaining 0.25
            // and rate 8 it owes 2 emissions, not 4.
            span = std::min(dt, e.remaining);
            e.remaining -= dt;
            ends = e.remaining <= 0.0f;
        }
        e.owed += span * e.ratePerSecond;
        // Whole emissions only; the rest is carried, so a low rate still emits at its pace.
        for (; e.owed >= 1.0f; e.owed -= 1.0f) Emit(e.burst);
        if (ends) e.active = false;
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // Swap with the last: the pool stays dense and nothing is freed.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put, because this slot now holds the former last particle, which has
            // not been stepped yet.
            continue;
        }
        p.velocity.y -= p.gravity * dt;
        // Clamped at zero so that a large drag or a long step stops the particle instead of
        // reversing it.
        if (p.drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticlePool::Clear() {
    // Clearing keeps the vector's capacity, and with it the pool's limit.
    particles_.clear();
    for (Emitter& e : emitters_) e.active = false;
}

void ParticlePool::Collect(std::vector<ParticleItem>& out) const {
    for (const Particle& p : particles_) {
        // Share of life used, driving both size and fade: age 0.3 of life 0.4 gives 0.75, so a
        // size going from 1 to 0 is 0.25 and alpha is halved.
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        ParticleItem item;
        item.position = p.position;
        item.size = p.size + (p.sizeEnd - p.size) * t;
        item.color = p.color;
        // Bright at first, fading out over the second half of its life.
        item.color.a *= t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
        item.stretch = p.velocity * p.stretchSeconds;
        out.push_back(item);
    }
}

ParticleSystem::ParticleSystem(size_t particleCapacity, size_t emitterCapacity)
    : pool_(particleCapacity, emitterCapacity, kParticleSeed) {}

ParticleSystem::~ParticleSystem() {
    // Removes the raw pointer before it dangles; if Awake never ran, there is nothing to erase.
    std::erase(Systems(), this);
}

void ParticleSystem::Awake() {
    Systems().push_back(this);
}

void ParticleSystem::LateUpdate() {
    pool_.Step(Time::deltaTime());
}

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return Systems();
}

void ParticleSystem::CollectAll(std::vector<ParticleItem>& out) {
    // Disabled systems stay in the list, so they are filtered out here.
    for (const ParticleSystem* s : Systems())
        if (s->isActiveAndEnabled()) s->pool().Collect(out);
}
