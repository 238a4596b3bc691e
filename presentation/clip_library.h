#pragma once
// The keyframed clips of a box-built figure, read from data/Characters/clips/<name>.json: per clip its
// length, wrap and layer, and per bone (Body, LegL, LegR, ArmL, ArmR, Head) curves of its offsets (px, py,
// pz), rotations in degrees (rx, ry, rz) and height scale (sy). The lengths are what the figure's
// Animation plays, so a clip lasts the same with or without a window; the curves are only looked at when
// the figure is posed. The file also carries the clip sets the character's animation swaps between by mode.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "platform/animation_curve.h"

enum class PoseBone { Body, LegL, LegR, ArmL, ArmR, Head, Count };
enum class PoseChannel { px, py, pz, rx, ry, rz, sy, Count };

struct PoseClip {
    std::string name;
    float length = 0.0f;
    int layer = 0;
    WrapMode wrap = WrapMode::Once;
    // Per bone and channel; a curve without keys leaves that channel to the other clips.
    std::array<std::array<AnimationCurve, static_cast<size_t>(PoseChannel::Count)>,
               static_cast<size_t>(PoseBone::Count)>
        curves;
};

class ClipLibrary {
  public:
    // Clip names per kind ("run", "jump"...) of one set ("defaultAnimations", "jetpackAnimations"...).
    using ClipSet = std::map<std::string, std::vector<std::string>, std::less<>>;

    // Reads data/<resource>.json. A missing or malformed file is logged and gives an empty library; a
    // malformed clip is logged and skipped, the others load.
    static ClipLibrary Load(std::string_view resource);
    static ClipLibrary FromText(std::string_view text, std::string_view name);

    [[nodiscard]] const std::vector<PoseClip>& clips() const { return clips_; }
    [[nodiscard]] const PoseClip* Find(std::string_view name) const;
    // The named set, or null when the file has none.
    [[nodiscard]] const ClipSet* Set(std::string_view name) const;
    // Adds every clip to the animation under its own name with its length, layer and wrap (a clip the
    // animation already has is redefined, keeping its playback state).
    void AddTo(Animation& animation) const;

    [[nodiscard]] static const char* BoneName(PoseBone bone);

  private:
    std::vector<PoseClip> clips_;
    std::map<std::string, ClipSet, std::less<>> sets_;
};
