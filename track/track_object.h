#pragma once
// The activation hooks of one object inside a track piece: whoever must react to the piece being laid
// or removed (coin layouts, moving trains, rotators) attaches handlers here when it is created.
#include "platform/event.h"
#include "platform/scene.h"

class TrackPiece;

class TrackObject : public Component {
  public:
    ~TrackObject() override;
    void Awake() override;

    Event<> OnActivate;
    Event<> OnDeactivate;

    void Activate() {
        if (!OnActivate.Empty()) OnActivate();
    }
    void Deactivate() {
        if (!OnDeactivate.Empty()) OnDeactivate();
    }
    // The object's TrackObject, added when it has none (components that need one call this when created).
    static TrackObject& On(GameObject& object);
    // The piece it registered with is being destroyed first: nothing to let go of any more.
    void PieceGone() { piece_ = nullptr; }

  private:
    // The piece this object registered with (its nearest ancestor piece), if any.
    TrackPiece* piece_ = nullptr;
};
