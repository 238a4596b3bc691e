/*
 * Draws the node's local x from the lanes its scene fields allow.
 */
#include "track/selector_offset.h"

#include <array>

#include "platform/random.h"

void SelectorOffset::LoadFields(const SceneFields& f) {
    const SceneFields o = f.Child("randomOffsets");
    o.Read("left", randomOffsets.left);
    o.Read("mid", randomOffsets.mid);
    o.Read("right", randomOffsets.right);
}

void SelectorOffset::ChooseRandomOffset() {
    // Allowed lanes are packed to the front: with mid off the array starts -20, 20 and the draw
    // covers those two. With no lane allowed the node stays where it is.
    std::array<float, 3> candidates{};
    int n = 0;
    if (randomOffsets.left) candidates[static_cast<size_t>(n++)] = -20.0f;
    if (randomOffsets.mid) candidates[static_cast<size_t>(n++)] = 0.0f;
    if (randomOffsets.right) candidates[static_cast<size_t>(n++)] = 20.0f;
    if (n == 0) return;
    transform().localPosition.x = candidates[static_cast<size_t>(Random::Range(0, n))];
}
