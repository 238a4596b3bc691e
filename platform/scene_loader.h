#pragma once
// Builds scene objects from JSON scene descriptions under data/scenes/. An object is
//   { "name", "tag", "layer" (name or number), "active", "position", "rotation" (Euler degrees), "scale",
//     "components": [ { "type": "...", scene-supplied fields... } ], "children": [ ... ],
//     "include": "scenes/other" (instantiates that file's objects as children) }
// and a file is { "name": ..., "objects": [ ... ] }. Component types come from a registry filled at start.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
};

class SceneLoader {
public:
    // Loads data/<path>.json into scene as a batch (every Awake after every object exists). Returns false
    // with a logged error when the file is missing or malformed; objects read before the fault stay.
    static bool LoadInto(Scene& scene, std::string_view path, Transform* parent = nullptr);
    // Builds one object description (and its children) under parent.
    static GameObject* Instantiate(Scene& scene, const SceneFields::Json& description, Transform* parent,
                                   const std::string& context);
};
