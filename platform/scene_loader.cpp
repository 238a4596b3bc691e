#include "platform/scene_loader.h"

#include <map>

#include "platform/layer_table.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
constexpr int kMaxIncludeDepth = 8;
int includeDepth = 0;
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Factories().find(typeName);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

GameObject* SceneLoader::Instantiate(Scene& scene, const SceneFields::Json& d, Transform* parent,
                                     const std::string& context) {
    if (!d.is_object()) {
        Log::Error(context + ": an object description must be a JSON object");
        return nullptr;
    }
    std::string name = "Object";
    if (d.contains("name")) {
        if (d.at("name").is_string())
            name = d.at("name").get<std::string>();
        else
            Log::Error(context + ": an object's \"name\" must be a text, got " + d.at("name").dump());
    }
    const std::string here = context + "/" + name;
    GameObject& object = scene.CreateObject(name, parent);
    SceneFields f(d, here);
    f.Read("tag", object.tag);
    if (d.contains("layer")) {
        const auto& layer = d.at("layer");
        if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < LayerTable::kCount)
            object.layer = layer.get<int>();
        else if (layer.is_string() && LayerTable::NameToLayer(layer.get<std::string>()) >= 0)
            object.layer = LayerTable::NameToLayer(layer.get<std::string>());
        else
            Log::Error(here + ": unknown layer " + layer.dump());
    }
    Transform& t = object.transform();
    f.Read("position", t.localPosition);
    Vector3 euler(0.0f);
    if (f.Read("rotation", euler)) t.localRotation = EulerDegrees(euler.x, euler.y, euler.z);
    f.Read("scale", t.localScale);
    bool active = true;
    f.Read("active", active);

    if (d.contains("components")) {
        for (const auto& c : d.at("components")) {
            std::string type;
            if (c.is_object() && c.contains("type") && c.at("type").is_string()) type = c.at("type").get<std::string>();
            auto component = ComponentRegistry::Create(type);
            if (!component) {
                Log::Error(here + ": unknown component type '" + type + "'");
                continue;
            }
            if (auto* loadable = dynamic_cast<SceneLoadable*>(component.get()))
                loadable->LoadFields(SceneFields(c, here + ":" + type));
            bool enabled = true;
            if (c.contains("enabled") && c.at("enabled").is_boolean()) enabled = c.at("enabled").get<bool>();
            Component& added = object.AddComponentPtr(std::move(component));
            if (!enabled) added.SetEnabled(false);
        }
    }
    if (d.contains("include") && d.at("include").is_string()) {
        if (includeDepth >= kMaxIncludeDepth) {
            Log::Error(here + ": includes nested too deeply");
        } else {
            ++includeDepth;
            LoadInto(scene, d.at("include").get<std::string>(), &t);
            --includeDepth;
        }
    }
    if (d.contains("children"))
        for (const auto& child : d.at("children")) Instantiate(scene, child, &t, here);
    if (!active) object.SetActive(false);
    return &object;
}

bool SceneLoader::LoadInto(Scene& scene, std::string_view path, Transform* parent) {
    auto text = Resources::LoadText(path);
    if (!text) return false;
    const auto json = SceneFields::Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("objects") || !json.at("objects").is_array()) {
        Log::Error("Scene '" + std::string(path) + "' is not a scene description (JSON with \"objects\")");
        return false;
    }
    scene.BeginBatch();
    for (const auto& d : json.at("objects")) Instantiate(scene, d, parent, std::string(path));
    scene.EndBatch();
    return true;
}
