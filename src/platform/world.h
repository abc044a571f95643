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

    // A template of the content by name ("Bullet" for templates/Bullet.json); empty and an
    // error logged when it cannot be loaded.
    Template findTemplate(std::string_view name);

    template <class S>
    S* system() const {
        for (const auto& s : systems())
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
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

    WorldImpl& impl() { return *impl_; }
    const WorldImpl& impl() const { return *impl_; }

private:
    std::unique_ptr<WorldImpl> impl_;
};

} // namespace gs
