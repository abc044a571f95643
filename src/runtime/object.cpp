/*
 * Gives transforms, game objects, components and behaviours their bodies. A Transform stores its
 * pose relative to its parent and works out the world pose by recursing up the parent chain on
 * each read. Changes that reach beyond one object, such as a rename, a new parent, a new component
 * or a routine, are handed to the world implementation or to Lifecycle. The rest walks the
 * hierarchy to find a child by path or to order two objects, and turns away routines that cannot
 * run.
 */
#include "platform/object.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "runtime/lifecycle.h"
#include "runtime/world_impl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace gs {

// Transform ------------------------------------------------------------------------------

Vec3 Transform::position() const {
    const GameObject* p = owner_.parent();
    return p ? p->transform().transformPoint(position_) : position_;
}

// Stores the point in the parent's space: under an unrotated, unscaled parent at (10, 0, 0), a
// world position of (12, 0, 0) is kept as (2, 0, 0).
void Transform::setPosition(Vec3 p) {
    const GameObject* parent = owner_.parent();
    position_ = parent ? parent->transform().inverseTransformPoint(p) : p;
    ++changes_;
}

Quat Transform::rotation() const {
    const GameObject* p = owner_.parent();
    return p ? p->transform().rotation() * rotation_ : rotation_;
}

// World rotation is parent * local, hence the parent's inverse on the left. Normalizing keeps
// rounding errors from building up when a rotation is read and set again and again.
void Transform::setRotation(Quat q) {
    const GameObject* p = owner_.parent();
    rotation_ = (p ? p->transform().rotation().inverse() * q : q).normalized();
    ++changes_;
}

// Adds the counts of the ancestors to its own, so moving a parent also changes the version of
// everything below it.
uint64_t Transform::poseVersion() const {
    // Every count only grows, so the sum along a fixed chain changes with any of them.
    uint64_t sum = changes_;
    for (const GameObject* p = owner_.parent(); p; p = p->parent())
        sum += p->transform().changes_;
    return sum;
}

// A Vec3 cannot hold the shear of a rotated child under an unevenly scaled parent, so there the
// result is only an approximation.
Vec3 Transform::lossyScale() const {
    const GameObject* p = owner_.parent();
    return p ? gs::scale(p->transform().lossyScale(), scale_) : scale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * gs::scale(lossyScale(), local);
}

// Undoes transformPoint in reverse order: translation, then rotation, then scale.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 local = rotation().inverse() * (world - position());
    // A zero scale flattens its axis and leaves no local value to recover, so 0 stands in for an
    // infinity or NaN.
    auto safe = [](float v, float d) { return d != 0 ? v / d : 0.0f; };
    return {safe(local.x, s.x), safe(local.y, s.y), safe(local.z, s.z)};
}

// GameObject -----------------------------------------------------------------------------

void GameObject::setName(std::string name) {
    worldImpl(world()).rename(*this, std::move(name));
}

void GameObject::setTag(std::string tag) {
    worldImpl(world()).retag(*this, std::move(tag));
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // refreshActive is not told the new value, so the flag has to be set before this call.
    Lifecycle::refreshActive(worldImpl(world()), *this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    worldImpl(world()).reparent(*this, parent, keepWorldPose);
}

// Takes one name per step: "arm/hand" looks for a child "arm", then for "hand" among that child's
// children. Inactive objects are found too. Of several siblings with the same name the first is
// taken, with no return to the others if the rest of the path fails. An empty path gives this
// object.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

GameObject& GameObject::root() {
    GameObject* r = this;
    while (r->parent_)
        r = r->parent_;
    return *r;
}

Component& GameObject::addComponent(const ComponentType& type) {
    return worldImpl(world()).addComponent(*this, type);
}

namespace {
std::vector<const GameObject*> chainFromRoot(const GameObject& o) {
    std::vector<const GameObject*> chain;
    for (const GameObject* at = &o; at; at = at->parent())
        chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    return chain;
}
} // namespace

// Orders objects as a depth-first walk meets them, parents before their children. The chains from
// the root are compared up to where they part: for A/B/C and A/D both start with A, so the order
// of B and D among A's children decides.
bool precedesInHierarchy(const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    auto ca = chainFromRoot(a), cb = chainFromRoot(b);
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    if (i == ca.size()) return true; // a is an ancestor of b
    if (i == cb.size()) return false;
    // Roots are kept in creation order; siblings in their parent's order.
    if (i == 0) return ca[0]->creationOrder() < cb[0]->creationOrder();
    for (const GameObject* sibling : ca[i - 1]->children()) {
        if (sibling == ca[i]) return true;
        if (sibling == cb[i]) return false;
    }
    return false;
}

// Component and Behaviour ----------------------------------------------------------------

Application& Component::app() const {
    return world().app();
}
Time& Component::time() const {
    return world().time();
}
Logger& Component::log() const {
    return world().log();
}

void Behaviour::setEnabled(bool enabled) {
    Lifecycle::setEnabled(worldImpl(world()), *this, enabled);
}

RoutineId Behaviour::startRoutine(Routine routine) {
    // Like the owner's own callbacks, a routine needs the object to be active.
    if (!gameObject().activeInHierarchy()) {
        log().warning("routine not started: " + gameObject().path() + " (" + type().name +
                      ") is inactive");
        return {};
    }
    return worldImpl(world()).scheduler.start(*this, std::move(routine), "routine");
}

void Behaviour::stopRoutine(RoutineId id) {
    worldImpl(world()).scheduler.stop(id);
}

void Behaviour::stopAllRoutines() {
    worldImpl(world()).scheduler.stopAll(*this);
}

// The name is looked up now, so a wrong one is logged at the call and not when it falls due. The
// due time is absolute: 2.5 seconds asked for at time 10 means 12.5.
void Behaviour::invoke(std::string_view operation, double seconds) {
    auto& w = worldImpl(world());
    if (!type().operation(operation)) {
        log().error("invoke: " + type().name + " has no operation \"" + std::string(operation) +
                    "\"");
        return;
    }
    w.scheduler.invoke(*this, std::string(operation), w.time.time() + seconds);
}

void Behaviour::cancelInvoke(std::string_view operation) {
    worldImpl(world()).scheduler.cancelInvoke(*this, operation);
}

bool Behaviour::isInvoking(std::string_view operation) const {
    return worldImpl(world()).scheduler.isInvoking(*this, operation);
}

namespace detail {
// There is no world at hand here, and so no logger, which is why the message goes to stderr.
void deadRef() {
    std::fputs("fatal: dereferenced a Ref to a destroyed or empty target\n", stderr);
    std::abort();
}

// Starts the routine that a hook returned, labelled with the hook's name. Unlike startRoutine, it
// drops the routine without a warning when the object is inactive.
void startHookRoutine(Component& c, Routine r, const char* hook) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) {
        c.log().error(std::string(hook) + " of " + c.type().name +
                      " returned a routine, but only behaviours run routines");
        return;
    }
    if (!c.gameObject().activeInHierarchy()) return;
    worldImpl(c.world()).scheduler.start(c, std::move(r), hook);
}
} // namespace detail

} // namespace gs
