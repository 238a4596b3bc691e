#include "track/track_ground.h"

#include "character/character.h"

void TrackGround::LoadFields(const SceneFields& f) {
    f.Read("segmentLength", segmentLength);
    f.Read("keepBehind", keepBehind);
}

void TrackGround::Awake() {
    for (Transform* child : transform().children()) segments_.push_back(child);
    PlaceFrom(0.0f);
}

void TrackGround::PlaceFrom(float z) {
    float at = z - segmentLength;
    for (Transform* s : segments_) {
        s->localPosition.z = at;
        at += segmentLength;
    }
}

void TrackGround::Follow(float characterZ) {
    if (segments_.empty()) return;
    Transform* rear = segments_.front();
    Transform* front = segments_.front();
    for (Transform* s : segments_) {
        if (s->localPosition.z < rear->localPosition.z) rear = s;
        if (s->localPosition.z > front->localPosition.z) front = s;
    }
    const float origin = transform().position().z;
    // A restart or a return to a tutorial checkpoint puts the character back: lay the ring again around it
    // when it no longer covers the stretch behind the character that the camera sees.
    if (characterZ - keepBehind < origin + rear->localPosition.z - 1.0f ||
        characterZ > origin + front->localPosition.z + segmentLength) {
        PlaceFrom(characterZ - origin);
        return;
    }
    if (origin + rear->localPosition.z + segmentLength < characterZ - keepBehind)
        rear->localPosition.z = front->localPosition.z + segmentLength;
}

void TrackGround::Update() {
    if (const Character* c = Character::Instance()) Follow(c->transform().position().z);
}
