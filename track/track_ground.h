#pragma once
// The ground, ballast, rails and sleepers under every piece: a ring of long segments that the runner
// never sees end, the rearmost moved to the front once the character is past it. Pieces carry only what
// stands on the rails, which keeps the number of objects per piece small. Each segment holds the dressing
// of every environment set and shows the one of the stretch it has been laid in.
#include <array>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "track/environment_set.h"

class MeshRenderer;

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
    // The set a segment shows: the one of the stretch its middle lies in (Count for no such segment).
    [[nodiscard]] EnvironmentSet SetShownBy(size_t segment) const;
    [[nodiscard]] size_t SegmentCount() const { return segments_.size(); }
    // Below this height the camera is under the tunnel's roof; above it (a flight) the roof is not drawn.
    static constexpr float kVaultClearance = 58.0f;
    [[nodiscard]] bool VaultsOpen() const { return vaultsOpen_; }

  private:
    struct Segment {
        Transform* transform = nullptr;
        MeshRenderer* slab = nullptr;
        // The dressing group of each set; a segment without them is bare ground.
        std::array<GameObject*, kEnvironmentSetCount> sets{};
        // The tunnel's roof, taken away while the camera is above it.
        GameObject* vault = nullptr;
        EnvironmentSet shown = EnvironmentSet::Count;
    };
    void Dress(Segment& segment);
    void OpenVaults(bool open);

    std::vector<Segment> segments_;
    bool vaultsOpen_ = false;
};
