#include "presentation/character_model.h"

#include "catalogues/enum_names.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "powerups/helmet.h"

void CharacterModel::Awake() {
    if (Transform* shadow = transform().Find("BlobShadow"))
        blobShadow = shadow->gameObject.GetComponent<MeshRenderer>();
    helmetBone = transform().Find("HelmetBone");
    if (helmetBone) helmetBone->gameObject.SetActive(false);
    modules_.reserve(8);
}

void CharacterModel::Start() {
    BuildHelmetModels();
}

void CharacterModel::BuildHelmetModels() {
    if (built_) return;
    built_ = true;
    const Helmet* helmet = Helmet::Instance();
    if (!helmet || !helmetBone) return;  // a model without boards (menus, tests of the runner alone)
    for (const auto& [type, description] : helmet->helmetThatMatchHelmType) {
        if (description.is_null()) continue;
        Board board;
        board.model = SceneLoader::Instantiate(scene(), description, helmetBone,
                                               "helmet board " + std::string(EnumName(type)));
        if (!board.model) continue;
        board.model->transform().localScale = Vector3(1.2f);
        board.model->SetActive(false);
        if (const auto* sets = helmet->GetCustomSets(type))
            for (const Helmet::CustomSet& set : *sets) {
                std::vector<GameObject*>& parts = board.parts.emplace_back();
                for (const SceneFields::Json* part : {&set.modelTemplate, &set.VanityFxTemplate}) {
                    if (part->is_null()) continue;
                    if (GameObject* built = SceneLoader::Instantiate(
                            scene(), *part, &board.model->transform(), "helmet board part")) {
                        built->SetActive(false);
                        parts.push_back(built);
                    }
                }
            }
        boards_[type] = std::move(board);
    }
}

GameObject* CharacterModel::BoardModel(Helmets_HelmType helmType) const {
    auto it = boards_.find(helmType);
    return it == boards_.end() ? nullptr : it->second.model;
}

GameObject* CharacterModel::AddHelmetModel() {
    BuildHelmetModels();
    const Helmets_HelmType equipped = Helmet::GetCurrentEquippedHelmet();
    GameObject* board = BoardModel(equipped);
    if (!board) {
        Log::Error("CharacterModel: the scene has no board model for the helmet " +
                   std::string(EnumName(equipped)));
        return nullptr;
    }
    // One board at a time under the bone.
    for (auto& [type, b] : boards_)
        if (b.model) b.model->SetActive(b.model == board);
    return board;
}

void CharacterModel::AddModuleHelmetModel(Helmets_HelmType helmType, int set) {
    auto it = boards_.find(helmType);
    if (it == boards_.end() || set < 0 || set >= static_cast<int>(it->second.parts.size())) return;
    for (GameObject* part : it->second.parts[static_cast<size_t>(set)]) {
        part->SetActive(true);
        modules_.push_back(part);
    }
}

void CharacterModel::DestroyModules() {
    for (GameObject* part : modules_) part->SetActive(false);
    modules_.clear();
}
