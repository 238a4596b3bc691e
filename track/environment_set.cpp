#include "track/environment_set.h"

#include <cmath>

#include "track/randomizer_hold.h"

std::string_view EnvironmentSetName(EnvironmentSet set) {
    switch (set) {
        case EnvironmentSet::City:
            return "City";
        case EnvironmentSet::Industrial:
            return "Industrial";
        case EnvironmentSet::Waterside:
            return "Waterside";
        case EnvironmentSet::Tunnel:
            return "Tunnel";
        case EnvironmentSet::Count:
            break;
    }
    return "City";
}

EnvironmentSet EnvironmentSetAt(float worldZ) {
    return EnvironmentSetAt(worldZ, RandomizerHold::startIndex);
}

EnvironmentSet EnvironmentSetAt(float worldZ, int runOffset) {
    if (!std::isfinite(worldZ)) return EnvironmentSet::City;
    const double block = std::floor(static_cast<double>(worldZ) / kEnvironmentStretchUnits);
    // Behind the start (the menu's view back along the tracks) and the first stretch are the city.
    if (block < 1.0) return EnvironmentSet::City;
    const long long n = static_cast<long long>(kEnvironmentSequence.size());
    // A z far beyond any run still names a set: the block is folded into the table before it is added.
    long long r = (static_cast<long long>(std::fmod(block - 1.0, static_cast<double>(n))) + runOffset) % n;
    if (r < 0) r += n;
    return kEnvironmentSequence[static_cast<size_t>(r)];
}

Vector4 EnvironmentGroundColor(EnvironmentSet set) {
    switch (set) {
        case EnvironmentSet::Industrial:
            return {0.46f, 0.43f, 0.38f, 1.0f};  // oiled gravel
        case EnvironmentSet::Waterside:
            return {0.62f, 0.6f, 0.55f, 1.0f};  // quay concrete
        case EnvironmentSet::Tunnel:
            return {0.3f, 0.29f, 0.28f, 1.0f};  // soot-dark bed
        case EnvironmentSet::City:
        case EnvironmentSet::Count:
            break;
    }
    return {0.36f, 0.55f, 0.3f, 1.0f};  // verges of grass
}
