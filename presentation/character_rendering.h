#pragma once
// Plays the runner's clips in answer to the run: for every kind of movement a list of clip names, one
// drawn at random each time, filled from the clip sets of the runner's clip file (data/Characters/clips/
// runner.json) and swapped when the runner changes mode (on foot, super shoes, jetpack, spring jump,
// board). It also ends rolls: a roll lasts exactly the roll clip drawn for it, and that clip's end is what
// ends the character's roll.
//
// A kind whose set has no clip is logged once and plays the run clip instead.
#include <array>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "presentation/clip_library.h"

class Character;

class CharacterRendering : public Component, public SceneLoadable {
  public:
    enum class Kind {
        TOP_MENU,
        RUN,
        LAND,
        JUMP,
        HANGTIME,
        DOUBLEJUMP,
        DOUBLEHANGTIME,
        ROLL,
        DODGE_LEFT,
        DODGE_RIGHT,
        TURBO_HEADSTART1,
        TURBO_HEADSTART2,
        HIT_MID,
        HIT_UPPER,
        HIT_LOWER,
        HIT_MOVING,
        FALLWATER,
        STUMBLE_MIX,
        STUMBLE_LEFT_SIDE,
        STUMBLE_RIGHT_SIDE,
        STUMBLE_LEFT_CORNER,
        STUMBLE_RIGHT_CORNER,
        GRIND,
        GET_ON_BOARD,
        STUMBLE,
        Count
    };
    enum class Mode { OnFoot, SuperShoes, Jetpack, Spring, Board };

    static CharacterRendering* Instance() { return SceneSingleton<CharacterRendering>::Get(); }

    // The clip file with the clips and their sets.
    std::string clips = "Characters/clips/runner";
    void LoadFields(const SceneFields& fields) override;

    void Initialize();
    void LateUpdate() override;
    [[nodiscard]] Animation* characterAnimation() const { return animation_; }

    // The names in use for a kind.
    [[nodiscard]] const std::vector<std::string>& Names(Kind kind) const {
        return lists_[static_cast<size_t>(kind)];
    }
    // A uniformly drawn name of the kind; the run clip (logged once per kind) when the kind has none.
    const std::string& Draw(Kind kind);
    // On a board a jump and its hang time are drawn as a pair, at one index of both lists (the shorter
    // list's length bounds it; lists of unequal length are warned about). Sets the current jump and hang
    // time and returns the jump.
    const std::string& DrawHoverJump();
    [[nodiscard]] const std::string& hangtimeAnimation() const { return hangtimeAnimation_; }
    // Fills the lists of a mode from its clip set.
    void SwitchTo(Mode mode);
    [[nodiscard]] Mode mode() const { return mode_; }
    [[nodiscard]] const std::string& rollClip() const { return rollClip_; }
    [[nodiscard]] bool isRolling() const { return isRolling_; }
    // The end of a roll: the character stops squeezing under obstacles.
    void EndRollAnim();

    [[nodiscard]] static const char* KindName(Kind kind);

  private:
    void Fill(Kind kind, std::string_view set, std::string_view field);
    void OnRollPlayAnimation();
    void OnJump();
    void OnHangtime();
    void OnLanding();
    void OnLaneChange(bool left);
    void PlayRun(float fade, bool queued);
    void ReturnToGround();
    // Stops the catch pose, which lies on a layer of its own and would hold over everything else.
    void StopCaught();
    [[nodiscard]] float RunSpeed() const;

    Animation* animation_ = nullptr;
    Character* character_ = nullptr;
    ClipLibrary library_;
    std::array<std::vector<std::string>, static_cast<size_t>(Kind::Count)> lists_;
    std::array<bool, static_cast<size_t>(Kind::Count)> missingLogged_{};
    std::string fallback_ = "run";
    std::string jumpAnimation_;
    std::string hangtimeAnimation_;
    std::string rollClip_;
    Mode mode_ = Mode::OnFoot;
    bool isRolling_ = false;
    bool isDoublejump_ = false;
    bool initialized_ = false;
};
