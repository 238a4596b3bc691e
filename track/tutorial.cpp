/*
 * Reacts to the player's capsule leaving a trigger zone by raising the events its scene fields
 * select, and switches the component off once the track's tutorial is over.
 */
#include "track/tutorial.h"

#include "character/character.h"
#include "platform/collider.h"
#include "track/track.h"

void Tutorial::LoadFields(const SceneFields& f) {
    f.Read("displayText", displayText);
    f.Read("text", text);
    f.Read("displayMesh", displayMesh);
    f.Read("meshDir", meshDir);
    f.Read("time", time);
    f.Read("allowHelmet", allowHelmet);
    f.Read("endTutorial", endTutorial);
}

void Tutorial::Update() {
    const Track* track = Track::Instance();
    if (track && !track->tutorial) SetEnabled(false);
}

void Tutorial::OnTriggerExit(Collider& other) {
    // The character's contacts come from its trigger capsule, tagged "Player".
    if (!other.CompareTag("Player")) return;
    const Character* character = Character::Instance();
    if (character && character->stopColliding) return;
    if (displayText) OnQueueMessage(text);
    if (displayMesh) OnShowArrow(meshDir, time);
    // Sent whatever the zone's other settings are, with false as well as true.
    OnAllowHelmet(allowHelmet);
    if (endTutorial)
        if (Track* track = Track::Instance()) {
            // Both flags are cleared before the hook runs, so the hook already finds the tutorial
            // ended.
            track->SetIsRunningOnTutorialTrack(false);
            track->tutorial = false;
            if (Track::completeTutorialHook) Track::completeTutorialHook();
        }
}
