#include "platform/ui/ui_root.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/render_list.h"
#include "platform/session_state.h"
#include "platform/ui/ui_panel.h"

namespace {
std::vector<UIRoot*>& Roots() {
    static SessionStatic<std::vector<UIRoot*>> all;
    return all;
}
}  // namespace

void UIRoot::LoadFields(const SceneFields& f) {
    UIWidget::LoadFields(f);
    f.Read("referenceResolution", referenceResolution);
}

void UIRoot::Awake() {
    Roots().push_back(this);
    entries_.reserve(256);
    // Takes the first free slot; with all slots taken the camera stays unregistered.
    for (UICamera*& slot : UICamera::cameras_)
        if (!slot) {
            slot = &camera;
            break;
        }
}

UIRoot::~UIRoot() {
    std::erase(Roots(), this);
    // The camera is a member and dies with the root, so its slot must not keep pointing at it.
    for (UICamera*& slot : UICamera::cameras_)
        if (slot == &camera) slot = nullptr;
}

const std::vector<UIRoot*>& UIRoot::All() {
    return Roots();
}

float UIRoot::pixelScale() const {
    // The reference frame fits inside the safe area, so that nothing laid out in it sits under a notch.
    const Screen::Insets in = Screen::safeAreaInsets();
    const float w = static_cast<float>(std::max(1, Screen::width() - in.left - in.right));
    const float h = static_cast<float>(std::max(1, Screen::height() - in.top - in.bottom));
    const float sx = w / std::max(referenceResolution.x, 1.0f);
    const float sy = h / std::max(referenceResolution.y, 1.0f);
    return std::min(sx, sy);
}

Vector2 UIRoot::layoutSize() const {
    const float k = pixelScale();
    return Vector2(static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k);
}

UIRect UIRoot::safeRect() const {
    const float k = pixelScale();
    const Screen::Insets in = Screen::safeAreaInsets();
    const Vector2 size = layoutSize();
    return UIRect{Vector2(static_cast<float>(in.left), static_cast<float>(in.top)) / k,
                  size - Vector2(static_cast<float>(in.right), static_cast<float>(in.bottom)) / k};
}

void UIRoot::Update() {
    Layout();
    camera.Process(*this);
}

void UIRoot::Layout() {
    ++UIWidget::layoutFrame_;
    entries_.clear();
    sequence_ = 0;
    if (!gameObject().activeInHierarchy()) return;
    const float k = pixelScale();
    const UIRect full{Vector2(0.0f), layoutSize()};
    // Every anchor of the tree is against the safe area: a widget at a corner keeps clear of the notch
    // and the rounded corners however it is placed.
    const UIRect safe = safeRect();
    layoutRect_ = full;
    screenRect_ = UIRect{Vector2(0.0f),
                         Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
    backdropRect_ = screenRect_;
    safeScreenRect_ = UIRect{safe.min * k, safe.max * k};
    drawAlpha_ = alpha;
    drawScale_ = Vector2(k);
    laidOutFrame_ = layoutFrame_;
    OnLayout();
    for (Transform* child : transform().children())
        Visit(*child, safe, Vector2(k), Vector2(0.0f), alpha, 0, screenRect_);
    // Panels of higher depth draw later; within a depth the tree order holds. (A plain sort on both keys:
    // a stable sort would take a buffer from the heap every frame.)
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.sequence < b.sequence;
    });
}

