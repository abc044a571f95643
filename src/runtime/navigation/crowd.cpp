// Walkers keeping apart: every walker that moves through keepApart leaves its place and size
// here; a step that would take a walker deeper into another is not taken, so a crowd queues
// round what it chases instead of piling into one spot (which also keeps the physics pairs
// between their bodies few). Places are looked up through a grid of cells rebuilt once a
// frame, so a step costs the walkers near it, not all of them.

#include "platform/nav_mesh_agent.h"
#include "platform/world.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace gs {
namespace {

constexpr float kCell = 3;       // metres; wider than two walkers' radii together
constexpr int kForgetFrames = 2; // a walker that stopped reporting leaves the crowd

struct Walker {
    Ref<GameObject> object;
    Vec3 at;
    float radius = 0;
    int seen = 0;
};

long long cellKey(int x, int z) {
    return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z);
}
int cellOf(float v) {
    return static_cast<int>(std::floor(v / kCell));
}
float groundDistance(Vec3 a, Vec3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

class CrowdSystem : public WorldSystem {
public:
    explicit CrowdSystem(World& world) : world_(world) {}

    Vec3 step(const GameObject& self, Vec3 from, Vec3 to, float radius) {
        refresh();
        Vec3 result = blocked(self, from, to, radius) ? from : to;
        Walker& w = walkers_[&self];
        if (!w.object) w.object = const_cast<GameObject*>(&self);
        w.at = result;
        w.radius = radius;
        w.seen = frame_;
        return result;
    }

    void sceneUnloading() override {
        walkers_.clear();
        cells_.clear();
    }

private:
    bool blocked(const GameObject& self, Vec3 from, Vec3 to, float radius) const {
        int cx = cellOf(to.x), cz = cellOf(to.z);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                auto cell = cells_.find(cellKey(cx + dx, cz + dz));
                if (cell == cells_.end()) continue;
                for (const GameObject* other : cell->second) {
                    if (other == &self) continue;
                    auto w = walkers_.find(other);
                    if (w == walkers_.end() || !w->second.object) continue;
                    float apart = radius + w->second.radius;
                    float next = groundDistance(to, w->second.at);
                    if (next < apart && next < groundDistance(from, w->second.at)) return true;
                }
            }
        return false;
    }

    // Once a frame: forgets walkers gone or silent and files the rest by cell.
    void refresh() {
        double now = world_.time().unscaledTime();
        if (started_ && now == builtAt_) return;
        started_ = true;
        builtAt_ = now;
        ++frame_;
        cells_.clear();
        for (auto it = walkers_.begin(); it != walkers_.end();) {
            if (!it->second.object || frame_ - it->second.seen > kForgetFrames) {
                it = walkers_.erase(it);
                continue;
            }
            cells_[cellKey(cellOf(it->second.at.x), cellOf(it->second.at.z))].push_back(it->first);
            ++it;
        }
    }

    World& world_;
    std::unordered_map<const GameObject*, Walker> walkers_;
    std::unordered_map<long long, std::vector<const GameObject*>> cells_;
    double builtAt_ = 0;
    bool started_ = false;
    int frame_ = 0;
};

} // namespace

Vec3 Navigation::keepApart(World& world, const GameObject& self, Vec3 from, Vec3 to, float radius) {
    return world.ensureSystem<CrowdSystem>(world).step(self, from, to, radius);
}

} // namespace gs
