#pragma once
// The surroundings the tracks run through, one set per stretch of the run: the city, an industrial yard,
// a stretch by the water and a tunnel section. Which set a stretch shows follows a fixed table from the
// run's place in the hold table (drawn once per run from the track's seeded stream), so the ground ring
// and the atmosphere agree on it without drawing anything themselves.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/math.h"

enum class EnvironmentSet : uint8_t { City, Industrial, Waterside, Tunnel, Count };

inline constexpr int kEnvironmentSetCount = static_cast<int>(EnvironmentSet::Count);

// The name of a set's dressing group under every ground segment ("City", "Industrial", ...).
[[nodiscard]] std::string_view EnvironmentSetName(EnvironmentSet set);

// Length of one stretch along z: 300 meters.
inline constexpr float kEnvironmentStretchUnits = 2400.0f;

// The order the sets come in after the run's first stretch (always the city, where the menu stands).
// Any five neighbouring entries, wrapping round, hold every set, so each set shows within the first six
// stretches of any run.
inline constexpr std::array<EnvironmentSet, 8> kEnvironmentSequence{
    EnvironmentSet::City, EnvironmentSet::Industrial, EnvironmentSet::Waterside,  EnvironmentSet::Tunnel,
    EnvironmentSet::City, EnvironmentSet::Waterside,  EnvironmentSet::Industrial, EnvironmentSet::Tunnel};

// The set of the stretch holding world z in the current run.
[[nodiscard]] EnvironmentSet EnvironmentSetAt(float worldZ);
// The same for a given offset into the sequence (the run's hold-table offset).
[[nodiscard]] EnvironmentSet EnvironmentSetAt(float worldZ, int runOffset);

// The colour of the ground slab in each set.
[[nodiscard]] Vector4 EnvironmentGroundColor(EnvironmentSet set);
