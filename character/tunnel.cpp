/*
 * Turns the player's passage through a trigger volume into calls on Running, and blends the sky
 * strength along staircases. Awake must run first, since it derives the length and slope that the
 * height queries and the start calls use. The trigger handlers and Fade share inTunnel: leaving
 * the volume clears it, which sends a fade in progress straight to its end value.
 */
#include "character/tunnel.h"

#include "character/character.h"
#include "character/running.h"
#include "platform/physics.h"
#include "platform/rendering.h"

void Tunnel::LoadFields(const SceneFields& f) {
    // "type" names the component in a scene file; the tunnel's kind is "tunnelType".
    std::string t;
    // An unknown name becomes None, for which entering and leaving make no call on Running.
    if (f.Read("tunnelType", t)) {
        if (t == "Tunnel")
            type = TunnelType::Tunnel;
        else if (t == "Upstair")
            type = TunnelType::Upstair;
        else if (t == "Downstair")
            type = TunnelType::Downstair;
        else
            type = TunnelType::None;
    }
}

void Tunnel::Awake() {
    start = transform().Find("start");
    end = transform().Find("end");
    fadeInOut = transform().Find("fadeInOut");
    if (!start || !end) {
        // Without both markers the length is the collider's extent along z and slope stays 0.
        if (auto* c = GetComponent<Collider>()) tunnelLength = c->bounds().size().z;
    } else {
        const Vector3 s = start->position();
        const Vector3 e = end->position();
        tunnelLength = e.z - s.z;
        // Rise per unit of z: markers 60 apart in z and 15 in height give 0.25. Markers at the
        // same z give 0 instead of a division by zero.
        slope = tunnelLength != 0.0f ? (e.y - s.y) / tunnelLength : 0.0f;
    }
}

// z counts from the start marker, not from the world origin. With length 60, slope 0.25 and a
// start height of 0, z 20 gives 5; from z 60 on, the end marker's height holds.
float Tunnel::GetYFromZ(float z) const {
    if (z < tunnelLength) return slope * z + (start ? start->position().y : 0.0f);
    return end ? end->position().y : 0.0f;
}

float Tunnel::GetEndY() const {
    return end ? end->position().y : 0.0f;
}

void Tunnel::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Running* running = Running::Instance();
    if (!running) return;
    inTunnel = true;
    switch (type) {
        case TunnelType::Tunnel:
            running->StartTunnel(tunnelLength);
            break;
        case TunnelType::Upstair:
            running->StartUpstair(tunnelLength, this);
            // Going up, the sky brightens over the last stretch, from fadeInOut to end; going
            // down, it dims over the first, from start to fadeInOut.
            if (fadeInOut && end) {
                startZ = fadeInOut->position().z;
                fadeDistance = end->position().z - startZ;
                StartCoroutine(Fade(0.5f, 1.0f, fadeDistance));
            }
            break;
        case TunnelType::Downstair:
            running->StartDownstair(tunnelLength, this);
            if (fadeInOut && start) {
                startZ = start->position().z;
                fadeDistance = fadeInOut->position().z - startZ;
                StartCoroutine(Fade(1.0f, 0.5f, fadeDistance));
            }
            break;
        case TunnelType::None:
            break;
    }
}

void Tunnel::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (Running* running = Running::Instance()) {
        if (type == TunnelType::Downstair)
            running->EndDownstair();
        else if (type == TunnelType::Upstair)
            running->EndUpstair();
        else if (type == TunnelType::Tunnel)
            running->EndTunnel();
    }
    inTunnel = false;
}

Routine Tunnel::Fade(float from, float to, float distance) {
    Character* character = Character::Instance();
    // distance is a divisor below, so markers in the wrong order or at the same z mean no fade.
    if (!character || distance <= 0.0f) co_return;
    while (character->z < startZ) co_yield nullptr;
    for (;;) {
        const float f = inTunnel ? (character->z - startZ) / distance : 1.0f;
        RenderSettings::skyStrength = Mathf::SmoothStep(from, to, f);
        if (f >= 1.0f) co_return;
        // The strength is refreshed every fifth frame, so an exit may be noticed a few frames
        // late.
        for (int i = 0; i < 5; ++i) co_yield nullptr;
    }
}
