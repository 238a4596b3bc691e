#pragma once
// Poses a box-built figure (the runner's model, the guard) from its animation state: every clip that plays
// is sampled at its time from the figure's clip library (data/Characters/clips/<clips>.json) and blended
// by its weight; clips of a higher layer (a stumble over the running legs, the magnet held up) lay their
// keyed bones over the base. Presentation only: nothing in the run reads the pose, and the run's timing
// reads only the clip lengths, which the library gives the Animation at Awake.
#include <array>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "presentation/clip_library.h"

class Animation;
struct AnimationState;

class CharacterPose : public Component, public SceneLoadable {
  public:
    // The clip library's resource; empty leaves the figure with its scene clips and unposed.
    std::string clips;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    [[nodiscard]] const ClipLibrary& library() const { return library_; }
    // Finds the bones again (after the model under this figure was rebuilt).
    void RebindBones();

  private:
    static constexpr size_t kBones = static_cast<size_t>(PoseBone::Count);
    static constexpr size_t kChannels = static_cast<size_t>(PoseChannel::Count);
    struct Bone {
        Transform* transform = nullptr;
        Vector3 bindPosition{0.0f};
        Vector3 bindScale{1.0f};
    };
    Animation* animation_ = nullptr;
    ClipLibrary library_;
    std::vector<AnimationState*> states_;  // by library clip; resolved again when missing
    std::array<Bone, kBones> bones_{};
    const void* boundBody_ = nullptr;
};
