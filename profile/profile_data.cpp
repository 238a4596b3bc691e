/*
 * Builds the starting profile: the token list is sized to the catalogue, four dates come from the
 * clock, and the rest keeps its header values.
 */
#include "profile/profile_data.h"

ProfileData ProfileData::New(size_t characterCount) {
    ProfileData d;
    d._collectedCharacterTokens.assign(characterCount, 0);
    const DateTime utc = DateTime::UtcNow();
    d._dailyInterstitialExpireTime = utc.AddSeconds(24 * 3600.0);
    d._hourlyInterstitialExpireTime = utc.AddSeconds(3600.0);
    d._dailyWordExpireTime = utc;
    d._lastTimeAppWasUpdatedOrInstalled = DateTime::Now();
    return d;
}
