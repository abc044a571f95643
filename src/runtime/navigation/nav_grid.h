#pragma once
// The walkable ground as a grid of half-metre cells on the ground plane: a cell is blocked
// when an obstacle's footprint, widened by the walker's radius, covers its centre. Outside the
// grid everything is open, so a grid with no obstacles routes every walk in a straight line.

#include "platform/math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gs::nav {

// An obstacle's extent on the ground (x and z, metres): a rectangle with its centre, the unit
// direction of its first side and the half lengths of its two sides.
struct Footprint {
    float centreX, centreZ;
    float axisX = 1, axisZ = 0;
    float halfA, halfB;

    static Footprint box(float minX, float minZ, float maxX, float maxZ) {
        return {(minX + maxX) / 2, (minZ + maxZ) / 2, 1, 0, (maxX - minX) / 2, (maxZ - minZ) / 2};
    }
    // Distance from a point on the ground to the rectangle (0 inside).
    float distanceTo(float x, float z) const;
    // Half the extent on the x and z axes of the ground.
    float extentX() const;
    float extentZ() const;
};

class NavGrid {
public:
    static constexpr float kCell = 0.5f;

    // Blocks every cell whose centre lies within `radius` of a footprint.
    void build(const std::vector<Footprint>& obstacles, float radius);

    bool empty() const { return width_ == 0; }
    bool blockedAt(float x, float z) const;
    // Whether a walker can go straight from a to b (heights ignored).
    bool clearLine(Vec3 a, Vec3 b) const;
    // The corners of a shortest walk from `from` to `to`, ending at `to` (or, when `to` lies
    // just inside a widened obstacle, at the nearest open cell); nothing when no walk exists.
    std::optional<std::vector<Vec3>> route(Vec3 from, Vec3 to) const;

private:
    struct Cell {
        int x, z;
    };
    bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
    bool blocked(int x, int z) const {
        return inside(x, z) && blocked_[static_cast<size_t>(z * width_ + x)] != 0;
    }
    Cell cellOf(Vec3 p) const;
    Vec3 centreOf(Cell c, float y) const;
    std::optional<Cell> nearestOpen(Cell c) const;
    std::optional<std::vector<Cell>> search(Cell start, Cell goal) const;

    float originX_ = 0, originZ_ = 0;
    int width_ = 0, depth_ = 0;
    std::vector<uint8_t> blocked_;
};

} // namespace gs::nav
