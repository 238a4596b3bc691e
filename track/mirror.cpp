/*
 * Picks a sign at each activation and applies it to the children gathered in Awake.
 */
#include "track/mirror.h"

#include "platform/random.h"
#include "track/track_object.h"

void Mirror::Awake() {
    for (Transform* child : transform().children()) children.push_back(child);
    TrackObject::On(gameObject()).OnActivate.Subscribe([this] { OnActivate(); });
}

void Mirror::OnActivate() {
    const float s = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    // Flips accumulate: x 5 becomes -5, then 5 again.
    for (Transform* child : children) child->localPosition.x *= s;
}
