// Walkers keeping apart: every walker that moves through keepApart leaves its place and size
// here; a step that would take a walker deeper into another is not taken, so a crowd queues
// round what it chases instead of piling into one spot (which also keeps the physics pairs
// between their bodies few). Places are looked up through a grid of cells rebuilt once a
// frame, so a step costs the walkers near it, not all of them. The cells are as wide as the
// widest two walkers together (plus what a walker may move within the frame), so a dense
// crowd costs each step the few walkers that could touch it.

#include "platform/nav_mesh_agent.h"
#include "platform/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace gs {
namespace {

// Metres added to the widest two walkers together: how far a walker may get from the cell it
// was filed in before the grid is filed again.
constexpr float kCellSlack = 0.5f;
constexpr float kSmallestCell = 1;
constexpr int kForgetFrames = 2; // a walker that stopped reporting leaves the crowd

struct Walker {
    Ref<GameObject> object;
    const GameObject* self = nullptr; // the key it is filed under
    Vec3 at;
    float radius = 0;
    int seen = 0;
};

long long cellKey(int x, int z) {
    return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z);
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
        w.self = &self;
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
    int cellOf(float v) const { return static_cast<int>(std::floor(v / cell_)); }

    bool blocked(const GameObject& self, Vec3 from, Vec3 to, float radius) const {
        // The next cells hold every filed walker that could touch one as wide as the widest;
        // a wider walker (new this frame) looks further.
        int reach =
            std::max(1, static_cast<int>(std::ceil((radius + widest_ + kCellSlack) / cell_)));
        int cx = cellOf(to.x), cz = cellOf(to.z);
        for (int dz = -reach; dz <= reach; ++dz)
            for (int dx = -reach; dx <= reach; ++dx) {
                auto cell = cells_.find(cellKey(cx + dx, cz + dz));
                if (cell == cells_.end()) continue;
                for (const Walker* w : cell->second) {
                    if (w->self == &self || !w->object) continue;
                    float apart = radius + w->radius;
                    float next = groundDistance(to, w->at);
                    if (next < apart && next < groundDistance(from, w->at)) return true;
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
        widest_ = 0;
        for (auto it = walkers_.begin(); it != walkers_.end();) {
            if (!it->second.object || frame_ - it->second.seen > kForgetFrames) {
                it = walkers_.erase(it);
                continue;
            }
            widest_ = std::max(widest_, it->second.radius);
            ++it;
        }
        cell_ = std::max(kSmallestCell, 2 * widest_ + kCellSlack);
        // Walkers stay where they are in the map until the next filing, so cells hold them
        // by address.
        for (auto& [key, walker] : walkers_)
            cells_[cellKey(cellOf(walker.at.x), cellOf(walker.at.z))].push_back(&walker);
    }

    World& world_;
    std::unordered_map<const GameObject*, Walker> walkers_;
    std::unordered_map<long long, std::vector<const Walker*>> cells_;
    float cell_ = kSmallestCell; // metres
    float widest_ = 0;           // the largest radius filed
    double builtAt_ = 0;
    bool started_ = false;
    int frame_ = 0;
};

} // namespace

Vec3 Navigation::keepApart(World& world, const GameObject& self, Vec3 from, Vec3 to, float radius) {
    return world.ensureSystem<CrowdSystem>(world).step(self, from, to, radius);
}

} // namespace gs
