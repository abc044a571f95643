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
    uint64_t nextCreationOrder = 1;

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
    void processSceneLoad();
    std::unordered_map<std::string, Template> templates;
    // String tables of content/strings by name, read once (scene_loader.cpp).
    std::unordered_map<std::string, std::vector<std::string>> stringTables;

    std::vector<std::unique_ptr<WorldSystem>> systems;

    void frame(double unscaledDelta);
};

} // namespace gs
