#include "track/track_ground.h"

#include <string>

#include "character/character.h"
#include "character/character_camera.h"
#include "platform/log.h"
#include "platform/rendering.h"

void TrackGround::LoadFields(const SceneFields& f) {
    f.Read("segmentLength", segmentLength);
    f.Read("keepBehind", keepBehind);
}

void TrackGround::Awake() {
    for (Transform* child : transform().children()) {
        Segment s;
        s.transform = child;
        if (Transform* slab = child->Find("Slab")) s.slab = slab->gameObject.GetComponent<MeshRenderer>();
        if (Transform* vault = child->Find("Tunnel/Vault")) s.vault = &vault->gameObject;
        int found = 0;
        for (int i = 0; i < kEnvironmentSetCount; ++i) {
            const std::string name(EnvironmentSetName(static_cast<EnvironmentSet>(i)));
            if (Transform* group = child->Find(name)) {
                s.sets[static_cast<size_t>(i)] = &group->gameObject;
                ++found;
            }
        }
        // Bare ground is fine; a segment dressed for some sets only shows nothing beside the tracks in the
        // others.
        if (found > 0 && found < kEnvironmentSetCount)
            Log::Warning("TrackGround '" + child->gameObject.name + "': dressing for " +
                         std::to_string(found) + " of " + std::to_string(kEnvironmentSetCount) +
                         " environment sets");
        segments_.push_back(s);
    }
    PlaceFrom(0.0f);
}

void TrackGround::Dress(Segment& s) {
    const float middle = transform().position().z + s.transform->localPosition.z + segmentLength * 0.5f;
    const EnvironmentSet set = EnvironmentSetAt(middle);
    if (set == s.shown) return;
    s.shown = set;
    for (int i = 0; i < kEnvironmentSetCount; ++i)
        if (GameObject* g = s.sets[static_cast<size_t>(i)]) g->SetActive(i == static_cast<int>(set));
    if (s.slab) s.slab->color = EnvironmentGroundColor(set);
}

EnvironmentSet TrackGround::SetShownBy(size_t segment) const {
    return segment < segments_.size() ? segments_[segment].shown : EnvironmentSet::Count;
}

void TrackGround::PlaceFrom(float z) {
    float at = z - segmentLength;
    for (Segment& s : segments_) {
        s.transform->localPosition.z = at;
        at += segmentLength;
        Dress(s);
    }
}

void TrackGround::Follow(float characterZ) {
    if (segments_.empty()) return;
    Segment* rear = &segments_.front();
    Segment* front = &segments_.front();
    for (Segment& s : segments_) {
        if (s.transform->localPosition.z < rear->transform->localPosition.z) rear = &s;
        if (s.transform->localPosition.z > front->transform->localPosition.z) front = &s;
    }
    const float origin = transform().position().z;
    // A restart or a return to a tutorial checkpoint puts the character back: lay the ring again around it
    // when it no longer covers the stretch behind the character that the camera sees.
    if (characterZ - keepBehind < origin + rear->transform->localPosition.z - 1.0f ||
        characterZ > origin + front->transform->localPosition.z + segmentLength) {
        PlaceFrom(characterZ - origin);
        return;
    }
    if (origin + rear->transform->localPosition.z + segmentLength < characterZ - keepBehind) {
        rear->transform->localPosition.z = front->transform->localPosition.z + segmentLength;
        Dress(*rear);
    }
}

void TrackGround::OpenVaults(bool open) {
    if (open == vaultsOpen_) return;
    vaultsOpen_ = open;
    for (Segment& s : segments_)
        if (s.vault) s.vault->SetActive(!open);
}

void TrackGround::Update() {
    if (const Character* c = Character::Instance()) Follow(c->transform().position().z);
    // The game camera's own singleton: looking the camera up by type every frame would walk the scene.
    if (const CharacterCamera* cam = CharacterCamera::Instance())
        OpenVaults(cam->transform().position().y > kVaultClearance);
}
