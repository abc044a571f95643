/*
 * Keeps a sorted list of objects for each key and answers lookups by walking the list of that one
 * key. The pointers are not owned, so an object must be removed before it is destroyed, under the
 * same key it was added with. Its creation order must not change while it is listed, since both
 * insertion and removal search by it.
 */
#pragma once
// Objects by name or by tag, each bucket in creation order, so "the first active object
// named X" is a walk over the few objects that carry that name, not over the world.

#include "platform/object.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gs {

class ObjectIndex {
public:
    void add(const std::string& key, GameObject& object) {
        auto it = buckets_.find(key);
        if (it == buckets_.end()) it = buckets_.emplace(key, std::vector<GameObject*>{}).first;
        auto& bucket = it->second;
        // A renamed object may be older than those already listed: order 5 joining 3 and 9 goes
        // between them, not at the end.
        auto at = std::upper_bound(bucket.begin(), bucket.end(), object.creationOrder(), byOrder);
        bucket.insert(at, &object);
    }
    void remove(const std::string& key, GameObject& object) {
        auto it = buckets_.find(key);
        if (it == buckets_.end()) return;
        auto& bucket = it->second;
        auto at = std::lower_bound(
            bucket.begin(), bucket.end(), &object,
            [](GameObject* a, GameObject* b) { return a->creationOrder() < b->creationOrder(); });
        // The search gives only the place where the object would be, so the pointer is compared
        // before anything is erased.
        if (at != bucket.end() && *at == &object) bucket.erase(at);
        if (bucket.empty()) buckets_.erase(it);
    }
    GameObject* firstActive(std::string_view key) const {
        auto it = buckets_.find(key);
        if (it == buckets_.end()) return nullptr;
        for (GameObject* o : it->second)
            if (o->activeInHierarchy()) return o;
        return nullptr;
    }
    std::vector<GameObject*> allActive(std::string_view key) const {
        std::vector<GameObject*> out;
        auto it = buckets_.find(key);
        if (it == buckets_.end()) return out;
        for (GameObject* o : it->second)
            if (o->activeInHierarchy()) out.push_back(o);
        return out;
    }

private:
    // The is_transparent mark, here and in equal_to<>, lets find take a string_view without
    // building a std::string first.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static bool byOrder(uint64_t order, const GameObject* o) { return order < o->creationOrder(); }
    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> buckets_;
};

} // namespace gs
