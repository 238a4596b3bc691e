/*
 * Reads a figure's clip file into keyframed clips and named sets of clip names. Load fetches the
 * text and FromText parses it, passing each clip to ReadClip, which turns bone and channel names
 * into array indexes. Damage stays local: a bad entry is left out and the rest is still read.
 * AddTo then gives the clips to an animation, while Set and Find serve lookups by name. Set names
 * are not compared with the clips here, so a user of a set has to check that its clips exist.
 */
#include "presentation/clip_library.h"

#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {
// A name's position is its PoseBone value, so this order must follow the enum; ReadClip casts the
// index found here straight into the curve array.
constexpr std::array<const char*, static_cast<size_t>(PoseBone::Count)> kBoneNames = {"Body", "LegL", "LegR",
                                                                                      "ArmL", "ArmR", "Head"};
// Ordered like PoseChannel for the same reason as the bones above.
constexpr std::array<const char*, static_cast<size_t>(PoseChannel::Count)> kChannelNames = {
    "px", "py", "pz", "rx", "ry", "rz", "sy"};

// Matches the exact spelling, capitals included. The comma assigns the mode and then returns true;
// an unknown text leaves the output as it was.
bool ParseWrap(const std::string& text, WrapMode& out) {
    if (text == "Once") return out = WrapMode::Once, true;
    if (text == "Loop") return out = WrapMode::Loop, true;
    if (text == "ClampForever") return out = WrapMode::ClampForever, true;
    return false;
}

template <size_t N>
int IndexOf(const std::array<const char*, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// Returns false only for faults that make the whole clip unusable: no object, name or length, an
// unknown wrap, or bones of the wrong type. An unknown bone or channel is logged and skipped, and
// the clip is kept.
bool ReadClip(const SceneFields::Json& json, const std::string& context, PoseClip& clip) {
    if (!json.is_object()) return LogFail(context + ": a clip should be an object", false);
    const SceneFields fields(json, context);
    if (!fields.Read("name", clip.name) || clip.name.empty())
        return LogFail(context + ": a clip needs a name", false);
    // The negated comparison also turns away a length that is not a number, which a test for zero
    // or below would let through.
    if (!fields.Read("length", clip.length) || !(clip.length > 0.0f))
        return LogFail(context + ": clip '" + clip.name + "' needs a length above 0 seconds", false);
    fields.Read("layer", clip.layer);
    std::string wrap;
    // A clip that gives no wrap keeps the default, Once; only a wrap that is given and unknown
    // rejects the clip.
    if (fields.Read("wrap", wrap) && !ParseWrap(wrap, clip.wrap))
        return LogFail(context + ": clip '" + clip.name + "' has an unknown wrap '" + wrap + "'", false);
    // A clip without bones is valid: it has a length to play and no curves to pose.
    if (!json.contains("bones")) return true;
    const auto& bones = json.at("bones");
    if (!bones.is_object())
        return LogFail(context + ": clip '" + clip.name + "' bones should be an object", false);
    for (const auto& [boneName, channels] : bones.items()) {
        const int bone = IndexOf(kBoneNames, boneName);
        if (bone < 0 || !channels.is_object()) {
            Log::Error(context + ": clip '" + clip.name + "' keys an unknown bone '" + boneName + "'");
            continue;
        }
        for (const auto& [channelName, keys] : channels.items()) {
            const int channel = IndexOf(kChannelNames, channelName);
            if (channel < 0) {
                Log::Error(context + ": clip '" + clip.name + "' keys an unknown channel '" + channelName +
                           "'");
                continue;
            }
            // The path passed along names the exact curve in messages, such as
            // "Characters/clips/runner.clips[2].run.LegL.rx".
            clip.curves[static_cast<size_t>(bone)][static_cast<size_t>(channel)] = AnimationCurve::FromJson(
                keys, context + "." + clip.name + "." + boneName + "." + channelName);
        }
    }
    return true;
}
}  // namespace

const char* ClipLibrary::BoneName(PoseBone bone) {
    return kBoneNames.at(static_cast<size_t>(bone));
}

ClipLibrary ClipLibrary::Load(std::string_view resource) {
    const std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) return {};  // Resources logs the missing file
    return FromText(*text, resource);
}

// Clips and sets are read independently, so a file without a list of clips can still give its
// sets, and the other way round.
ClipLibrary ClipLibrary::FromText(std::string_view text, std::string_view name) {
    ClipLibrary library;
    const std::string context(name);
    const JsonReader::Result parsed = JsonReader::Parse(text);
    if (!parsed.ok() || !parsed.value.is_object()) {
        Log::Error(context + ": the clip file is not a JSON object; the figure keeps its scene clips");
        return library;
    }
    const auto& root = parsed.value;
    if (root.contains("clips") && root.at("clips").is_array()) {
        const auto& clips = root.at("clips");
        for (size_t i = 0; i < clips.size(); ++i) {
            PoseClip clip;
            // Clips are added only once fully read, so a rejected one leaves nothing behind. The
            // index in the context is the place in the file, whatever was skipped before.
            if (ReadClip(clips[i], context + ".clips[" + std::to_string(i) + "]", clip))
                library.clips_.push_back(std::move(clip));
        }
    } else {
        Log::Error(context + ": the clip file has no list of clips");
    }
    if (root.contains("sets") && root.at("sets").is_object()) {
        for (const auto& [setName, kinds] : root.at("sets").items()) {
            if (!kinds.is_object()) {
                Log::Error(context + ": clip set '" + setName + "' should be an object of clip lists");
                continue;
            }
            ClipSet& set = library.sets_[setName];
            for (const auto& [kind, names] : kinds.items()) {
                // The entry is made before the type check, so a kind with a wrong value is present
                // with an empty list.
                std::vector<std::string>& list = set[kind];
                if (!names.is_array()) {
                    Log::Error(context + ": clip set '" + setName + "." + kind +
                               "' should be a list of names");
                    continue;
                }
                for (const auto& n : names)
                    if (n.is_string()) list.push_back(n.get<std::string>());
            }
        }
    }
    return library;
}

const PoseClip* ClipLibrary::Find(std::string_view name) const {
    // Of two clips with the same name, the first in the file is returned. The pointer refers into
    // this library and is good only while the library lives unchanged.
    for (const PoseClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const ClipLibrary::ClipSet* ClipLibrary::Set(std::string_view name) const {
    auto it = sets_.find(name);
    return it == sets_.end() ? nullptr : &it->second;
}

void ClipLibrary::AddTo(Animation& animation) const {
    for (const PoseClip& c : clips_) {
        const AnimationState* before = animation.GetState(c.name);
        // Read before AddClip redefines the state, then written back: a clip playing at 1.5 stays
        // at 1.5, and a new one starts at 1.
        const float speed = before ? before->speed : 1.0f;
        animation.AddClip(c.name, c.length, c.layer, c.wrap).speed = speed;
    }
}