void UIRoot::Visit(Transform& t, const UIRect& parentLayout, Vector2 s, Vector2 offset, float parentAlpha,
                   int depth, const UIRect& clip) {
    GameObject& o = t.gameObject;
    if (!o.activeInHierarchy()) return;
    UIWidget* w = o.GetComponent<UIWidget>();
    UIRect layout = parentLayout;
    float a = parentAlpha;
    UIRect childClip = clip;
    if (w) {
        const Vector2 psize = parentLayout.size();
        const Vector2 regionMin = parentLayout.min + w->anchorMin * psize;
        const Vector2 regionMax = parentLayout.min + w->anchorMax * psize;
        const Vector2 widgetSize = (regionMax - regionMin) + w->size;
        const Vector2 pivotPoint = regionMin + w->pivot * (regionMax - regionMin) + w->position;
        layout.min = pivotPoint - w->pivot * widgetSize;
        layout.max = layout.min + widgetSize;
        // Scaling about the pivot: screen = offset + s * (q + k * (p - q)).
        const Vector2 ns = s * w->scale;
        offset = offset + s * pivotPoint - ns * pivotPoint;
        s = ns;
        a *= w->alpha;
        w->layoutRect_ = layout;
        UIRect screen{offset + s * layout.min, offset + s * layout.max};
        if (screen.min.x > screen.max.x) std::swap(screen.min.x, screen.max.x);
        if (screen.min.y > screen.max.y) std::swap(screen.min.y, screen.max.y);
        w->screenRect_ = screen;
        // A background band across the whole safe width or height (a screen, a popup's dimmed backdrop,
        // a gradient stripe) paints, and blocks, out to the screen's edges on each side where it meets the
        // safe area, under the notch and the rounded corners too. Controls keep to their own rect.
        w->backdropRect_ = w->IsInteractive() ? screen : Bleed(screen);
        w->drawAlpha_ = a;
        w->drawScale_ = s;
        if (!screen.Overlaps(clip)) return;
        w->laidOutFrame_ = UIWidget::layoutFrame_;
        if (auto* panel = dynamic_cast<UIPanel*>(w)) depth = panel->depth;
        const bool clipped = clip.min != screenRect_.min || clip.max != screenRect_.max;
        if (w->enabled()) entries_.push_back({w, depth, sequence_++, clip, clipped});
        w->OnLayout();
        if (w->ClipsChildren())  // a window inside a window sees only what both let through
            childClip = UIRect{glm::max(screen.min, clip.min), glm::min(screen.max, clip.max)};
    }
    for (Transform* child : t.children()) Visit(*child, layout, s, offset, a, depth, childClip);
}

UIRect UIRoot::Bleed(const UIRect& screen) const {
    constexpr float kSlack = 0.5f;
    const UIRect& safe = safeScreenRect_;
    auto on = [](float a, float b) { return std::abs(a - b) < kSlack; };
    const bool band = (on(screen.min.x, safe.min.x) && on(screen.max.x, safe.max.x)) ||
                      (on(screen.min.y, safe.min.y) && on(screen.max.y, safe.max.y));
    if (!band) return screen;
    UIRect r = screen;
    if (on(r.min.x, safe.min.x)) r.min.x = screenRect_.min.x;
    if (on(r.min.y, safe.min.y)) r.min.y = screenRect_.min.y;
    if (on(r.max.x, safe.max.x)) r.max.x = screenRect_.max.x;
    if (on(r.max.y, safe.max.y)) r.max.y = screenRect_.max.y;
    return r;
}

UIWidget* UIRoot::HitTest(Vector2 pixel) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        UIWidget* w = it->widget;
        if (!(w->IsInteractive() || w->BlocksPointer()) || w->drawAlpha() <= 0.0f) continue;
        if (it->clipped && !it->clip.Contains(pixel)) continue;
        const UIRect& area = w->IsInteractive() ? w->screenRect() : w->backdropRect();
        if (area.Contains(pixel)) return w;
    }
    return nullptr;
}

void UIRoot::Collect(RenderList& list) {
    Layout();
    // After everything already in the list (the scene's labels draw below the UI).
    uint32_t first = 0;
    for (const RectItem& r : list.rects) first = std::max(first, r.order + 1);
    for (const TextItem& t : list.texts) first = std::max(first, t.order + 1);
    UIDrawList out(list, first);
    for (const Entry& e : entries_) {
        if (e.widget->drawAlpha() <= 0.0f) continue;
        out.SetClip(e.clipped ? &e.clip : nullptr);
        e.widget->Draw(out);
    }
}

void UIRoot::CollectAll(RenderList& list) {
    for (UIRoot* root : Roots())
        if (root->isActiveAndEnabled()) root->Collect(list);
}
