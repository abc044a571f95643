// Copies of objects and templates.

#include "platform/describe.h"
#include "platform/log.h"
#include "runtime/lifecycle.h"
#include "runtime/world_impl.h"

#include <unordered_map>

namespace gs {
namespace {

struct HandleHash {
    size_t operator()(Handle h) const { return (size_t{h.index} << 32) ^ h.generation; }
};
using RemapTable = std::unordered_map<Handle, Object*, HandleHash>;

// Copies the tree depth first, parent before children, and records each original's handle with its
// copy in map. Component fields are not copied here, because a field may refer to an object
// further on in the tree that has no copy yet; the pairs in components let the caller do that
// afterwards.
GameObject& copyTree(WorldImpl& w, const GameObject& src, GameObject* parent, RemapTable& map,
                     std::vector<std::pair<const Component*, Component*>>& components) {
    GameObject& dst = w.world.createObject(src.name(), parent);
    map[src.handle()] = &dst;
    dst.setTag(src.tag());
    dst.setActive(src.activeSelf());
    dst.transform().setLocalPosition(src.transform().localPosition());
    dst.transform().setLocalRotation(src.transform().localRotation());
    dst.transform().setLocalScale(src.transform().localScale());
    for (const auto& c : src.components()) {
        Component& copy = dst.addComponent(c->type());
        map[c->handle()] = &copy;
        components.emplace_back(c.get(), &copy);
    }
    for (const GameObject* child : src.children())
        copyTree(w, *child, &dst, map, components);
    return dst;
}

// Redirects references that point into the copied tree to the matching copies and leaves those to
// outside objects as they are. If A refers to its child B and to an outsider C, the copy of A
// refers to the copy of B and still to C.
Value remap(const Value& v, const RemapTable& map) {
    if (auto* r = v.as<Ref<GameObject>>()) {
        // The downcast below relies on copyTree having stored a GameObject under a GameObject's
        // handle; components are likewise stored under their own.
        auto it = map.find(r->handle());
        return it != map.end() ? Value(Ref<GameObject>(static_cast<GameObject*>(it->second))) : v;
    }
    if (auto* r = v.as<Ref<Component>>()) {
        auto it = map.find(r->handle());
        return it != map.end() ? Value(Ref<Component>(static_cast<Component*>(it->second))) : v;
    }
    if (auto* t = v.as<Template>()) {
        auto it = map.find(t->root.handle());
        return it != map.end()
                   ? Value(Template{Ref<GameObject>(static_cast<GameObject*>(it->second))})
                   : v;
    }
    // Lists are rebuilt element by element, so references nested at any depth are redirected too.
    if (auto* list = v.as<ValueList>()) {
        ValueList out;
        out.reserve(list->size());
        for (const Value& e : *list)
            out.push_back(remap(e, map));
        return out;
    }
    return v;
}

} // namespace

// The copy is built under an inactive holder so that no callback sees a half-copied object;
// it then goes to its place and wakes up in one step.
GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               GameObject* parent) {
    WorldImpl& w = *impl_;
    GameObject& holder = w.create("(instantiating)", nullptr);
    // Must come before copyTree, which adds components under this holder.
    holder.setActive(false);

    RemapTable map;
    std::vector<std::pair<const Component*, Component*>> components;
    GameObject& copy = copyTree(w, original, &holder, map, components);
    // Runs only once the whole tree exists, so that references to parents, siblings and later
    // children all find their copies in map.
    for (auto [src, dst] : components) {
        if (auto* b = dynamic_cast<const Behaviour*>(src))
            static_cast<Behaviour*>(dst)->setEnabled(b->enabled());
        for (const FieldInfo& f : src->type().fields)
            f.set(*dst, remap(f.get(*src), map));
    }
    // Only the root takes the requested pose; its descendants keep their copied local poses and
    // follow it.
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    // The copy has to leave the holder before the holder is discarded.
    w.reparent(copy, parent, true);
    w.discard(holder);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    // Takes the world pose, not the local one, since the new parent may differ from the
    // original's.
    return instantiate(original, original.transform().position(), original.transform().rotation(),
                       parent);
}

GameObject* World::instantiate(const Template& original, Vec3 position, Quat rotation,
                               GameObject* parent) {
    GameObject* root = original.root.get();
    // Unlike the overloads taking an object, this one can return null, and callers have to check
    // for it.
    if (!root) {
        log().error("instantiate: the template is empty or was unloaded");
        return nullptr;
    }
    return &instantiate(*root, position, rotation, parent);
}

} // namespace gs
