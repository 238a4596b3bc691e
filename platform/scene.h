#pragma once
// platform/ is the engine layer, the bottom of the build: scene and components, routines, clock, input,
// log, resources, physics, animation and the UI widgets (platform/ui/). It includes nothing of the game
// and nothing of SDL or OpenGL (those are platform/sdl/ and platform/gl/, the backend above it).
//
// The scene object tree: objects with a name, tag, layer, active flag and transform, children kept in
// creation order, and components that the frame loop calls. The scene owns its objects; nothing is
// created or destroyed during play except where a game rule says so.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"
#include "platform/session_state.h"

class GameObject;
class Scene;
class Collider;

class Transform {
  public:
    explicit Transform(GameObject& owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject;
    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};

    [[nodiscard]] Transform* parent() const { return parent_; }
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // A direct child by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    void SetParent(Transform* newParent, bool keepWorldPosition = false);

    [[nodiscard]] Matrix4 LocalMatrix() const;
    [[nodiscard]] Matrix4 LocalToWorld() const;
    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    [[nodiscard]] Vector3 lossyScale() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 forward() const { return rotation() * Vec3::forward; }
    [[nodiscard]] Vector3 right() const { return rotation() * Vec3::right; }
    [[nodiscard]] Vector3 up() const { return rotation() * Vec3::up; }
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    // Turns the object so that its forward axis points at target.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vec3::up);

  private:
    friend class GameObject;
    friend class Scene;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// Base of everything the frame loop calls. Created once when its object is built; enabled and disabled
// with itself or its object; started once before its first update; then updated while enabled and active.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] uint64_t creationIndex() const { return creationIndex_; }

    // Stepped routines on this component's scheduler.
    Scheduler::Id StartCoroutine(Routine routine) { return scheduler_.Start(std::move(routine)); }
    void StopAllCoroutines() { scheduler_.StopAll(); }
    void StopCoroutine(Scheduler::Id id) { scheduler_.Stop(id); }
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Lifecycle, called by the scene.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions mark themselves unused, so that the frame loop stops calling a component that
    // has no per-frame work (most of a level's components).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnDestroy() {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    uint64_t creationIndex_ = 0;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    Scheduler scheduler_;
};

class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Scene& scene() const { return *scene_; }
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switching an object off hides it, stops its components' updates and scheduled routines; its
    // fields keep their values.
    void SetActive(bool active);
    [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds a component built elsewhere (the scene loader's registry).
    Component& AddComponentPtr(std::unique_ptr<Component> component);

  private:
    friend class Scene;
    friend class Transform;
    void RefreshActiveInHierarchy(bool parentActive);

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
};

class Scene {
  public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string name;

    // The scene that singletons look in. The newest scene becomes current; destroying it clears it.
    [[nodiscard]] static Scene* Current() { return current_; }
    static void SetCurrent(Scene* scene) {
        current_ = scene;
        ++generation_;
    }
    // Changes whenever the current scene changes, so that cached singletons know to look again.
    [[nodiscard]] static uint64_t Generation() { return generation_; }

    GameObject& CreateObject(std::string objectName, Transform* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(GameObject& object);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    [[nodiscard]] GameObject* FindObject(std::string_view objectName) const;
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Components are awoken when added. Objects built in a batch (a scene load) delay Awake and OnEnable
    // until the whole batch exists, so that Awake may look up any object of the same load.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // One frame of the engine's loop (see the order in scene.cpp).
    void Frame();
    // Called between the late updates and the end of the frame: contacts of trigger colliders.
    void SetContactStep(void (*step)(Scene&)) { contactStep_ = step; }

    // Component bookkeeping used by GameObject.
    void RegisterComponent(Component& component);
    void ActivationChanged(Component& component);

  private:
    friend class GameObject;
    void RunStarts();
    void FlushDestroyed();
    static void DestroyLeavesFirst(std::vector<std::unique_ptr<GameObject>>& doomed);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order: the order of every per-frame call
    std::vector<Component*> awaitingAwake_;
    bool hasDestroyed_ = false;
    int batchDepth_ = 0;
    uint64_t nextCreationIndex_ = 1;
    void (*contactStep_)(Scene&) = nullptr;
    static inline SessionStatic<Scene*> current_ = nullptr;
    // Process-wide, not session state: never repeats in a process, so that nothing cached in an earlier
    // session can look current.
    static inline uint64_t generation_ = 1;
};

// The scene's only component of type T, looked up on first use and cached until the scene changes.
template <typename T>
class SceneSingleton {
  public:
    static T* Get() {
        if (cached_ && generation_ == Scene::Generation()) return cached_;
        generation_ = Scene::Generation();
        cached_ = Scene::Current() ? Scene::Current()->template FindObjectOfType<T>(true) : nullptr;
        return cached_;
    }
    static void Set(T* value) {
        cached_ = value;
        generation_ = Scene::Generation();
    }

  private:
    static inline SessionStatic<T*> cached_ = nullptr;
    static inline SessionStatic<uint64_t> generation_ = 0;
};

// ---- templates ----

inline Transform& Component::transform() const {
    return gameObject_->transform();
}
inline Scene& Component::scene() const {
    return gameObject_->scene();
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponentPtr(std::move(component));
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
        if (T* found = child->gameObject.GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.children())
        child->gameObject.GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components_) {
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <typename T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (Component* c : components_) {
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
}
