#pragma once
// The state behind World. Runtime code only; game code sees platform/world.h.

#include "platform/world.h"
#include "runtime/object_index.h"
#include "runtime/scheduler.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace gs {

class Application;

// The per-frame callbacks kept in lists of enabled components, so a pass costs one call per
// component that has that callback and nothing for the others.
enum class Pass { FixedUpdate = 0, Update = 1, LateUpdate = 2, GUI = 3, Count = 4 };

class WorldImpl {
public:
    WorldImpl(World& world, Application& app);
    ~WorldImpl();

    World& world;
    Application& app;
    Time time;
    ObjectTable table;
    Scheduler scheduler;

    // Objects ---------------------------------------------------------------------------
    // A new object, active in itself; `isTemplate` objects are never active in the
    // hierarchy and not indexed for lookups.
    GameObject& create(std::string name, GameObject* parent, bool isTemplate = false);
    Component& addComponent(GameObject& object, const ComponentType& type);
    void rename(GameObject& object, std::string name);
    void retag(GameObject& object, std::string tag);
    void reparent(GameObject& object, GameObject* parent, bool keepWorldPose);
    // Raised by every re-parent, so that systems caching parent links can tell they changed.
    uint64_t hierarchyVersion = 0;
    void removeFromTree(GameObject& object);
    // Frees an object tree that never became active (a discarded load), without callbacks.
    void discard(GameObject& object);
    GameObject* findByPath(std::string_view path, const std::vector<GameObject*>& among) const;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots; // creation order
    std::vector<GameObject*> templateRoots;
    ObjectIndex byName, byTag;
    uint64_t nextCreationOrder = 1; // shared by objects and components

    // Lifecycle -------------------------------------------------------------------------
    struct Entry {
        Component* component;
        void (*call)(Component&);
    };
    std::vector<Entry> passes[static_cast<int>(Pass::Count)];
    std::vector<Ref<Component>> startQueue;
    bool passListsDirty = false;
    void runPass(Pass pass);
    void flushStarts();
    void compactPasses();

    // Destruction -----------------------------------------------------------------------
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    void queueDestroy(Ref<GameObject> object, Ref<Component> component);
    void processDestroys();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);

    // Scenes ----------------------------------------------------------------------------
    std::optional<std::variant<std::string, int>> pendingScene;
    std::string sceneName;
    int sceneBuildIndex = -1;
    bool holdSceneLoads = false;
    // The end-of-frame step: the pending load, unless loads are held.
    void processSceneLoad();
    void loadPendingScene();
    std::unordered_map<std::string, Template> templates;
    // String tables of content/strings by name, read once (scene_loader.cpp).
    std::unordered_map<std::string, std::vector<std::string>> stringTables;

    std::vector<std::unique_ptr<WorldSystem>> systems;
    // World::system<S>() lookups by the slot of S; cleared whenever a system is added.
    struct SystemLookup {
        bool known = false;
        WorldSystem* system = nullptr;
    };
    std::vector<SystemLookup> systemLookups;

    // Per-type component lists ------------------------------------------------------------
    // Components whose OnEnable ran and whose OnDisable is owed, by type, in creation order.
    // Only the types someone asked for are listed. Each list stays where it is (callers hold
    // on to it while others are started).
    struct TypeList {
        const ComponentType* type;
        std::vector<Component*> items;
    };
    std::vector<std::unique_ptr<TypeList>> typeLists;
    const std::vector<Component*>& componentsOf(const ComponentType& type);
    void listEnabled(Component& c);
    void unlistEnabled(Component& c);

    void frame(double unscaledDelta);
};

// The runtime's way to the state behind a World; game code has no access to it.
class WorldAccess {
public:
    static WorldImpl& impl(World& w) { return *w.impl_; }
    static const WorldImpl& impl(const World& w) { return *w.impl_; }
};

inline WorldImpl& worldImpl(World& w) {
    return WorldAccess::impl(w);
}
inline const WorldImpl& worldImpl(const World& w) {
    return WorldAccess::impl(w);
}

} // namespace gs
