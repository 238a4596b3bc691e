#include "track/track.h"

#include "platform/log.h"

namespace {
float laneSpacing = 20.0f;
}

void Track::LoadFields(const SceneFields& f) {
    f.Read("numberOfTracks", numberOfTracks);
    f.Read("trackSpacing", trackSpacing);
    f.Read("aheadDistance", aheadDistance);
    f.Read("segmentLength", segmentLength);
}

void Track::Awake() {
    SceneSingleton<Track>::Set(this);
    laneSpacing = trackSpacing;
    trackLeft = transform().Find("TrackLeft");
    if (!trackLeft) Log::Error("Track: no 'TrackLeft' child; lanes are measured from the track object");
    if (Transform* ground = transform().Find("Ground"))
        for (Transform* child : ground->children()) segments_.push_back(child);
}

float Track::GetTrackX(int trackIndex) { return laneSpacing * static_cast<float>(trackIndex); }

Vector3 Track::GetPosition(float x, float z) const {
    const Transform* origin = trackLeft ? trackLeft : &transform();
    return origin->position() + Vec3::forward * z + Vec3::right * x;
}

float Track::DistanceOf(const Vector3& world) const {
    const Transform* origin = trackLeft ? trackLeft : &transform();
    return world.z - origin->position().z;
}

void Track::Restart() { laidUpTo_ = 0.0f; }

void Track::LayTrackPieces(float characterZ) {
    // Segments are laid back to back from one segment behind the start.
    float z = characterZ - segmentLength;
    for (Transform* s : segments_) {
        s->localPosition = Vector3(0.0f, 0.0f, z);
        s->gameObject.SetActive(true);
        z += segmentLength;
    }
    laidUpTo_ = z;
}

void Track::LayTracksUpTo(float characterZ, float ahead, bool, int) {
    if (segments_.empty()) return;
    // Recycle the segment furthest behind to the front while the chain does not reach far enough.
    while (laidUpTo_ < characterZ + ahead) {
        Transform* rear = segments_.front();
        for (Transform* s : segments_)
            if (s->localPosition.z < rear->localPosition.z) rear = s;
        if (rear->localPosition.z + segmentLength > characterZ - 50.0f) break;  // still under the character
        rear->localPosition.z = laidUpTo_;
        laidUpTo_ += segmentLength;
    }
}

void Track::DeactivateTrackPieces() {}
