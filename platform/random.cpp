/*
 * Draws come from one four-word session state: Seed() fills it, NextUInt() advances it, and the
 * other draws are built on NextUInt(), so one extra call shifts what follows.
 */
#include "platform/random.h"

#include <array>

#include "platform/session_state.h"

namespace {
SessionStatic<std::array<uint32_t, 4>> state{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::Seed(uint32_t seed) {
    uint64_t x = seed;
    for (auto& s : state) s = SplitMix(x);
    // An all-zero state would stay zero: NextUInt() only xors, shifts and rotates it.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(state[1] * 5, 7) * 9;
    const uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

float Random::Value() {
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

// Dividing by 2^24 - 1 lets the top 24 bits reach a factor of 1; Value() divides by 2^24 and stops
// short of it.
float Random::Range(float min, float max) {
    return min + (max - min) * (static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = static_cast<uint32_t>(maxExclusive - min);
    return min + static_cast<int>(NextUInt() % span);
}

// Retries points of the cube that fall outside the sphere, so the number of draws used varies.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
