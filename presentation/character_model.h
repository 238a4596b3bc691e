#pragma once
// presentation/ belongs to the run layer (with core/, character/, track/, powerups/): the character's
// model, pose and animation, pickup effects and scene decor follow the run, and the run's timing reads
// them (a roll ends with its clip). No drawing happens here (that is the backend). It may include the run
// layer and the layers below it (progression, profile, catalogues, text, audio, store, platform); never
// ui/ or app/.
//
// The character's visible model: its parts, blob shadow and the helmet bone under the runner's feet that
// carries the board model while a board is on, with the extra parts the board's custom sets add. Every
// board and part is built once when the scene starts and only switched on and off in play, so putting a
// board on in the middle of a run allocates nothing.
//
// The runner's own look comes from data/Characters/models/<character>.json, one box-built "Body" per
// outfit (outfit 0 the everyday look). Every outfit shares the rig the clips move (Body > LegL, LegR, ArmL,
// ArmR, Head). The model follows the player's current character and outfit whenever no run is on, so a
// change made in the menu shows in the menu at once and in the next run; a run never swaps it.
//
// For a character screen or any other preview:
//     GameObject* body = CharacterModel::Build(scene, &previewRoot, Characters::CharacterType::vela, 2);
// builds that outfit's body under previewRoot (null, logged, when the model file is missing or broken);
// give previewRoot an Animation and a CharacterPose with "clips": "Characters/clips/runner" to see it move.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/characters.h"
#include "catalogues/helmet_enums.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/scene_fields.h"
#include "platform/scene_loader.h"

class CharacterModel : public Component, public SceneLoadable {
  public:
    MeshRenderer* blobShadow = nullptr;
    Transform* helmetBone = nullptr;  // "HelmetBone": hidden while no board is on
    // Off for a preview that shows a fixed character; on, the model follows the player's current one.
    bool followPlayer = true;
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // The outfit's body description (theme 0 the everyday look; an outfit the file does not have gives
    // outfit 0, logged), or nothing (logged) when the character's model file is missing or broken.
    [[nodiscard]] static std::optional<SceneFields::Json> Describe(Characters::CharacterType type, int theme);
    // Builds the outfit's body under parent; null when there is no description.
    static GameObject* Build(Scene& scene, Transform* parent, Characters::CharacterType type, int theme);
    // The shape and colours of a description, part by part: two looks with the same signature are the same.
    [[nodiscard]] static std::string Signature(const SceneFields::Json& description);

    // Shows that character and outfit on this model (nothing when it shows them already); the scene's own
    // body stays when the description is missing.
    void ShowCharacter(Characters::CharacterType type, int theme);
    [[nodiscard]] Transform* body() const { return body_; }
    // Keeps the body and its shadow out of sight (a screen shows the characters its own way), also across
    // a change of character.
    void SetHidden(bool hidden);
    [[nodiscard]] bool hidden() const { return hidden_; }
    [[nodiscard]] Characters::CharacterType shownCharacter() const { return shownType_; }
    [[nodiscard]] int shownTheme() const { return shownTheme_; }

    // Shows the equipped helmet's board model under the helmet bone (built at scale 1.2); null (logged)
    // when the scene has no model for it or no helmet bone.
    GameObject* AddHelmetModel();
    // Shows the part (its model, then its effect) that custom set `set` of the helmet adds to its board.
    void AddModuleHelmetModel(Helmets_HelmType helmType, int set);
    // Hides every part shown by AddModuleHelmetModel.
    void DestroyModules();
    [[nodiscard]] const std::vector<GameObject*>& modules() const { return modules_; }
    // The board model built for the helmet type, or null.
    [[nodiscard]] GameObject* BoardModel(Helmets_HelmType helmType) const;

  private:
    struct Board {
        GameObject* model = nullptr;
        std::vector<std::vector<GameObject*>> parts;  // per custom set: its model and effect parts
    };
    void BuildHelmetModels();
    void FollowPlayer();
    std::map<Helmets_HelmType, Board> boards_;
    std::vector<GameObject*> modules_;
    bool built_ = false;
    bool hidden_ = false;
    Transform* body_ = nullptr;
    Characters::CharacterType shownType_ = Characters::CharacterType::none;
    int shownTheme_ = -1;
};
