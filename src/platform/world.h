#pragma once
// The world: every live object of the running game, the frame loop that calls their
// behaviours, routines, scene loading and the facilities (physics, UI, ...) as systems.
//
// One frame, in this order (written once, in the runtime's frame loop):
//   fixed steps (each: FixedUpdate, physics step, trigger and collision callbacks)
//   -> input -> Update -> due routines and delayed calls -> LateUpdate
//   -> GUI and render -> deferred destroys -> pending scene load.

#include "platform/math.h"
#include "platform/object.h"
#include "platform/template.h"
#include "platform/time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace gs {

class Application;
class Logger;
class WorldImpl;

// A facility that takes part in the frame (physics, animation, UI, input ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void fixedStep(double /*dt*/) {}
    virtual void input() {}
    virtual void afterLateUpdate() {}
    virtual void render() {}
    virtual void endOfFrame() {}
    // Called before the objects of a scene are destroyed by a scene load.
    virtual void sceneUnloading() {}
};

namespace detail {
// A new index for a system type, handed out once per type on its first lookup.
uint32_t nextSystemSlot();
} // namespace detail

// A typed view of a list of components of type T (each listed one is a T).
template <class T>
class ComponentList {
public:
    explicit ComponentList(const std::vector<Component*>& items) : items_(items) {}
    struct Iterator {
        std::vector<Component*>::const_iterator at;
        T* operator*() const { return static_cast<T*>(*at); }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;
    };
    Iterator begin() const { return {items_.begin()}; }
    Iterator end() const { return {items_.end()}; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* operator[](size_t i) const { return static_cast<T*>(items_[i]); }

private:
    const std::vector<Component*>& items_;
};

class World {
public:
    explicit World(Application& app);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Application& app() const;
    Logger& log() const;
    Time& time();
    const Time& time() const;

    // A new active object (a root unless a parent is given). Its components' Awake runs as
    // they are added, while it is active in the hierarchy.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    // First active object by name or tag, in creation order; nullptr when none.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Any object (active or not, templates excluded) by its full path "Root/Child".
    GameObject* findByPath(std::string_view path) const;
    const std::vector<GameObject*>& roots() const;

    // Copies an object (or template) with its children and components; references inside
    // the copied hierarchy point into the copy, references outside it are kept.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(const Template& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);

    // Destroys at the end of this frame, or after `delay` seconds of game time.
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component, double delay = 0);
    // Keeps a root object (and its children) alive across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // Loads a scene of the content's scene list at the end of this frame.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    const std::string& sceneName() const;
    int sceneBuildIndex() const;
    // Holds requested loads back: a load asked for then waits after the end of its frame
    // until loadWaitingScene(), so the window can fade the old scene out first. Off at start.
    void holdSceneLoads(bool hold);
    bool sceneLoadWaiting() const;
    // Carries out the load that waits, between frames (the same load the frame would have
    // made); nothing when none waits.
    void loadWaitingScene();

    // A template of the content by name ("Bullet" for templates/Bullet.json); empty and an
    // error logged when it cannot be loaded.
    Template findTemplate(std::string_view name);

    // The system of type S (or derived from it); its lookup is remembered in a slot of its
    // own type, so repeated calls cost an index, not a scan.
    template <class S>
    S* system() const {
        uint32_t slot = systemSlot<S>();
        WorldSystem* const* cached = cachedSystem(slot);
        if (cached) return static_cast<S*>(*cached);
        S* found = nullptr;
        for (const auto& s : systems())
            if ((found = dynamic_cast<S*>(s.get()))) break;
        rememberSystem(slot, found);
        return found;
    }
    template <class S, class... A>
    S& ensureSystem(A&&... args) {
        if (S* s = system<S>()) return *s;
        auto made = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *made;
        addSystem(std::move(made));
        return ref;
    }
    void addSystem(std::unique_ptr<WorldSystem> system);
    const std::vector<std::unique_ptr<WorldSystem>>& systems() const;

    // Runs one frame of `unscaledDelta` seconds (see the order above).
    void frame(double unscaledDelta);

    // Enabled components of type T on active objects, in the order they were created; kept
    // up to date as components come and go, so a pass over them never walks the tree. The
    // list of a type is started on the first call (one walk of the world) and kept after.
    template <class T>
    ComponentList<T> componentsOf() const {
        return ComponentList<T>(componentsOf(componentType<T>()));
    }
    const std::vector<Component*>& componentsOf(const ComponentType& type) const;

private:
    friend class WorldAccess; // runtime code reaches the state behind the world through it

    template <class S>
    static uint32_t systemSlot() {
        static const uint32_t slot = detail::nextSystemSlot();
        return slot;
    }
    // The remembered lookup of a slot, or nullptr when it was not looked up since the systems
    // last changed.
    WorldSystem* const* cachedSystem(uint32_t slot) const;
    void rememberSystem(uint32_t slot, WorldSystem* system) const;

    std::unique_ptr<WorldImpl> impl_;
};

} // namespace gs
