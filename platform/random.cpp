/*
 * Keeps three separate generator states and turns their raw 32-bit draws into floats, integers and
 * points. Seed refills all three from one number; from then on a draw advances just the state it
 * reads, so the same calls in the same order repeat the same values. The helpers take the state as
 * an argument, so the public classes share one arithmetic.
 */
#include "platform/random.h"

#include <array>

#include "platform/session_state.h"

namespace {
using State = std::array<uint32_t, 4>;
SessionStatic<State> state{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};
SessionStatic<State> cosmeticState{0x85EBCA6Bu, 0xC2B2AE35u, 0x27D4EB2Fu, 0x165667B1u};
SessionStatic<State> advertState{0x61C88647u, 0x9E3779B1u, 0x7F4A7C15u, 0x2545F491u};

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

void SeedState(State& st, uint64_t x) {
    for (auto& s : st) s = SplitMix(x);
    // An all-zero state would stay zero for ever, because Next updates it with nothing but xors,
    // shifts and rotations.
    if ((st[0] | st[1] | st[2] | st[3]) == 0) st[0] = 1;
}

uint32_t Next(State& st) {
    const uint32_t result = Rotl(st[1] * 5, 7) * 9;
    // Taken before st[1] changes below; the order of these steps defines the sequence.
    const uint32_t t = st[1] << 9;
    st[2] ^= st[0];
    st[3] ^= st[1];
    st[1] ^= st[2];
    st[0] ^= st[3];
    st[2] ^= t;
    st[3] = Rotl(st[3], 11);
    return result;
}

float RangeOf(State& st, float min, float max) {
    // The top 24 bits fit a float exactly, and the divisor 2^24 - 1 lets the largest draw reach
    // max.
    return min + (max - min) * (static_cast<float>(Next(st) >> 8) * (1.0f / 16777215.0f));
}

int RangeOf(State& st, int min, int maxExclusive) {
    // An empty range consumes no draw, so the stream stays where it was.
    if (maxExclusive <= min) return min;
    const uint32_t span = static_cast<uint32_t>(maxExclusive - min);
    // For min 3 and maxExclusive 7 the span is 4: a raw draw of 10 leaves 2, giving 5.
    return min + static_cast<int>(Next(st) % span);
}
}  // namespace

void Random::Seed(uint32_t seed) {
    SeedState(state, seed);
    // The shift binds before the xor: the tag lands in the upper 32 bits and the seed keeps the
    // lower, so the streams start apart for every seed.
    SeedState(cosmeticState, static_cast<uint64_t>(seed) ^ 0x50D5EEDull << 32);
    SeedState(advertState, static_cast<uint64_t>(seed) ^ 0xAD5EEDull << 32);
}

uint32_t Random::NextUInt() {
    return Next(state);
}

float Random::Value() {
    // Dividing by 2^24 keeps the largest result just below 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    return RangeOf(state, min, max);
}

int Random::Range(int min, int maxExclusive) {
    return RangeOf(state, min, maxExclusive);
}

float CosmeticRandom::Value() {
    return static_cast<float>(Next(cosmeticState) >> 8) * (1.0f / 16777216.0f);
}

float CosmeticRandom::Range(float min, float max) {
    return RangeOf(cosmeticState, min, max);
}

int CosmeticRandom::Range(int min, int maxExclusive) {
    return RangeOf(cosmeticState, min, maxExclusive);
}

Vector3 Random::InsideUnitSphere() {
    // Points of the enclosing cube are redrawn until one falls inside the sphere, about 52% of
    // tries, so a call uses three draws or a larger multiple of three.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

float AdvertRandom::Value() {
    return static_cast<float>(Next(advertState) >> 8) * (1.0f / 16777216.0f);
}

int AdvertRandom::Range(int min, int maxExclusive) {
    return RangeOf(advertState, min, maxExclusive);
}
