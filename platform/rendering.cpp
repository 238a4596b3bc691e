#include "platform/rendering.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/session_state.h"
#include "platform/ui/ui_root.h"

namespace {
std::vector<MeshRenderer*>& Renderers() {
    static SessionStatic<std::vector<MeshRenderer*>> all;
    return all;
}
std::vector<Label*>& Labels() {
    static SessionStatic<std::vector<Label*>> all;
    return all;
}
}  // namespace

void MeshRenderer::LoadFields(const SceneFields& f) {
    std::string s;
    if (f.Read("shape", s)) {
        // Must follow the order of MeshShape, because the index found is cast to the enum; the
        // assert catches a differing count but not a swapped order.
        static const char* const kNames[] = {"Box", "Cylinder", "Sphere", "Wedge", "Plane"};
        static_assert(std::size(kNames) == static_cast<size_t>(MeshShape::Count));
        bool known = false;
        for (int i = 0; i < static_cast<int>(MeshShape::Count); ++i)
            if (s == kNames[i]) {
                shape = static_cast<MeshShape>(i);
                known = true;
            }
        if (!known) Log::Error(f.context() + ": unknown shape '" + s + "'");
    }
    f.Read("color", color);
    f.Read("offset", offset);
    f.Read("size", size);
    f.Read("unlit", unlit);
}

// A renderer stays registered while disabled; CollectRenderList() tests its state each frame, so
// switching it on or off needs no bookkeeping here.
void MeshRenderer::Awake() {
    Renderers().push_back(this);
}
MeshRenderer::~MeshRenderer() {
    std::erase(Renderers(), this);
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Renderers();
}

void Label::LoadFields(const SceneFields& f) {
    f.Read("text", text);
    f.Read("anchor", anchor);
    f.Read("pixelOffset", pixelOffset);
    f.Read("size", size);
    f.Read("color", color);
    std::string a;
    // Any text other than "Left" or "Right" gives Center, without a log entry.
    if (f.Read("align", a))
        align = a == "Left" ? TextAlign::Left : a == "Right" ? TextAlign::Right : TextAlign::Center;
}

void Label::Awake() {
    Labels().push_back(this);
}
Label::~Label() {
    std::erase(Labels(), this);
}
const std::vector<Label*>& Label::All() {
    return Labels();
}

void CollectRenderList(const Camera& camera, RenderList& list) {
    list.Clear();
    list.width = Screen::width();
    list.height = Screen::height();
    list.view = camera.ViewMatrix();
    list.projection = camera.ProjectionMatrix();
    list.cameraPosition = camera.transform().position();
    list.lightDirection = RenderSettings::lightDirection;
    list.lightColor = RenderSettings::lightColor;
    list.ambientColor = RenderSettings::ambientColor;
    const float k = RenderSettings::skyStrength;
    list.fogColor = RenderSettings::fogColor * k;
    list.fogStart = RenderSettings::fogStart;
    list.fogEnd = RenderSettings::fogEnd;
    list.skyTop = RenderSettings::skyTop * k;
    list.skyHorizon = RenderSettings::skyHorizon * k;
    if (const float b = std::clamp(static_cast<float>(RenderSettings::backdrop), 0.0f, 1.0f); b > 0.0f) {
        const Vector3 dark = RenderSettings::backdropColor;
        list.fogColor = glm::mix(list.fogColor, dark, b);
        list.skyTop = glm::mix(list.skyTop, dark, b);
        list.skyHorizon = glm::mix(list.skyHorizon, dark, b);
        list.fogStart = glm::mix(list.fogStart, RenderSettings::kBackdropFogStart, b);
        list.fogEnd = glm::mix(list.fogEnd, RenderSettings::kBackdropFogEnd, b);
    }

    const Vector3 eye = list.cameraPosition;
    const Vector3 look = camera.transform().forward();
    const float cullDistance = list.fogEnd + 100.0f;
    // The four sides of the view, as planes facing inwards (taken from the clip-space rows: a point is
    // inside when -w <= x, y <= w); near and far are left to the distance test and the fog.
    const Matrix4 viewProjection = list.projection * list.view;
    std::array<Vector4, 4> sides;
    for (int i = 0; i < 2; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            Vector4 plane;
            for (int c = 0; c < 4; ++c)
                plane[c] = viewProjection[c][3] + (sign ? -1.0f : 1.0f) * viewProjection[c][i];
            const float length = glm::length(Vector3(plane));
            sides[static_cast<size_t>(i * 2 + sign)] =
                length > 0.0f ? plane / length : Vector4(0.0f, 0.0f, 0.0f, 1.0f);
        }
    for (MeshRenderer* r : Renderers()) {
        if (!r->isActiveAndEnabled()) continue;
        const Transform& t = r->transform();
        const Matrix4 world = t.LocalToWorld();
        const Vector3 centre = Vector3(world * Vector4(r->offset, 1.0f));
        const Vector3 toCentre = centre - eye;
        const float along = glm::dot(toCentre, look);
        const Matrix4 model = glm::scale(glm::translate(world, r->offset), r->size);
        // A sphere holding the whole unit shape, however its axes are scaled or sheared: a long ground slab
        // or rail whose centre is behind the camera may still stretch far ahead of it.
        const float radius = 0.5f * (glm::length(Vector3(model[0])) + glm::length(Vector3(model[1])) +
                                     glm::length(Vector3(model[2])));
        // Fog hides what lies beyond its end; what is well behind the camera is not drawn.
        if (along - radius > cullDistance || along + radius < -80.0f) continue;
        bool outside = false;
        for (const Vector4& side : sides)
            outside = outside || glm::dot(Vector3(side), centre) + side.w < -radius;
        if (outside) continue;
        DrawItem item;
        item.model = model;
        item.color = r->color;
        item.shape = r->shape;
        item.unlit = r->unlit;
        list.items.push_back(item);
    }

    // Room for every pool at once, taken on the first frame, so that a burst never grows the list later.
    size_t particleRoom = 0;
    for (const ParticleSystem* s : ParticleSystem::All()) particleRoom += s->pool().capacity();
    if (list.particles.capacity() < particleRoom) list.particles.reserve(particleRoom);
    ParticleSystem::CollectAll(list.particles);

    const float scale = static_cast<float>(list.height) / 960.0f;
    for (Label* l : Labels()) {
        if (!l->isActiveAndEnabled() || l->text.empty()) continue;
        const Vector2 pos(l->anchor.x * static_cast<float>(list.width) + l->pixelOffset.x * scale,
                          l->anchor.y * static_cast<float>(list.height) + l->pixelOffset.y * scale);
        list.AddText(l->text, pos, l->size * scale, l->color, l->align);
    }
    // The UI draws over the scene's labels.
    UIRoot::CollectAll(list);
}
