/*
 * Marks the cells obstacles cover, then answers walks over them. A route tries the straight line
 * first; if that is blocked, A* finds a chain of cells and a last pass thins it to the corners
 * that matter. Queries read the origin, size and flags that build sets, so a change of obstacles
 * or radius needs a new build. Flags lie row by row, at z * width_ + x.
 */
#include "runtime/navigation/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace gs::nav {

namespace {
// Open ground kept around the obstacles, so a walk can go round the outermost of them.
constexpr float kMargin = 4;
// Cells searched around a start or goal that lies inside a widened obstacle.
constexpr int kNearbyCells = 4;
} // namespace

// Measures the offset along the rectangle's own two sides and subtracts the half lengths; a
// negative rest means the point is within that side's span and counts as 0. With half lengths 2
// and 1 along x and z, the offset (5, 5) leaves 3 and 4, so the distance is 5.
float Footprint::distanceTo(float x, float z) const {
    float dx = x - centreX, dz = z - centreZ;
    float a = std::abs(dx * axisX + dz * axisZ) - halfA;
    float b = std::abs(-dx * axisZ + dz * axisX) - halfB;
    a = std::max(a, 0.0f);
    b = std::max(b, 0.0f);
    return std::sqrt(a * a + b * b);
}

// Adds the reach of both sides along x. Turned 45 degrees, half lengths 2 and 1 reach 0.707 * 2 +
// 0.707 * 1 = 2.12.
float Footprint::extentX() const {
    return std::abs(axisX) * halfA + std::abs(axisZ) * halfB;
}

float Footprint::extentZ() const {
    return std::abs(axisZ) * halfA + std::abs(axisX) * halfB;
}

void NavGrid::build(const std::vector<Footprint>& obstacles, float radius) {
    width_ = depth_ = 0;
    blocked_.clear();
    // Width 0 is what empty() tests, so returning here leaves a grid on which every line is clear.
    if (obstacles.empty()) return;
    float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    for (const Footprint& f : obstacles) {
        minX = std::min(minX, f.centreX - f.extentX());
        minZ = std::min(minZ, f.centreZ - f.extentZ());
        maxX = std::max(maxX, f.centreX + f.extentX());
        maxZ = std::max(maxZ, f.centreZ + f.extentZ());
    }
    // A one-metre square centred on the origin with radius 0.5 is padded by 4.5, so the grid runs
    // from -5 to 5 and is 20 cells wide.
    float pad = kMargin + radius;
    originX_ = minX - pad;
    originZ_ = minZ - pad;
    width_ = static_cast<int>(std::ceil((maxX + pad - originX_) / kCell));
    depth_ = static_cast<int>(std::ceil((maxZ + pad - originZ_) / kCell));
    blocked_.assign(static_cast<size_t>(width_) * static_cast<size_t>(depth_), 0);
    for (const Footprint& f : obstacles) {
        // Limits the work to the cells around this footprint. The distance test below makes the
        // decision, so cells off the corners of a turned rectangle stay open.
        float ex = f.extentX() + radius, ez = f.extentZ() + radius;
        int x0 = std::max(0, static_cast<int>(std::floor((f.centreX - ex - originX_) / kCell)));
        int z0 = std::max(0, static_cast<int>(std::floor((f.centreZ - ez - originZ_) / kCell)));
        int x1 = std::min(width_ - 1, static_cast<int>((f.centreX + ex - originX_) / kCell));
        int z1 = std::min(depth_ - 1, static_cast<int>((f.centreZ + ez - originZ_) / kCell));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                Vec3 c = centreOf({x, z}, 0);
                if (f.distanceTo(c.x, c.z) <= radius)
                    blocked_[static_cast<size_t>(z * width_ + x)] = 1;
            }
    }
}

NavGrid::Cell NavGrid::cellOf(Vec3 p) const {
    // A bare cast rounds toward zero and would put -0.4 in cell 0; floor gives -1, which counts as
    // outside.
    return {static_cast<int>(std::floor((p.x - originX_) / kCell)),
            static_cast<int>(std::floor((p.z - originZ_) / kCell))};
}

Vec3 NavGrid::centreOf(Cell c, float y) const {
    return {originX_ + (static_cast<float>(c.x) + 0.5f) * kCell, y,
            originZ_ + (static_cast<float>(c.z) + 0.5f) * kCell};
}

bool NavGrid::blockedAt(float x, float z) const {
    Cell c = cellOf({x, 0, z});
    return blocked(c.x, c.z);
}

bool NavGrid::clearLine(Vec3 a, Vec3 b) const {
    if (empty()) return true;
    float dx = b.x - a.x, dz = b.z - a.z;
    float len = std::sqrt(dx * dx + dz * dz);
    // Samples at most an eighth of a metre apart: one metre takes 8 steps and 9 tests. At least
    // one step keeps the division below valid when a and b coincide.
    int steps = std::max(1, static_cast<int>(std::ceil(len / (kCell * 0.25f))));
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        if (blockedAt(a.x + dx * t, a.z + dz * t)) return false;
    }
    return true;
}

