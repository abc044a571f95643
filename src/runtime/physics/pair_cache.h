#pragma once
// Bullet's hashed pair cache, knowing each proxy's pairs: removing a proxy (a destroyed bullet,
// a collider switched off) then costs its own pairs instead of a pass over every pair of the
// world, which made a frame with many live shots grow with the square of the objects in it.

#include <btBulletDynamicsCommon.h>
#include <unordered_map>
#include <vector>

namespace gs::physics {

class PairCache : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override;

private:
    void forget(btBroadphaseProxy* a, btBroadphaseProxy* b);
    std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

} // namespace gs::physics
