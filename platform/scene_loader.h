#pragma once
// Builds scene objects from JSON scene descriptions under data/scenes/. An object is
//   { "name", "tag", "layer" (name or number), "active", "position", "rotation" (Euler degrees), "scale",
//     "components": [ { "type": "...", scene-supplied fields... } ], "children": [ ... ],
//     "include": "scenes/other" (instantiates that file's objects as children) }
// and a file is { "name": ..., "objects": [ ... ] }. Component types come from a registry filled at start.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_fields.h"

// A component that takes scene-supplied fields.
class SceneLoadable {
  public:
    virtual ~SceneLoadable() = default;
    virtual void LoadFields(const SceneFields& fields) = 0;
};

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& typeName, Factory factory);
    template <typename T>
    static void Register(const std::string& typeName) {
        Register(typeName, [] { return std::make_unique<T>(); });
    }
    [[nodiscard]] static std::unique_ptr<Component> Create(std::string_view typeName);
    [[nodiscard]] static bool Has(std::string_view typeName);
};

class SceneLoader {
  public:
    // Objects nested deeper than this (includes count too) are left out with a logged error; the
    // shipped scenes nest fewer than a dozen levels.
    static constexpr int kMaxObjectDepth = 64;

    // Loads data/<path>.json into scene as a batch (every Awake after every object exists). Returns false
    // with a logged error when the file is missing or malformed (a member listed twice included); objects
    // read before the fault stay.
    static bool LoadInto(Scene& scene, std::string_view path, Transform* parent = nullptr);
    // The same for a description's text; `name` stands for the file in the log.
    static bool LoadFromText(Scene& scene, std::string_view text, std::string_view name,
                             Transform* parent = nullptr);
    // Builds one object description (and its children) under parent.
    static GameObject* Instantiate(Scene& scene, const SceneFields::Json& description, Transform* parent,
                                   const std::string& context);
    // Why data/<path>.json cannot serve as a scene that holds a component of each of `types` (searched
    // through its includes), or nothing when it can. Builds nothing: start-up asks it before it needs
    // the file.
    [[nodiscard]] static std::optional<std::string> Check(std::string_view path,
                                                          const std::vector<std::string_view>& types);
};
