// The per-type lists behind World::componentsOf: enabled components on active objects, in
// creation order, kept by the lifecycle as components are enabled and disabled.

#include "runtime/world_impl.h"

#include <algorithm>

namespace gs {
namespace {

bool createdBefore(const Component* a, const Component* b) {
    return a->creationOrder() < b->creationOrder();
}

WorldImpl::TypeList* listOf(const std::vector<std::unique_ptr<WorldImpl::TypeList>>& lists,
                            const ComponentType& type) {
    // A handful of listed types: a scan over them beats a hash on every enable.
    for (const auto& l : lists)
        if (l->type == &type) return l.get();
    return nullptr;
}

} // namespace

const std::vector<Component*>& WorldImpl::componentsOf(const ComponentType& type) {
    if (TypeList* known = listOf(typeLists, type)) return known->items;
    // First asked for: one walk over every object gathers the type's enabled components.
    std::vector<Component*> items;
    for (const auto& o : objects)
        for (const auto& c : o->components())
            if (&c->type() == &type && c->enableCalled_) items.push_back(c.get());
    std::sort(items.begin(), items.end(), createdBefore);
    typeLists.push_back(std::make_unique<TypeList>(TypeList{&type, std::move(items)}));
    return typeLists.back()->items;
}

void WorldImpl::listEnabled(Component& c) {
    TypeList* list = listOf(typeLists, *c.type_);
    if (!list) return;
    auto& items = list->items;
    items.insert(std::upper_bound(items.begin(), items.end(), &c, createdBefore), &c);
}

void WorldImpl::unlistEnabled(Component& c) {
    TypeList* list = listOf(typeLists, *c.type_);
    if (!list) return;
    auto& items = list->items;
    auto at = std::lower_bound(items.begin(), items.end(), &c, createdBefore);
    if (at != items.end() && *at == &c) items.erase(at);
}

} // namespace gs
