/*
 * Walks an object along the corners of a route at a set speed. Setting a destination fetches the
 * corners; each update then spends a distance budget on them, passes the resulting spot through
 * keepApart and only afterwards moves and turns the transform. Distances ignore height, and the
 * object keeps its own y while walking.
 */
#include "platform/nav_mesh_agent.h"

#include "platform/world.h"

#include <algorithm>
#include <cmath>

namespace gs {

GS_COMPONENT(NavMeshAgent);

namespace {
Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}
} // namespace

bool NavMeshAgent::setDestination(Vec3 destination) {
    destination_ = destination;
    auto route = Navigation::route(world(), transform().position(), destination, radius);
    // When no route is found the old corners are dropped too, so the agent does not go on toward
    // its former goal.
    hasPath_ = route.has_value();
    corners_ = route ? std::move(*route) : std::vector<Vec3>{};
    return hasPath_;
}

void NavMeshAgent::resetPath() {
    hasPath_ = false;
    corners_.clear();
    velocity_ = {};
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    float total = 0;
    Vec3 at = transform().position();
    for (Vec3 c : corners_) {
        total += length(flat(c - at));
        at = c;
    }
    return total;
}

void NavMeshAgent::Update() {
    velocity_ = {};
    if (!hasPath_ || isStopped || corners_.empty()) return;
    float dt = time().deltaTime();
    float left = remainingDistance() - std::max(0.0f, stoppingDistance);
    if (left <= 1e-5f || dt <= 0) return;
    Transform& t = transform();
    // Speed 4 over 0.1 seconds allows 0.4 metres, but with 0.3 left before the stopping distance
    // only 0.3 is walked.
    float budget = std::min(speed * dt, left);
    Vec3 start = t.position(), at = start, heading;
    // Walks corner by corner; a corner reached is dropped, except the destination itself.
    while (budget > 1e-6f && !corners_.empty()) {
        Vec3 to = flat(corners_.front() - at);
        float d = length(to);
        if (d <= 1e-5f) {
            if (corners_.size() == 1) break;
            corners_.erase(corners_.begin());
            continue;
        }
        float step = std::min(budget, d);
        heading = to / d;
        at = at + heading * step;
        budget -= step;
        if (step >= d - 1e-5f && corners_.size() > 1) corners_.erase(corners_.begin());
    }
    Vec3 next = Navigation::keepApart(world(), gameObject(), start, {at.x, start.y, at.z}, radius);
    // Velocity was zeroed at the top, so a waiting agent reports none.
    if (next == start) return; // waits behind another walker
    t.setPosition(next);
    if (length(heading) > 0) t.setRotation(Quat::lookRotation(heading));
    velocity_ = flat(next - start) / dt;
}

} // namespace gs
