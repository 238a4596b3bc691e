/*
 * Stands a row of posed figures in the world and fits them to cards drawn on the screen. Create
 * and CreateBoards make a hidden root with one slot per figure, SetShown swaps the row with the
 * runner on the track, and Place turns a card's pixels into a world position and scale.
 * CreateBoards builds no riders; ShowRider adds them. SetShown changes the global backdrop and the
 * runner's visibility, and OnDestroy puts both back if the row was still showing.
 */
#include "presentation/character_preview.h"

#include <cmath>
#include <string>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/ui/ui_draw_list.h"
#include "powerups/helmet.h"
#include "presentation/character_model.h"
#include "presentation/character_pose.h"

namespace {
// The screen point (pixels, top-left origin) on the plane kDepth in front of the camera, through the
// same matrices the world is drawn with.
bool Unproject(const Camera& camera, Vector2 pixel, float depth, Vector3& out) {
    const Matrix4 inverse = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
    // Pixels become clip coordinates from -1 to 1, with y flipped because pixels count down from
    // the top. On an 800 by 600 screen, pixel (600, 150) gives (0.5, 0.5).
    const float x = 2.0f * pixel.x / static_cast<float>(Screen::width()) - 1.0f;
    const float y = 1.0f - 2.0f * pixel.y / static_cast<float>(Screen::height());
    const Vector4 nearPoint = inverse * Vector4(x, y, -1.0f, 1.0f);
    const Vector4 farPoint = inverse * Vector4(x, y, 1.0f, 1.0f);
    if (nearPoint.w == 0.0f || farPoint.w == 0.0f) return false;
    const Vector3 a = Vector3(nearPoint) / nearPoint.w;
    const Vector3 b = Vector3(farPoint) / farPoint.w;
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    const float along = glm::dot(b - a, forward);
    if (std::fabs(along) < 1e-6f) return false;
    // Depth is measured along the camera's forward axis, not along the ray, so the points found
    // lie on one flat plane. With a at depth 1 and b at depth 101, a wanted depth of 10 gives t =
    // 0.09.
    const float t = (depth - glm::dot(a - eye, forward)) / along;
    out = a + (b - a) * t;
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}
}  // namespace

CharacterPreview& CharacterPreview::MakeRoot(Scene& scene) {
    GameObject& root = scene.CreateObject("CharacterPreview");
    // Matches shown_, which starts false; SetShown ignores a call that changes nothing.
    root.SetActive(false);
    return root.AddComponent<CharacterPreview>();
}

Transform& CharacterPreview::AddFigure(const std::string& name) {
    GameObject& figure = scene().CreateObject(name, &transform());
    figure.AddComponent<Animation>();
    figure.AddComponent<CharacterPose>().clips = "Characters/clips/runner";
    return figure.transform();
}

CharacterPreview& CharacterPreview::Create(Scene& scene,
                                           const std::vector<Characters::CharacterType>& characters) {
    scene.BeginBatch();
    CharacterPreview& preview = MakeRoot(scene);
    for (const Characters::CharacterType type : characters) {
        Slot slot;
        slot.type = type;
        slot.root = &preview.AddFigure("Preview_" + std::string(EnumName(type)));
        preview.slots_.push_back(slot);
    }
    for (size_t i = 0; i < preview.slots_.size(); ++i) preview.Build(i, 0);
    scene.EndBatch();
    return preview;
}

CharacterPreview& CharacterPreview::CreateBoards(Scene& scene, const std::vector<Helmets_HelmType>& helmets) {
    scene.BeginBatch();
    CharacterPreview& preview = MakeRoot(scene);
    preview.boards_ = true;
    const Helmet* helmet = Helmet::Instance();
    for (const Helmets_HelmType helm : helmets) {
        Slot slot;
        slot.helm = helm;
        slot.root = &preview.AddFigure("Preview_" + std::string(EnumName(helm)));
        if (helmet)
            if (auto it = helmet->helmetThatMatchHelmType.find(helm);
                it != helmet->helmetThatMatchHelmType.end() && !it->second.is_null())
                if (GameObject* board = SceneLoader::Instantiate(
                        scene, it->second, slot.root, "preview board " + std::string(EnumName(helm)))) {
                    // As the runner carries it: the board's own scale on the helmet bone.
                    board->transform().localScale = Vector3(1.2f);
                    slot.board = &board->transform();
                }
        // Added even when no board could be built, so slot i still stands for helmets[i]; its
        // board is then null.
        preview.slots_.push_back(slot);
    }
    scene.EndBatch();
    return preview;
}

void CharacterPreview::Build(size_t index, int theme) {
    Slot& slot = slots_[index];
    GameObject* body = CharacterModel::Build(scene(), slot.root, slot.type, theme);
    if (!body) return;  // logged; the old look stays
    if (slot.body) {
        // RebindBones below searches by name, so the old body must give up "Body" first.
        slot.body->gameObject.name = "Body (replaced)";
        slot.body->gameObject.SetActive(false);
        scene().Destroy(slot.body->gameObject);
    }
    slot.body = &body->transform();
    // Recorded after a successful build, so ShowOutfit tries again on its next call if this one
    // failed.
    slot.theme = theme;
    // On a board the rider stands on its deck.
    if (slot.board) slot.body->localPosition = Vector3(0.0f, kDeckHeight, 0.0f);
    // These figures have no CharacterModel for the pose to watch, so it has to be told of the new
    // body. This comes after the deck height is set because the current position becomes the bind
    // position; captured earlier, the rider would be posed at the board's centre.
    if (CharacterPose* pose = slot.root->gameObject.GetComponent<CharacterPose>()) pose->RebindBones();
}

