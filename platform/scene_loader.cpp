/*
 * Turns JSON scene descriptions into live objects. Text is parsed and checked for an "objects"
 * array, then each entry is built depth first: the object, its fields, its components, the file it
 * includes and its children. Component types are looked up by name in a process-wide registry, so
 * they must be registered before a load. The building runs inside a scene batch, and batches nest,
 * so components wake once the outermost one ends. Two session-wide counters limit nesting across
 * files. A separate check reads the same descriptions without building anything.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/json_reader.h"
#include "platform/layer_table.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/session_state.h"

namespace {
// The map is a local static, created on the first call, so registrations made while other static
// objects are being initialised find it ready. The transparent comparison lets a string_view be
// looked up without making a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Process-wide, not session state: the code's component types, the same for every session.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
// Stops a file that includes itself, directly or through others: eight includes may be open at
// once, and a ninth is logged and skipped.
constexpr int kMaxIncludeDepth = 8;
// Long names are cut in the logged path, so that a path costs the same however the names run.
constexpr std::size_t kPathNameLength = 48;
// Kept outside Build because each included file gets a Build of its own, while the limit covers
// the whole chain.
SessionStatic<int> includeDepth = 0;
// Object levels above the one being built, across includes.
SessionStatic<int> objectDepth = 0;

// One file being built: the logged path of the object at hand, grown and cut back as the build goes
// down and up the tree (rebuilding it at every level costs the square of the depth).
struct Build {
    std::string file;
    std::string path;
    // One message per file, however many branches go too deep.
    bool reportedTooDeep = false;
};

GameObject* Build1(Scene& scene, const SceneFields::Json& d, Transform* parent, Build& build);

// Fields are read before the component is attached, so its Awake finds them set. An unknown type
// is logged and skipped, and the rest of the list is still built.
void AddComponents(GameObject& object, const SceneFields::Json& list, const std::string& here) {
    for (const auto& c : list) {
        std::string type;
        if (c.is_object() && c.contains("type") && c.at("type").is_string())
            type = c.at("type").get<std::string>();
        auto component = ComponentRegistry::Create(type);
        if (!component) {
            Log::Error(here + ": unknown component type '" + type.substr(0, kPathNameLength) + "'");
            continue;
        }
        if (auto* loadable = dynamic_cast<SceneLoadable*>(component.get())) {
            // A field of a shape its reader never expected (an index into an object, say) stops that
            // component's reading, not the load: what it read so far stands.
            try {
                // SceneFields refers to the JSON without copying it, and an included file's
                // document is gone before the outer batch wakes its components. A component must
                // therefore copy what it needs here.
                loadable->LoadFields(SceneFields(c, here + ":" + type));
            } catch (const nlohmann::json::exception& e) {
                Log::Error(here + ":" + type + ": the fields cannot be read (" + e.what() + ")");
            }
        }
        bool enabled = true;
        if (c.is_object() && c.contains("enabled") && c.at("enabled").is_boolean())
            enabled = c.at("enabled").get<bool>();
        Component& added = object.AddComponentPtr(std::move(component));
        // Inside a batch the component has not awoken yet, so this only sets the flag: Awake still
        // runs when the batch ends, but OnEnable does not.
        if (!enabled) added.SetEnabled(false);
    }
}

// Accepts a layer number or a layer name. Anything else is logged and leaves the object's layer as
// it was.
void ReadLayer(GameObject& object, const SceneFields::Json& layer, const std::string& here) {
    if (layer.is_number_integer()) {
        // The clamp keeps a huge unsigned number from wrapping to a negative one:
        // 18446744073709551615 becomes 9223372036854775807 before the range test.
        const long long value =
            layer.is_number_unsigned()
                ? static_cast<long long>(std::min<unsigned long long>(layer.get<unsigned long long>(),
                                                                      std::numeric_limits<long long>::max()))
                : layer.get<long long>();
        if (value >= 0 && value < LayerTable::kCount) {
            object.layer = static_cast<int>(value);
            return;
        }
    } else if (layer.is_string() && LayerTable::NameToLayer(layer.get<std::string>()) >= 0) {
        object.layer = LayerTable::NameToLayer(layer.get<std::string>());
        return;
    }
    // An array or object is logged by its kind alone, a plain value by its text.
    const std::string text = layer.is_primitive() ? layer.dump() : std::string(layer.type_name());
    Log::Error(here + ": unknown layer " + text.substr(0, kPathNameLength));
}

// Builds one object with everything below it and returns null only when the description is not a
// JSON object. Callers keep a batch open, otherwise components would wake before their children
// exist.
GameObject* Build1(Scene& scene, const SceneFields::Json& d, Transform* parent, Build& build) {
    if (!d.is_object()) {
        Log::Error(build.path + ": an object description must be a JSON object");
        return nullptr;
    }
    std::string name = "Object";
    if (d.contains("name")) {
        if (d.at("name").is_string())
            name = d.at("name").get<std::string>();
        else
            Log::Error(build.path + ": an object's \"name\" must be a text, got " +
                       std::string(d.at("name").type_name()));
    }
    // Every call cuts the path back to this length before it returns, so `here`, a reference to
    // the shared path, names this object again after its children are built.
    const std::size_t mark = build.path.size();
    build.path += "/";
    build.path.append(name, 0, kPathNameLength);
    const std::string& here = build.path;
    GameObject& object = scene.CreateObject(name, parent);
    SceneFields f(d, here);
    f.Read("tag", object.tag);
    if (d.contains("layer")) ReadLayer(object, d.at("layer"), here);
    Transform& t = object.transform();
    f.Read("position", t.localPosition);
    Vector3 euler(0.0f);
    if (f.Read("rotation", euler)) t.localRotation = EulerDegrees(euler.x, euler.y, euler.z);
    f.Read("scale", t.localScale);
    bool active = true;
    f.Read("active", active);

    if (d.contains("components")) AddComponents(object, d.at("components"), here);
    ++objectDepth;
    // With a limit of 3, an object on the third level sees a depth of 3 and gets no children.
    // Roots of an included file count as one level below the including object.
    const bool deeper = objectDepth < SceneLoader::kMaxObjectDepth;
    if (d.contains("include") && d.at("include").is_string()) {
        if (includeDepth >= kMaxIncludeDepth || !deeper) {
            Log::Error(here + ": includes nested too deeply");
        } else {
            ++includeDepth;
            // The included roots become children of this object, ahead of its own "children". A
            // failed include does not stop the load.
            SceneLoader::LoadInto(scene, d.at("include").get<std::string>(), &t);
            --includeDepth;
        }
    }
    if (d.contains("children")) {
        const auto& children = d.at("children");
        if (!deeper) {
            if (!children.empty() && !build.reportedTooDeep) {
                build.reportedTooDeep = true;
                Log::Error(build.file + ": objects are nested deeper than " +
                           std::to_string(SceneLoader::kMaxObjectDepth) + " levels at '" + here +
                           "'; the deeper ones are left out");
            }
        } else {
            for (const auto& child : children) Build1(scene, child, &t, build);
        }
    }
    --objectDepth;
    // Reaches the whole subtree just built. Within the batch nothing has awoken, so no OnEnable or
    // OnDisable results from it.
    if (!active) object.SetActive(false);
    build.path.resize(mark);
    return &object;
}

// Whether a description with "objects" holds a component of `type`, following includes.
bool HoldsComponent(const SceneFields::Json& objects, std::string_view type, int includes) {
    // An explicit stack walks the children, so deep trees do not use up the call stack; only
    // includes recurse, up to the same limit as in building.
    std::vector<const SceneFields::Json*> open{&objects};
    while (!open.empty()) {
        const SceneFields::Json& list = *open.back();
        open.pop_back();
        if (!list.is_array()) continue;
        for (const auto& o : list) {
            if (!o.is_object()) continue;
            if (o.contains("components") && o.at("components").is_array())
                for (const auto& c : o.at("components"))
                    if (c.is_object() && c.contains("type") && c.at("type") == type) return true;
            if (o.contains("children")) open.push_back(&o.at("children"));
            if (includes < kMaxIncludeDepth && o.contains("include") && o.at("include").is_string()) {
                // An include that cannot be read or parsed counts as holding nothing, and the
                // search goes on.
                const auto text = Resources::LoadText(o.at("include").get<std::string>());
                const auto included = text ? JsonReader::Parse(*text) : JsonReader::Result{};
                if (included.ok() && included.value.is_object() && included.value.contains("objects") &&
                    HoldsComponent(included.value.at("objects"), type, includes + 1))
                    return true;
            }
        }
    }
    return false;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Factories().find(typeName);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return Factories().find(typeName) != Factories().end();
}

GameObject* SceneLoader::Instantiate(Scene& scene, const SceneFields::Json& d, Transform* parent,
                                     const std::string& context) {
    // One batch, as a scene load is: a component's Awake may look at the children built with it (a coin
    // finds its spinning pivot), so nothing wakes before the whole description exists.
    Build build{context, context};
    scene.BeginBatch();
    GameObject* built = Build1(scene, d, parent, build);
    scene.EndBatch();
    // The scene owns the object; the result is null when the description was not an object.
    return built;
}

bool SceneLoader::LoadInto(Scene& scene, std::string_view path, Transform* parent) {
    auto text = Resources::LoadText(path);
    if (!text) return false;
    return LoadFromText(scene, *text, path, parent);
}

// Both checks come before the batch opens, so a refused text leaves the scene untouched. True
// means the description was accepted, though single objects or components may have been logged and
// skipped.
bool SceneLoader::LoadFromText(Scene& scene, std::string_view text, std::string_view name,
                               Transform* parent) {
    const JsonReader::Result read = JsonReader::Parse(text);
    if (!read.ok()) {
        Log::Error("Scene '" + std::string(name) + "' cannot be read: " + read.error);
        return false;
    }
    const auto& json = read.value;
    if (!json.is_object() || !json.contains("objects") || !json.at("objects").is_array()) {
        Log::Error("Scene '" + std::string(name) + "' is not a scene description (JSON with \"objects\")");
        return false;
    }
    Build build{std::string(name), std::string(name)};
    scene.BeginBatch();
    for (const auto& d : json.at("objects")) Build1(scene, d, parent, build);
    scene.EndBatch();
    return true;
}

// Returns nothing on success, otherwise a message for the first problem found.
std::optional<std::string> SceneLoader::Check(std::string_view path,
                                              const std::vector<std::string_view>& types) {
    const std::string file = std::string(path) + ".json";
    const auto text = Resources::LoadText(path);
    if (!text) return file + " is missing or cannot be read";
    const JsonReader::Result read = JsonReader::Parse(*text);
    if (!read.ok()) return file + " cannot be read: " + read.error;
    const auto& json = read.value;
    if (!json.is_object() || !json.contains("objects") || !json.at("objects").is_array())
        return file + " is not a scene description (JSON with \"objects\")";
    for (const std::string_view type : types) {
        // Tested first because a type named in the file but not registered would be skipped when
        // building.
        if (!ComponentRegistry::Has(type))
            return file + " needs the component '" + std::string(type) + "', which the game lacks";
        if (!HoldsComponent(json.at("objects"), type, 0))
            return file + " holds no '" + std::string(type) + "' component";
    }
    return std::nullopt;
}