// Looks outward ring by ring and takes the first open cell in scan order. The result must lie
// inside the grid because search indexes with it. That holds since blocked centres keep about
// kMargin, 4 metres, from the edge, while kNearbyCells reaches only 2; change the two together.
std::optional<NavGrid::Cell> NavGrid::nearestOpen(Cell c) const {
    if (!blocked(c.x, c.z)) return c;
    for (int ring = 1; ring <= kNearbyCells; ++ring)
        for (int dz = -ring; dz <= ring; ++dz)
            for (int dx = -ring; dx <= ring; ++dx) {
                // Skips the inside of the square, which smaller rings have already tested.
                if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
                if (!blocked(c.x + dx, c.z + dz)) return Cell{c.x + dx, c.z + dz};
            }
    return std::nullopt;
}

// A* over the cells (8 neighbours, no cutting of blocked corners). Cells outside the grid are
// open but not searched: start and goal are first brought onto its edge.
std::optional<std::vector<NavGrid::Cell>> NavGrid::search(Cell start, Cell goal) const {
    auto index = [&](Cell c) { return static_cast<size_t>(c.z * width_ + c.x); };
    // The cost with nothing in the way: 3 cells across and 1 down is two straight steps and one
    // diagonal, 3.41. It does not exceed the real cost, so the goal's cost is final when it leaves
    // the queue.
    auto heuristic = [&](Cell c) {
        float dx = static_cast<float>(std::abs(c.x - goal.x));
        float dz = static_cast<float>(std::abs(c.z - goal.z));
        return std::max(dx, dz) + 0.41421356f * std::min(dx, dz);
    };
    size_t cells = blocked_.size();
    std::vector<float> cost(cells, INFINITY);
    std::vector<int> from(cells, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[index(start)] = 0;
    open.push({heuristic(start), static_cast<int>(index(start))});
    while (!open.empty()) {
        auto [f, at] = open.top();
        open.pop();
        Cell c{at % width_, at / width_};
        if (c.x == goal.x && c.z == goal.z) break;
        float g = cost[static_cast<size_t>(at)];
        // A cheaper way to a cell is pushed as a second entry, and the dearer one is dropped here
        // when it surfaces. The small tolerance absorbs float rounding.
        if (f - heuristic(c) > g + 1e-4f) continue; // a stale entry
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                Cell n{c.x + dx, c.z + dz};
                if (!inside(n.x, n.z) || blocked(n.x, n.z)) continue;
                if (dx != 0 && dz != 0 && (blocked(c.x + dx, c.z) || blocked(c.x, c.z + dz)))
                    continue;
                float step = (dx != 0 && dz != 0) ? 1.41421356f : 1.0f;
                size_t ni = index(n);
                if (g + step >= cost[ni]) continue;
                cost[ni] = g + step;
                from[ni] = at;
                open.push({g + step + heuristic(n), static_cast<int>(ni)});
            }
    }
    // The start has no predecessor either, so a goal equal to the start must not be taken for
    // unreachable.
    if (from[index(goal)] < 0 && !(start.x == goal.x && start.z == goal.z)) return std::nullopt;
    std::vector<Cell> path;
    for (int at = static_cast<int>(index(goal)); at >= 0; at = from[static_cast<size_t>(at)])
        path.push_back({at % width_, at / width_});
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<std::vector<Vec3>> NavGrid::route(Vec3 from, Vec3 to) const {
    // An empty grid also returns here, so the clamps below are not given an upper bound of -1.
    if (clearLine(from, to)) return std::vector<Vec3>{to};
    auto clampCell = [&](Cell c) {
        return Cell{std::clamp(c.x, 0, width_ - 1), std::clamp(c.z, 0, depth_ - 1)};
    };
    auto start = nearestOpen(clampCell(cellOf(from)));
    Cell goalCell = clampCell(cellOf(to));
    auto goal = nearestOpen(goalCell);
    if (!start || !goal) return std::nullopt;
    auto cells = search(*start, *goal);
    if (!cells) return std::nullopt;
    // A target outside the grid is not blocked, so it stays the end point, reached from the edge
    // cell.
    Vec3 end = blocked(cellOf(to).x, cellOf(to).z) ? centreOf(*goal, to.y) : to;
    std::vector<Vec3> points;
    for (Cell c : *cells)
        points.push_back(centreOf(c, to.y));
    points.push_back(end);
    // Keeps only the corners: from each point, the farthest one still in straight sight.
    std::vector<Vec3> corners;
    Vec3 at = from;
    if (blocked(cellOf(from).x, cellOf(from).z)) {
        // Pressed into a widened obstacle: first back out to the open cell.
        at = centreOf(*start, to.y);
        corners.push_back(at);
    }
    size_t i = 0;
    while (i < points.size()) {
        // If no later point is in sight, the next one is taken anyway, so the loop moves on each
        // round.
        size_t far = i;
        for (size_t j = points.size(); j-- > i;)
            if (clearLine(at, points[j])) {
                far = j;
                break;
            }
        corners.push_back(points[far]);
        at = points[far];
        i = far + 1;
    }
    return corners;
}

} // namespace gs::nav
