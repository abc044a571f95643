/*
 * Creates, links, finds and destroys the objects of a world; the World methods mostly pass their
 * calls on to WorldImpl. An object is owned by one flat vector, while the table, the tree of
 * parents and roots, and the name and tag indexes only refer to it, so they must all be kept in
 * step. Changes to the tree or to components are followed by a Lifecycle call. Destroys are
 * queued, or scheduled when delayed, and processDestroys runs the callbacks of a whole tree before
 * it frees any of it.
 */
#include "platform/world.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "runtime/lifecycle.h"
#include "runtime/world_impl.h"

#include <algorithm>
#include <cassert>

namespace gs {

WorldImpl::WorldImpl(World& w, Application& a) : world(w), app(a), table(w), scheduler(a.log()) {}

WorldImpl::~WorldImpl() {
    // Routine frames first, then the objects (whose components may still talk to their
    // systems as they go), then the systems. No callbacks run at teardown.
    scheduler.clear();
    objects.clear();
    systems.clear();
}

GameObject& WorldImpl::create(std::string name, GameObject* parent, bool isTemplate) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& o = *owned;
    o.creationOrder_ = nextCreationOrder++;
    // The index the object is about to get in objects; discard uses it to remove the object
    // without a search.
    o.storageIndex_ = objects.size();
    // A child of a template is a template too, whatever the caller passed. Templates stay out of
    // the name and tag indexes, so find and findWithTag do not return them.
    o.isTemplate_ = isTemplate || (parent && parent->isTemplate_);
    objects.push_back(std::move(owned));
    table.insert(o);
    if (!o.isTemplate_) {
        o.indexed_ = true;
        byName.add(o.name_, o);
        byTag.add(o.tag_, o);
    }
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    } else {
        (o.isTemplate_ ? templateRoots : roots).push_back(&o);
    }
    // Comes last because the active state depends on the parent link made above.
    Lifecycle::refreshActive(*this, o);
    return o;
}

Component& WorldImpl::addComponent(GameObject& object, const ComponentType& type) {
    assert(type.create && "component type cannot be created by name");
    std::unique_ptr<Component> owned = type.create();
    Component& c = *owned;
    // Owner and type must be set before componentAdded, which works on the finished component. The
    // reference stays valid when components_ grows, as the vector holds pointers.
    c.owner_ = &object;
    c.type_ = &type;
    c.creationOrder_ = nextCreationOrder++;
    table.insert(c);
    object.components_.push_back(std::move(owned));
    Lifecycle::componentAdded(*this, c);
    return c;
}

void WorldImpl::rename(GameObject& o, std::string name) {
    // The index is keyed by the name, so the entry has to go while the old name is still there to
    // find it. retag does the same for tags.
    if (o.indexed_) byName.remove(o.name_, o);
    o.name_ = std::move(name);
    if (o.indexed_) byName.add(o.name_, o);
}

void WorldImpl::retag(GameObject& o, std::string tag) {
    if (o.indexed_) byTag.remove(o.tag_, o);
    o.tag_ = std::move(tag);
    if (o.indexed_) byTag.add(o.tag_, o);
}

void WorldImpl::removeFromTree(GameObject& o) {
    if (o.parent_) {
        std::erase(o.parent_->children_, &o);
        o.parent_ = nullptr;
    } else {
        std::erase(o.isTemplate_ ? templateRoots : roots, &o);
    }
}

void WorldImpl::reparent(GameObject& o, GameObject* parent, bool keepWorldPose) {
    if (parent == o.parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == &o) return; // would make a cycle
    ++hierarchyVersion;
    // The world pose has to be read before the move, since afterwards it would be worked out from
    // the new parent.
    Vec3 position = o.transform_.position();
    Quat rotation = o.transform_.rotation();
    removeFromTree(o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    } else {
        // Roots stay in creation order so that scene-wide walks are deterministic.
        auto at =
            std::upper_bound(roots.begin(), roots.end(), &o, [](GameObject* a, GameObject* b) {
                // Creation orders 2, 5 and 9 with a new root of 7 give 2, 5, 7, 9. create appends
                // with rising numbers, which keeps the list sorted as upper_bound needs.
                return a->creationOrder_ < b->creationOrder_;
            });
        roots.insert(at, &o);
    }
    if (keepWorldPose) {
        o.transform_.setPosition(position);
        o.transform_.setRotation(rotation);
    }
    Lifecycle::refreshActive(*this, o);
}

