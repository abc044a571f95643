/*
 * Keeps a list of partners for each proxy beside Bullet's own pair table, so the pairs of one
 * proxy are found without a scan. Adding or removing a pair updates the lists of both proxies
 * along with the table, and the two records must stay in step.
 */
#include "runtime/physics/pair_cache.h"

#include <algorithm>

namespace gs::physics {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    // Bullet returns the existing pair when asked for it again and null when the pair is filtered
    // out. Only a grown count means a new pair, so no partner is listed twice.
    if (pair && getNumOverlappingPairs() > before) { // a new pair, not one already known
        partners_[a].push_back(b);
        partners_[b].push_back(a);
    }
    return pair;
}

void PairCache::forget(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    auto it = partners_.find(a);
    if (it == partners_.end()) return;
    auto& list = it->second;
    auto at = std::find(list.begin(), list.end(), b);
    // The order of partners does not matter, so the last one fills the gap and nothing is shifted.
    if (at != list.end()) {
        *at = list.back();
        list.pop_back();
    }
    if (list.empty()) partners_.erase(it);
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                       btDispatcher* dispatcher) {
    forget(a, b);
    forget(b, a);
    return btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto it = partners_.find(proxy);
    if (it == partners_.end()) return;
    // Cleaning frees what the pair holds but leaves the pair in the table, so the list can be
    // walked directly.
    for (btBroadphaseProxy* other : it->second)
        if (btBroadphasePair* pair = findPair(proxy, other))
            cleanOverlappingPair(*pair, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                      btDispatcher* dispatcher) {
    auto it = partners_.find(proxy);
    if (it == partners_.end()) return;
    // A copy, because each removal takes an entry out of the original list and the last one erases
    // it.
    std::vector<btBroadphaseProxy*> others = it->second;
    for (btBroadphaseProxy* other : others)
        removeOverlappingPair(proxy, other, dispatcher);
}

} // namespace gs::physics
