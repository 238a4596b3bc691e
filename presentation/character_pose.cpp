/*
 * Blends the playing clips once a frame and writes the result onto the bones of the child "Body".
 * Awake loads the library, hands its clips to the Animation and caches their states; LateUpdate
 * reads time and weight from those states and sets the bones as offsets from the bind pose.
 * RebindBones captures that bind pose, so it has to run on a body that has not been posed yet.
 */
#include "presentation/character_pose.h"

#include "platform/animation.h"
#include "platform/log.h"
#include "presentation/character_model.h"

void CharacterPose::LoadFields(const SceneFields& fields) {
    fields.Read("clips", clips);
}

void CharacterPose::Awake() {
    animation_ = GetComponent<Animation>();
    if (!animation_) return LogFail("CharacterPose: '" + gameObject().name + "' has no Animation");
    if (clips.empty()) return;
    library_ = ClipLibrary::Load(clips);
    library_.AddTo(*animation_);
    states_.assign(library_.clips().size(), nullptr);
    // LateUpdate pairs states_[i] with library_.clips()[i] by index, so a clip without a state
    // keeps a null entry. AddTo comes first so that the lookup can find the clips.
    for (size_t i = 0; i < states_.size(); ++i) states_[i] = animation_->GetState(library_.clips()[i].name);
}

void CharacterPose::Start() {
    RebindBones();
    if (!bones_[0].transform) Log::Error("CharacterPose: '" + gameObject().name + "' has no Body");
}

void CharacterPose::RebindBones() {
    bones_ = {};
    Transform* body = transform().Find("Body");
    boundBody_ = body;
    if (!body) return;
    bones_[0] = {body, body->localPosition, body->localScale};
    for (size_t b = 1; b < kBones; ++b)
        if (Transform* t = body->Find(ClipLibrary::BoneName(static_cast<PoseBone>(b))))
            bones_[b] = {t, t->localPosition, t->localScale};
}

void CharacterPose::LateUpdate() {
    if (!animation_ || states_.empty()) return;
    // ShowCharacter may have replaced the body since the last frame, leaving the stored bones
    // pointing at the old one. A figure without a CharacterModel gets no such check, and its owner
    // calls RebindBones itself.
    if (const CharacterModel* model = GetComponent<CharacterModel>(); model && model->body() != boundBody_)
        RebindBones();
    if (!bones_[0].transform) return;  // logged at Start
    // Base layer: the weighted mean of the clips that key a channel; higher layers then lay their keyed
    // channels over it by their weight, lowest layer first.
    std::array<std::array<float, kChannels>, kBones> value{};
    std::array<std::array<float, kChannels>, kBones> weight{};
    int topLayer = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i]) continue;
        const AnimationState& s = *states_[i];
        if (!s.enabled || !(s.weight > 0.0f)) continue;
        if (s.layer > 0) {
            topLayer = std::max(topLayer, s.layer);
            continue;
        }
        const PoseClip& clip = library_.clips()[i];
        for (size_t b = 0; b < kBones; ++b)
            for (size_t c = 0; c < kChannels; ++c) {
                const AnimationCurve& curve = clip.curves[b][c];
                if (curve.length() == 0) continue;
                value[b][c] += s.weight * curve.Evaluate(s.time);
                weight[b][c] += s.weight;
            }
    }
    for (size_t b = 0; b < kBones; ++b)
        for (size_t c = 0; c < kChannels; ++c) {
            const float rest = c == static_cast<size_t>(PoseChannel::sy) ? 1.0f : 0.0f;
            // Dividing by the summed weight means clips that do not key a channel have no pull on
            // it. Values 40 and 10 at weights 0.5 and 0.25 give 22.5 / 0.75 = 30. An unkeyed
            // channel rests at no offset, or at 1 for sy, which is a factor.
            value[b][c] = weight[b][c] > 0.0f ? value[b][c] / weight[b][c] : rest;
        }
    for (int layer = 1; layer <= topLayer; ++layer)
        for (size_t i = 0; i < states_.size(); ++i) {
            if (!states_[i]) continue;
            const AnimationState& s = *states_[i];
            if (s.layer != layer || !s.enabled || !(s.weight > 0.0f)) continue;
            const PoseClip& clip = library_.clips()[i];
            const float w = std::min(1.0f, s.weight);
            for (size_t b = 0; b < kBones; ++b)
                for (size_t c = 0; c < kChannels; ++c) {
                    const AnimationCurve& curve = clip.curves[b][c];
                    if (curve.length() == 0) continue;
                    // Moves from the value below towards the key: 10 towards 30 at weight 0.25
                    // gives 15, and weight 1 replaces it.
                    value[b][c] += (curve.Evaluate(s.time) - value[b][c]) * w;
                }
        }
    using C = PoseChannel;
    auto at = [](const std::array<float, kChannels>& v, C c) { return v[static_cast<size_t>(c)]; };
    for (size_t b = 0; b < kBones; ++b) {
        Transform* t = bones_[b].transform;
        if (!t) continue;
        const auto& v = value[b];
        t->localPosition = bones_[b].bindPosition + Vector3(at(v, C::px), at(v, C::py), at(v, C::pz));
        t->localRotation = EulerDegrees(at(v, C::rx), at(v, C::ry), at(v, C::rz));
        // The stretch applies to the body alone; the other bones keep their own scale.
        if (b == 0) t->localScale = bones_[b].bindScale * Vector3(1.0f, at(v, C::sy), 1.0f);
    }
}
