#pragma once
// Scene objects, their transforms and their components.
//
// A GameObject has a name, a tag, an active switch, a parent, children and components.
// It is active in the hierarchy when it and all its parents are active; only then do its
// components receive lifecycle callbacks. Objects and components are created and destroyed
// through their World; game code holds them through Ref<T> between frames.

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

class Application;
class Component;
class GameObject;
class Logger;
class Time;
struct ComponentType;

template <class T>
const ComponentType& componentType();

// Position, rotation and scale relative to the parent (or to the world for a root).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 p) {
        position_ = p;
        ++changes_;
    }
    Quat localRotation() const { return rotation_; }
    void setLocalRotation(Quat q) {
        rotation_ = q.normalized();
        ++changes_;
    }
    Vec3 localEulerAngles() const { return rotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) {
        rotation_ = Quat::euler(degrees);
        ++changes_;
    }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) {
        scale_ = s;
        ++changes_;
    }

    // World space.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(Vec3 eulerDegrees) { setLocalRotation(rotation_ * Quat::euler(eulerDegrees)); }

    GameObject& gameObject() const { return owner_; }

    // Changes whenever this transform or one above it is set, so a cache of a world pose
    // can tell it is still good. Moving to another parent is not counted here; the world's
    // hierarchy version tells that.
    uint64_t poseVersion() const;

private:
    GameObject& owner_;
    uint64_t changes_ = 0;
    Vec3 position_;
    Quat rotation_;
    Vec3 scale_ = Vec3::one();
};

class GameObject final : public Object {
public:
    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable of the components of this object and
    // its children, parents first; deactivating runs OnDisable and stops their routines.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; keepWorldPose keeps the world position and rotation, otherwise the local
    // values are kept. A null parent makes the object a root.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    // A descendant by a "Child/Grandchild" path, active or not.
    GameObject* findChild(std::string_view path) const;
    // "Root/Child/Name".
    std::string path() const;
    GameObject& root();

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // On this object or the nearest parent that has one.
    template <class T>
    T* getComponentInParent() const;
    // On this object or any descendant, depth first, active objects only unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T& addComponent();
    Component& addComponent(const ComponentType& type);

    bool isTemplate() const { return isTemplate_; }
    bool survivesSceneLoad() const { return survivesSceneLoad_; }
    uint64_t creationOrder() const { return creationOrder_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this); }

private:
    friend class World;
    friend class WorldImpl;
    friend class Lifecycle;
    explicit GameObject(std::string name) : name_(std::move(name)) {}

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool survivesSceneLoad_ = false;
    bool destroyPending_ = false;
    bool indexed_ = false;
    uint64_t creationOrder_ = 0;
    size_t storageIndex_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

class Component : public Object {
public:
    uint64_t creationOrder() const { return creationOrder_; }
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const ComponentType& type() const { return *type_; }
    Application& app() const;
    Time& time() const;
    Logger& log() const;

    template <class T>
    T* getComponent() const {
        return owner_->getComponent<T>();
    }
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class WorldImpl;
    friend class Lifecycle;
    friend class Behaviour;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable is owed
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    int32_t listSlot_[5] = {-1, -1, -1, -1, -1}; // positions in the world's callback lists
    uint64_t creationOrder_ = 0;
};

// A component with an enabled switch that can run routines and delayed calls.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Switching on runs OnEnable (and Start before the next update); switching off runs
    // OnDisable. Routines keep running either way, as long as the object stays active.
    void setEnabled(bool enabled);

    // Runs the routine at once up to its first wait; it then belongs to this behaviour.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // Calls the described operation `name` after `seconds` of game time.
    void invoke(std::string_view operation, double seconds);
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation) const;
};

// Whether `a` comes before `b` in a depth-first walk of the world (roots in creation order,
// then children in order): the order in which the UI is drawn. A parent precedes its children.
bool precedesInHierarchy(const GameObject& a, const GameObject& b);

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const GameObject* c : children_) {
        if (!includeInactive && !c->activeSelf_) continue;
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T& GameObject::addComponent() {
    return static_cast<T&>(addComponent(componentType<T>()));
}

} // namespace gs
