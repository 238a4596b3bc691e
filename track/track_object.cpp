#include "track/track_object.h"

#include "track/track_piece.h"

TrackObject::~TrackObject() {
    if (piece_) piece_->ForgetObject(*this);
}

void TrackObject::Awake() {
    // Registering here rather than having the piece search its tree catches hooks that other components
    // add while they are created, after the piece itself has woken up.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* piece = t->gameObject.GetComponent<TrackPiece>()) {
            piece_ = piece;
            piece->AddObject(*this);
            return;
        }
}

TrackObject& TrackObject::On(GameObject& object) {
    if (auto* existing = object.GetComponent<TrackObject>()) return *existing;
    return object.AddComponent<TrackObject>();
}