GameObject* WorldImpl::findByPath(std::string_view path,
                                  const std::vector<GameObject*>& among) const {
    // For "A/B/C" the head is "A" and findChild gets "B/C". If that fails, the search goes on with
    // the next root named "A", so roots that share a name do not hide each other.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : among) {
        if (r->name_ != head) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* found = r->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Only queues; nothing is freed until processDestroys. An object already being destroyed is not
// queued again, so a callback may ask for it without harm.
void WorldImpl::queueDestroy(Ref<GameObject> object, Ref<Component> component) {
    if (GameObject* o = object.get()) {
        if (!o->destroyPending_) destroyObjects.push_back(object);
    } else if (Component* c = component.get()) {
        if (!c->destroyPending_) destroyComponents.push_back(component);
    }
}

void WorldImpl::processDestroys() {
    // Destroy callbacks may destroy more; keep going until nothing is left.
    while (!destroyObjects.empty() || !destroyComponents.empty()) {
        // The batch is moved out first, because callbacks may add to the queue while it is walked;
        // additions wait for the next round. Each reference is looked up at its turn, as an
        // earlier destroy may have removed its target.
        auto components = std::move(destroyComponents);
        destroyComponents.clear();
        for (auto& r : components)
            if (Component* c = r.get()) destroyNow(*c);
        auto objectsToGo = std::move(destroyObjects);
        destroyObjects.clear();
        for (auto& r : objectsToGo)
            if (GameObject* o = r.get()) destroyNow(*o);
    }
}

void WorldImpl::destroyNow(Component& c) {
    // Fetched first, because the last line frees the component while its owner is still in use.
    GameObject& owner = *c.owner_;
    c.destroyPending_ = true;
    Lifecycle::tearDown(*this, c);
    table.erase(c);
    // Searched for only after tearDown, whose callbacks may have changed the vector.
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != owner.components_.end()) owner.components_.erase(it);
}

namespace {
// For A with children B and C the order is B, C, A.
void collectPostOrder(GameObject& o, std::vector<GameObject*>& out) {
    for (GameObject* c : o.children())
        collectPostOrder(*c, out);
    out.push_back(&o);
}
} // namespace

void WorldImpl::destroyNow(GameObject& o) {
    // Deactivate the whole tree first (OnDisable, routines stop), then OnDestroy children first.
    o.destroyPending_ = true;
    Lifecycle::refreshActive(*this, o);
    std::vector<GameObject*> order;
    collectPostOrder(o, order);
    for (GameObject* x : order) {
        x->destroyPending_ = true;
        // Uses an index and rereads the size, since a callback that adds a component could
        // invalidate iterators.
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component& c = *x->components_[i];
            c.destroyPending_ = true;
            Lifecycle::tearDown(*this, c);
        }
    }
    // Freeing starts only here, after every tearDown, so callbacks can still reach the rest of the
    // tree. discard unlinks the object again, which then finds nothing to erase.
    removeFromTree(o);
    for (GameObject* x : order)
        discard(*x);
}

void WorldImpl::discard(GameObject& o) {
    // Children first, so that no pointer to a freed object stays in a parent.
    while (!o.children_.empty())
        discard(*o.children_.back());
    removeFromTree(o);
    for (auto& c : o.components_) {
        scheduler.stopAll(*c);
        scheduler.cancelInvoke(*c, {});
        // The pass entries are nulled and not erased, so the slots stored in other components stay
        // right; the dirty flag marks the lists as having gaps.
        if (c->enableCalled_) {
            for (int p = 0; p < static_cast<int>(Pass::Count); ++p)
                if (c->listSlot_[p] >= 0)
                    passes[p][static_cast<size_t>(c->listSlot_[p])].component = nullptr;
            passListsDirty = true;
            unlistEnabled(*c);
        }
        table.erase(*c);
    }
    if (o.indexed_) {
        byName.remove(o.name_, o);
        byTag.remove(o.tag_, o);
    }
    table.erase(o);
    // Removal takes the last object into the gap: with five objects, removing index 1 moves index
    // 4 there and updates its storageIndex_. The assignment already frees o, so o must not be
    // touched after this line.
    size_t index = o.storageIndex_;
    if (index != objects.size() - 1) {
        objects[index] = std::move(objects.back());
        objects[index]->storageIndex_ = index;
    }
    objects.pop_back();
}

