// The level's walkable ground for navigation: grids built from the static solid colliders
// when a walk first needs them, one per height band and walker radius, and built again when
// those colliders change (enabled, disabled, moved or resized show in their poses and count).

#include "platform/collider.h"
#include "platform/nav_mesh_agent.h"
#include "platform/world.h"
#include "runtime/navigation/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace gs {
namespace {

// A collider stands in the way of a walker at height y when it reaches into the band from a
// step above the walker's position to its head: floors and low kerbs stay walkable.
constexpr float kStepHeight = 0.25f;
constexpr float kHeadHeight = 1.0f;

struct Box {
    Vec3 min, max;
};

Box worldBox(const Collider& c) {
    const Transform& t = c.transform();
    Vec3 half;
    switch (c.kind()) {
    case Collider::Kind::Box:
        half = static_cast<const BoxCollider&>(c).size * 0.5f;
        break;
    case Collider::Kind::Sphere: {
        float r = static_cast<const SphereCollider&>(c).radius;
        half = {r, r, r};
        break;
    }
    case Collider::Kind::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        float r = cap.radius, h = std::max(cap.height * 0.5f, r);
        half = {r, r, r};
        if (cap.direction == CapsuleDirection::X) half.x = h;
        if (cap.direction == CapsuleDirection::Y) half.y = h;
        if (cap.direction == CapsuleDirection::Z) half.z = h;
        break;
    }
    }
    Box box{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = c.center + Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                      (i & 4) ? half.z : -half.z};
        Vec3 p = t.transformPoint(corner);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

// A box turned only about the vertical keeps its own rectangle on the ground; anything else
// stands on the ground as its world bounds.
nav::Footprint footprintOf(const Collider& c, const Box& bounds) {
    auto fallback = nav::Footprint::box(bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z);
    if (c.kind() != Collider::Kind::Box) return fallback;
    const Transform& t = c.transform();
    Vec3 up = t.rotation() * Vec3::up();
    if (std::abs(up.y) < 0.999f) return fallback;
    Vec3 size = static_cast<const BoxCollider&>(c).size;
    Vec3 centre = t.transformPoint(c.center);
    Vec3 sideA = t.transformPoint(c.center + Vec3{size.x * 0.5f, 0, 0}) - centre;
    Vec3 sideB = t.transformPoint(c.center + Vec3{0, 0, size.z * 0.5f}) - centre;
    float halfA = std::sqrt(sideA.x * sideA.x + sideA.z * sideA.z);
    float halfB = std::sqrt(sideB.x * sideB.x + sideB.z * sideB.z);
    if (halfA < 1e-6f) return fallback;
    return {centre.x, centre.z, sideA.x / halfA, sideA.z / halfA, halfA, halfB};
}

bool isObstacle(const Collider& c) {
    return !c.isTrigger && !c.attachedRigidbody();
}

class NavigationSystem : public WorldSystem {
public:
    explicit NavigationSystem(World& world) : world_(world) {}

    const nav::NavGrid& gridFor(float height, float radius) {
        refreshSignature();
        Key key{static_cast<int>(std::floor(height * 4)), static_cast<int>(radius * 100)};
        auto [at, made] = grids_.try_emplace(key);
        if (made || at->second.signature != signature_) {
            at->second.grid.build(footprints(height), radius);
            at->second.signature = signature_;
        }
        return at->second.grid;
    }

    void sceneUnloading() override { grids_.clear(); }

private:
    using Key = std::pair<int, int>;
    struct Built {
        nav::NavGrid grid;
        uint64_t signature = 0;
    };

    template <class F>
    void eachObstacle(F&& f) const {
        for (Collider* c : world_.componentsOf<BoxCollider>())
            if (isObstacle(*c)) f(*c);
        for (Collider* c : world_.componentsOf<SphereCollider>())
            if (isObstacle(*c)) f(*c);
        for (Collider* c : world_.componentsOf<CapsuleCollider>())
            if (isObstacle(*c)) f(*c);
    }

    // Once per frame: a fingerprint of the obstacles (which ones, and their poses).
    void refreshSignature() {
        double now = world_.time().unscaledTime();
        if (now == checkedAt_ && checkedOnce_) return;
        checkedAt_ = now;
        checkedOnce_ = true;
        uint64_t s = 1469598103934665603ull;
        auto mix = [&](uint64_t v) { s = (s ^ v) * 1099511628211ull; };
        eachObstacle([&](const Collider& c) {
            mix(reinterpret_cast<uintptr_t>(&c));
            mix(c.transform().poseVersion());
        });
        signature_ = s;
    }

    std::vector<nav::Footprint> footprints(float height) const {
        std::vector<nav::Footprint> out;
        eachObstacle([&](const Collider& c) {
            Box b = worldBox(c);
            if (b.max.y <= height + kStepHeight || b.min.y >= height + kHeadHeight) return;
            out.push_back(footprintOf(c, b));
        });
        return out;
    }

    World& world_;
    std::map<Key, Built> grids_;
    uint64_t signature_ = 0;
    double checkedAt_ = 0;
    bool checkedOnce_ = false;
};

const nav::NavGrid& gridFor(World& world, float height, float radius) {
    return world.ensureSystem<NavigationSystem>(world).gridFor(height, radius);
}

} // namespace

std::optional<std::vector<Vec3>> Navigation::route(World& world, Vec3 from, Vec3 to, float radius) {
    return gridFor(world, from.y, radius).route(from, to);
}

bool Navigation::clearLine(World& world, Vec3 from, Vec3 to, float radius) {
    return gridFor(world, from.y, radius).clearLine(from, to);
}

} // namespace gs
