#include "platform/scene.h"

#include <algorithm>
#include <unordered_map>

// ---- Transform ----

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->children_)
            if (child->gameObject.name == part) {
                next = child;
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
    const Vector3 world = position();
    const Quaternion worldRotation = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) {
        SetPosition(world);
        SetRotation(worldRotation);
    }
    gameObject.RefreshActiveInHierarchy(parent_ ? parent_->gameObject.activeInHierarchy() : true);
}

Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Matrix4 Transform::LocalToWorld() const {
    return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(LocalToWorld()) * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAt looks down -z; our forward is +z, so look along the opposite direction.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

// ---- Component ----

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (awoken_ && gameObject_->activeInHierarchy()) gameObject_->scene().ActivationChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Newest first, as members are: a component added later may hold on to one added before it.
    while (!components_.empty()) components_.pop_back();
}

Component& GameObject::AddComponentPtr(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(ref);
    return ref;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    RefreshActiveInHierarchy(p ? p->gameObject.activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        for (auto& c : components_)
            if (c->awoken_) scene_->ActivationChanged(*c);
    }
    for (Transform* child : transform_.children()) child->gameObject.RefreshActiveInHierarchy(now);
}

// ---- Scene ----

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {
    components_.reserve(1024);
    SetCurrent(this);
}

Scene::~Scene() {
    if (current_ == this) SetCurrent(nullptr);
    ++generation_;
    // Routines first, while everything their frames point at still exists.
    for (Component* c : components_) c->StopAllCoroutines();
    // Components are destroyed with their objects; none of their callbacks run any more (a component that
    // subscribed to something outside the scene lets go in its destructor).
    components_.clear();
    DestroyLeavesFirst(objects_);
}

void Scene::DestroyLeavesFirst(std::vector<std::unique_ptr<GameObject>>& doomed) {
    // Children go before their parents, so that an object registered with an ancestor (a track object
    // with its piece) can still let go of it when destroyed. Order: the reverse of a depth-first walk
    // from each root, done with an explicit stack because a hierarchy may be deep.
    std::unordered_map<const GameObject*, size_t> rank;
    rank.reserve(doomed.size());
    for (const auto& o : doomed) rank.emplace(o.get(), 0);
    size_t next = 0;
    std::vector<const GameObject*> stack;
    for (const auto& o : doomed) {
        const Transform* parent = o->transform().parent();
        if (parent && rank.contains(&parent->gameObject)) continue;
        stack.push_back(o.get());
        while (!stack.empty()) {
            const GameObject* node = stack.back();
            stack.pop_back();
            rank[node] = next++;
            for (const Transform* child : node->transform().children())
                if (rank.contains(&child->gameObject)) stack.push_back(&child->gameObject);
        }
    }
    std::stable_sort(doomed.begin(), doomed.end(),
                     [&](const auto& a, const auto& b) { return rank[a.get()] < rank[b.get()]; });
    while (!doomed.empty()) doomed.pop_back();
}

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& object = *objects_.back();
    if (parent) object.transform().SetParent(parent);
    return object;
}

void Scene::Destroy(GameObject& object) {
    object.destroyed_ = true;
    object.SetActive(false);
    for (Transform* child : object.transform().children()) Destroy(child->gameObject);
    hasDestroyed_ = true;
}

GameObject* Scene::FindObject(std::string_view objectName) const {
    for (const auto& o : objects_)
        if (o->name == objectName) return o.get();
    return nullptr;
}

void Scene::RegisterComponent(Component& component) {
    component.creationIndex_ = nextCreationIndex_++;
    components_.push_back(&component);
    if (batchDepth_ > 0) {
        awaitingAwake_.push_back(&component);
        return;
    }
    component.awoken_ = true;
    component.Awake();
    if (component.isActiveAndEnabled()) ActivationChanged(component);
}

void Scene::EndBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(awaitingAwake_);
    for (Component* c : batch) {
        c->awoken_ = true;
        c->Awake();
    }
    for (Component* c : batch)
        if (c->isActiveAndEnabled() && !c->enableNotified_) ActivationChanged(*c);
}

void Scene::ActivationChanged(Component& component) {
    const bool live = component.isActiveAndEnabled();
    if (live && !component.enableNotified_) {
        component.enableNotified_ = true;
        component.OnEnable();
    } else if (!live && component.enableNotified_) {
        component.enableNotified_ = false;
        component.OnDisable();
    }
    // An object switched off stops its scheduled routines (a disabled component keeps them).
    if (!component.gameObject().activeInHierarchy()) component.StopAllCoroutines();
}

void Scene::RunStarts() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

// The frame order, the one place it is stated:
//   1. Start, for every active and enabled component that has not started yet (so that every object of
//      a scene load exists and has awoken before any Start runs)
//   2. Update, in component creation order; the run controller advances its current routine here
//   3. Scheduled routines of each active component, in creation order (Start ran their first step)
//   4. LateUpdate, in creation order; the camera applies its follow position here
//   5. Trigger contacts: enter and exit of the character's trigger capsule, in collider creation order
//   6. Objects destroyed during the frame are removed
// Time and input are advanced by the application before the frame; rendering follows it.
void Scene::Frame() {
    RunStarts();
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->noUpdate_ && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->scheduler_.Empty() && c->gameObject().activeInHierarchy()) c->scheduler_.Tick();
    }
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->noLateUpdate_ && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    if (contactStep_) contactStep_(*this);
    if (hasDestroyed_) FlushDestroyed();
}

void Scene::FlushDestroyed() {
    hasDestroyed_ = false;
    for (const auto& o : objects_)
        if (o->destroyed_)
            for (auto& c : o->components_) c->OnDestroy();
    std::erase_if(components_, [](Component* c) { return c->gameObject().destroyed_; });
    for (const auto& o : objects_)
        if (o->destroyed_ && o->transform().parent() && !o->transform().parent()->gameObject.destroyed_)
            std::erase(o->transform().parent()->children_, &o->transform());
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& o : objects_)
        if (o->destroyed_) doomed.push_back(std::move(o));
    std::erase(objects_, nullptr);
    DestroyLeavesFirst(doomed);
}
