/*
 * Turns an outfit's JSON description into a body under this transform and keeps ready-made boards
 * under the helmet bone. Describe picks the outfit, Build instantiates it, and ShowCharacter swaps
 * it in when FollowPlayer, polled from Update, sees another character or outfit in the profile.
 * Boards take a separate path: BuildHelmetModels fills boards_ once, and later calls just switch
 * those objects on and off. Awake has to find the helmet bone before that one build happens.
 */
#include "presentation/character_model.h"

#include "catalogues/enum_names.h"
#include "core/game.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "powerups/helmet.h"
#include "profile/player_info.h"

namespace {
// Walks the tree depth first, a node's own renderers before its children, so the order of parts
// counts as well as their shape. The position comes from the node, not the renderer. A box with
// size [1,2,1] at position [0,3,0] and no other fields adds [1,2,1][0,3,0]; to the text.
void AppendSignature(const SceneFields::Json& node, std::string& out) {
    if (!node.is_object()) return;
    if (node.contains("components") && node.at("components").is_array())
        for (const auto& c : node.at("components"))
            if (c.is_object() && c.value("type", "") == "MeshRenderer") {
                for (const char* field : {"size", "offset", "color"})
                    if (c.contains(field)) out += c.at(field).dump();
                out += node.contains("position") ? node.at("position").dump() : "";
                out += ';';
            }
    if (node.contains("children") && node.at("children").is_array())
        for (const auto& child : node.at("children")) AppendSignature(child, out);
}
}  // namespace

std::optional<SceneFields::Json> CharacterModel::Describe(Characters::CharacterType type, int theme) {
    const std::string resource = "Characters/models/" + std::string(EnumName(type));
    const std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) return std::nullopt;  // Resources logs the missing file
    JsonReader::Result parsed = JsonReader::Parse(*text);
    // The order of these tests matters: at() needs the key that contains() has just confirmed, and
    // the last test guarantees an outfit 0 for the fallback below.
    if (!parsed.ok() || !parsed.value.is_object() || !parsed.value.contains("outfits") ||
        !parsed.value.at("outfits").is_array() || parsed.value.at("outfits").empty()) {
        Log::Error("CharacterModel: " + resource + " is not a model file with a list of outfits" +
                   (parsed.ok() ? "" : " (" + parsed.error + ")"));
        return std::nullopt;
    }
    auto& outfits = parsed.value.at("outfits");
    // With three outfits, themes 0 to 2 pass, while -1 and 3 are logged and become 0.
    if (theme < 0 || theme >= static_cast<int>(outfits.size())) {
        Log::Error("CharacterModel: " + resource + " has no outfit " + std::to_string(theme) +
                   "; showing the everyday one");
        theme = 0;
    }
    SceneFields::Json& outfit = outfits.at(static_cast<size_t>(theme));
    if (!outfit.is_object()) {
        Log::Error("CharacterModel: " + resource + " outfit " + std::to_string(theme) + " is not an object");
        return std::nullopt;
    }
    return std::move(outfit);
}

GameObject* CharacterModel::Build(Scene& scene, Transform* parent, Characters::CharacterType type,
                                  int theme) {
    const std::optional<SceneFields::Json> description = Describe(type, theme);
    if (!description) return nullptr;
    GameObject* body =
        SceneLoader::Instantiate(scene, *description, parent, "model of " + std::string(EnumName(type)));
    // Awake, ShowCharacter and CharacterPose::RebindBones look the body up by this name, whatever
    // the description calls it.
    if (body) body->name = "Body";
    return body;
}

std::string CharacterModel::Signature(const SceneFields::Json& description) {
    std::string out;
    AppendSignature(description, out);
    return out;
}

void CharacterModel::LoadFields(const SceneFields& fields) {
    fields.Read("followPlayer", followPlayer);
}

void CharacterModel::ShowCharacter(Characters::CharacterType type, int theme) {
    if (type == shownType_ && theme == shownTheme_) return;
    // Recorded before the build, so a character whose file is broken is not loaded and logged
    // again on every Update. The recorded values then name the look asked for, not the body in
    // view.
    shownType_ = type;
    shownTheme_ = theme;
    GameObject* built = Build(scene(), &transform(), type, theme);
    if (!built) return;  // logged; the body shown stays
    Transform* old = body_ ? body_ : transform().Find("Body");
    // When there was no earlier body, Find can return the one just built; the comparison keeps
    // that one from being destroyed.
    if (old && old != &built->transform()) {
        // The coin magnet is the run's, not the look's: it moves to the new right hand.
        if (Transform* magnet = old->Find("ArmR/Magnet"))
            if (Transform* hand = built->transform().Find("ArmR")) magnet->SetParent(hand, false);
        // The new name keeps a lookup of "Body" from landing on the old object while it still
        // exists.
        old->gameObject.name = "Body (replaced)";
        old->gameObject.SetActive(false);
        scene().Destroy(old->gameObject);
    }
    body_ = &built->transform();
    if (hidden_) body_->gameObject.SetActive(false);
}

void CharacterModel::SetHidden(bool hidden) {
    hidden_ = hidden;
    if (body_) body_->gameObject.SetActive(!hidden);
    if (blobShadow) blobShadow->gameObject().SetActive(!hidden);
}

void CharacterModel::Update() {
    FollowPlayer();
}

void CharacterModel::FollowPlayer() {
    if (!followPlayer) return;
    if (const Game* game = Game::Instance(); game && game->IsInGame.Value()) return;
    const PlayerInfo* player = PlayerInfo::Existing();
    if (!player) return;
    const int current = player->GetCurrentCharacter();
    if (current < 0 || current >= static_cast<int>(Characters::CharacterType::none)) return;
    ShowCharacter(static_cast<Characters::CharacterType>(current), player->GetCurrentThemeIndex());
}

void CharacterModel::Awake() {
    body_ = transform().Find("Body");
    if (Transform* shadow = transform().Find("BlobShadow"))
        blobShadow = shadow->gameObject.GetComponent<MeshRenderer>();
    helmetBone = transform().Find("HelmetBone");
    if (helmetBone) helmetBone->gameObject.SetActive(false);
    // A custom set has at most two parts, so four sets can be shown before the list has to grow.
    modules_.reserve(8);
}

void CharacterModel::Start() {
    FollowPlayer();
    BuildHelmetModels();
}

void CharacterModel::BuildHelmetModels() {
    if (built_) return;
    // Set before the check below, so a model that finds no Helmet or no bone on the first call
    // stays without boards.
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
                // The entry is added before its parts are built, so an empty set still takes its
                // place and parts[i] stays matched to custom set i.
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

// The build call covers use before Start. The bone's own active state is not touched here, and
// Awake switched it off, so the board comes into view once the bone is switched on.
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

// Sets add up: a second call leaves the first set's parts on until DestroyModules. An unknown
// helmet or a set out of range changes nothing.
void CharacterModel::AddModuleHelmetModel(Helmets_HelmType helmType, int set) {
    auto it = boards_.find(helmType);
    if (it == boards_.end() || set < 0 || set >= static_cast<int>(it->second.parts.size())) return;
    for (GameObject* part : it->second.parts[static_cast<size_t>(set)]) {
        part->SetActive(true);
        modules_.push_back(part);
    }
}

// The parts are switched off, not destroyed, because boards_ still holds them for the next use.
void CharacterModel::DestroyModules() {
    for (GameObject* part : modules_) part->SetActive(false);
    modules_.clear();
}
