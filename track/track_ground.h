#pragma once
// The ground, ballast, rails and sleepers under every piece: a ring of long segments that the runner
// never sees end, the rearmost moved to the front once the character is past it. Pieces carry only what
// stands on the rails, which keeps the number of objects per piece small.
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class TrackGround : public Component, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;

    float segmentLength = 400.0f;
    // How far behind the character a segment must end before it moves to the front.
    float keepBehind = 200.0f;

    // Lays the segments back to back from one segment behind z.
    void PlaceFrom(float z);
    void Follow(float characterZ);

  private:
    std::vector<Transform*> segments_;
};