// World ----------------------------------------------------------------------------------

World::World(Application& app) : impl_(std::make_unique<WorldImpl>(*this, app)) {}
// Defaulted here because unique_ptr needs the complete WorldImpl to delete it.
World::~World() = default;

Application& World::app() const {
    return impl_->app;
}
Logger& World::log() const {
    return impl_->app.log();
}
Time& World::time() {
    return impl_->time;
}
const Time& World::time() const {
    return impl_->time;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    return impl_->create(std::move(name), parent);
}

GameObject* World::find(std::string_view name) const {
    return impl_->byName.firstActive(name);
}
GameObject* World::findWithTag(std::string_view tag) const {
    return impl_->byTag.firstActive(tag);
}
std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    return impl_->byTag.allActive(tag);
}
GameObject* World::findByPath(std::string_view path) const {
    return impl_->findByPath(path, impl_->roots);
}
const std::vector<GameObject*>& World::roots() const {
    return impl_->roots;
}

// At time 12 a delay of 1.5 falls due at 13.5. A zero or negative delay goes straight to the
// queue.
void World::destroy(GameObject& object, double delay) {
    if (delay > 0)
        impl_->scheduler.destroyLater(Ref<GameObject>(&object), {}, impl_->time.time() + delay);
    else
        impl_->queueDestroy(Ref<GameObject>(&object), {});
}

void World::destroy(Component& component, double delay) {
    if (delay > 0)
        impl_->scheduler.destroyLater({}, Ref<Component>(&component), impl_->time.time() + delay);
    else
        impl_->queueDestroy({}, Ref<Component>(&component));
}

void World::dontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.root();
    // A child is made a root first, keeping its world pose, so that it does not depend on a parent
    // that may go with the scene.
    if (&root != &object) object.setParent(nullptr, true);
    object.survivesSceneLoad_ = true;
}

// Only notes the request; a later call, by name or by index, replaces one still pending.
void World::loadScene(std::string_view name) {
    impl_->pendingScene = std::string(name);
}
void World::loadScene(int buildIndex) {
    impl_->pendingScene = buildIndex;
}
void World::holdSceneLoads(bool hold) {
    impl_->holdSceneLoads = hold;
}
bool World::sceneLoadWaiting() const {
    return impl_->holdSceneLoads && impl_->pendingScene.has_value();
}
void World::loadWaitingScene() {
    impl_->loadPendingScene();
}
const std::string& World::sceneName() const {
    return impl_->sceneName;
}
int World::sceneBuildIndex() const {
    return impl_->sceneBuildIndex;
}

void World::addSystem(std::unique_ptr<WorldSystem> system) {
    impl_->systems.push_back(std::move(system));
    impl_->systemLookups.clear(); // a type looked up before may be this one now
}

// A null result means the slot was not looked up yet; a pointer to null means it was and there is
// no such system. The result points into the lookup vector, so it lasts only until that is resized
// or cleared.
WorldSystem* const* World::cachedSystem(uint32_t slot) const {
    const auto& lookups = impl_->systemLookups;
    if (slot >= lookups.size() || !lookups[slot].known) return nullptr;
    return &lookups[slot].system;
}

void World::rememberSystem(uint32_t slot, WorldSystem* system) const {
    auto& lookups = impl_->systemLookups;
    if (slot >= lookups.size()) lookups.resize(slot + 1);
    lookups[slot] = {true, system};
}

const std::vector<Component*>& World::componentsOf(const ComponentType& type) const {
    return impl_->componentsOf(type);
}

namespace detail {
uint32_t nextSystemSlot() {
    // Handed out once per system type, the first time it is looked up.
    static uint32_t next = 0;
    // The counter is shared by all worlds, so a slot stands for the same type in each of them.
    return next++;
}
} // namespace detail
const std::vector<std::unique_ptr<WorldSystem>>& World::systems() const {
    return impl_->systems;
}

void World::frame(double unscaledDelta) {
    impl_->frame(unscaledDelta);
}

} // namespace gs