void CharacterPreview::ShowOutfit(size_t index, int theme) {
    if (index >= slots_.size() || slots_[index].theme == theme) return;
    Build(index, theme);
}

void CharacterPreview::ShowRider(Characters::CharacterType type, int theme) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].type == type && slots_[i].theme == theme) continue;
        // Build reads the type from the slot, so it is set first.
        slots_[i].type = type;
        Build(i, theme);
    }
}

void CharacterPreview::ShowBoardSet(size_t index, int set) {
    if (index >= slots_.size() || slots_[index].set == set) return;
    Slot& slot = slots_[index];
    for (GameObject* part : slot.parts) {
        part->SetActive(false);
        scene().Destroy(*part);
    }
    slot.parts.clear();
    // Stored before the checks below, so a set without parts is not looked up again on repeated
    // calls.
    slot.set = set;
    const Helmet* helmet = Helmet::Instance();
    const auto* sets = helmet ? helmet->GetCustomSets(slot.helm) : nullptr;
    // The board's own set comes first in its list; outfit k is the set after it.
    const int list = set + 1;
    // With three sets in the list, set 0 takes entry 1 and set 1 takes entry 2, while -1 and 2
    // leave the plain board.
    if (!slot.board || !sets || set < 0 || list >= static_cast<int>(sets->size())) return;
    const Helmet::CustomSet& custom = (*sets)[static_cast<size_t>(list)];
    for (const SceneFields::Json* part : {&custom.modelTemplate, &custom.VanityFxTemplate})
        if (!part->is_null())
            if (GameObject* built =
                    SceneLoader::Instantiate(scene(), *part, slot.board, "preview board part"))
                slot.parts.push_back(built);
}

void CharacterPreview::HideSlot(size_t index) {
    // Lasts until the next Place call for this slot, which decides its visibility afresh.
    if (index < slots_.size()) slots_[index].root->gameObject.SetActive(false);
}

Transform* CharacterPreview::body(size_t index) const {
    return index < slots_.size() ? slots_[index].body : nullptr;
}

void CharacterPreview::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    gameObject().SetActive(shown);
    HideRunner(shown);
    RenderSettings::backdrop = shown ? 1.0f : 0.0f;
    if (!shown) return;
    for (const Slot& slot : slots_)
        if (Animation* animation = slot.root->gameObject.GetComponent<Animation>();
            animation && !animation->IsPlaying("menuIdle"))
            animation->Play("menuIdle");
}

void CharacterPreview::Place(size_t index, const UIRect& card, const UIRect& window) {
    if (index >= slots_.size()) return;
    Transform* root = slots_[index].root;
    const Camera* camera = Camera::main();
    const Vector2 centre = card.centre();
    // The card's horizontal centre decides, so a card cut by the window's edge keeps its figure
    // until more than half of its width is outside. The height test rules out cards too flat to
    // scale to.
    const bool inside = centre.x >= window.min.x && centre.x <= window.max.x && card.size().y > 1.0f;
    root->gameObject.SetActive(camera && inside);
    if (!camera || !inside) return;
    // Feet a fifth above the card's bottom edge, where its name line begins.
    const float height = card.size().y;
    const Vector2 feet(centre.x, card.min.y + 0.80f * height);
    Vector3 foot, head;
    // The second point lies 100 pixels above the feet on the same plane, so the distance between
    // the two gives the world size of a pixel at that depth.
    if (!Unproject(*camera, feet, kDepth, foot) ||
        !Unproject(*camera, feet - Vector2(0.0f, 100.0f), kDepth, head))
        return root->gameObject.SetActive(false);
    const float unitsPerPixel = glm::length(head - foot) / 100.0f;
    // The room runs from the feet at 0.80 of the card up to 0.02 below its top, and kFill takes
    // its share of that. A 200 pixel card at 0.02 units per pixel gives 0.78 * 0.78 * 200 * 0.02 =
    // 2.43 units, a scale of about 0.187 for a model 13 units tall.
    const float scale = kFill * (0.80f - 0.02f) * height * unitsPerPixel / kModelHeight;
    root->SetPosition(foot);
    // Turned to face the camera, a little to the side so the figure reads in three dimensions.
    const Vector3 f = camera->transform().forward();
    // Takes the camera's heading and drops its pitch, so the figures stay upright under a tilted
    // camera.
    const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    root->SetRotation(EulerDegrees(0.0f, yaw - 18.0f, 0.0f));
    // Scaling the root keeps rider, board and deck height in proportion.
    root->localScale = Vector3(scale);
}

void CharacterPreview::HideRunner(bool hide) {
    std::vector<CharacterModel*> models;
    scene().FindObjectsOfType(models, true);
    for (CharacterModel* model : models)
        if (model->followPlayer) model->SetHidden(hide);
}

void CharacterPreview::OnDestroy() {
    // A row destroyed while hidden leaves the runner and backdrop alone, since another row may be
    // the one showing.
    if (!shown_) return;
    HideRunner(false);
    RenderSettings::backdrop = 0.0f;
}
