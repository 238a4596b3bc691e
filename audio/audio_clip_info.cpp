/*
 * Fills a clip record from one scene field, given either as a name or as an object.
 */
#include "audio/audio_clip_info.h"

void AudioClipInfo::Read(const SceneFields& fields, const char* key) {
    if (!fields.Has(key)) return;
    lookedUpAt_ = 0;  // the name may change
    // A bare name replaces only the clip; the ranges stay.
    if (fields.json().at(key).is_string()) {
        fields.Read(key, clipName);
        return;
    }
    const SceneFields f = fields.Child(key);
    f.Read("clip", clipName);
    f.Read("minPitch", minPitch);
    f.Read("maxPitch", maxPitch);
    f.Read("minVolume", minVolume);
    f.Read("maxVolume", maxVolume);
}
