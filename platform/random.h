#pragma once
// The engine's random source. Every random draw of the game comes from here, so a seed reproduces a run.
// Our own generator (xoshiro128**) keeps sequences identical across compilers and platforms.
//
// What only dresses the run (sound pitches and volumes, the ambience's layers, which of several animation
// clips plays) draws from a stream of its own, seeded with the same seed: a run is the same whether its
// sounds and clips exist, play or change.
#include <cstdint>

#include "platform/math.h"

class Random {
  public:
    static void Seed(uint32_t seed);
    // Uniform in [0, 1).
    [[nodiscard]] static float Value();
    // Uniform float in [min, max]; the engine convention for floats is inclusive.
    [[nodiscard]] static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    [[nodiscard]] static int Range(int min, int maxExclusive);
    [[nodiscard]] static Vector3 InsideUnitSphere();
    [[nodiscard]] static uint32_t NextUInt();
};

class CosmeticRandom {
  public:
    [[nodiscard]] static float Value();
    [[nodiscard]] static float Range(float min, float max);
    [[nodiscard]] static int Range(int min, int maxExclusive);
};

// The advert service's stream (whether an advert fills, which gift the free-gift button gives), seeded
// with the same seed: adverts and gifts never shift the run's own draws.
class AdvertRandom {
  public:
    [[nodiscard]] static float Value();
    [[nodiscard]] static int Range(int min, int maxExclusive);
};
