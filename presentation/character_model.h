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
#include <map>
#include <vector>

#include "catalogues/helmet_enums.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/scene_fields.h"

class CharacterModel : public Component {
  public:
    MeshRenderer* blobShadow = nullptr;
    Transform* helmetBone = nullptr;  // "HelmetBone": hidden while no board is on
    void Awake() override;
    void Start() override;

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
    std::map<Helmets_HelmType, Board> boards_;
    std::vector<GameObject*> modules_;
    bool built_ = false;
};
