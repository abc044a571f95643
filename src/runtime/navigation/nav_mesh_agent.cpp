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
    hasPath_ = true;
    return true;
}

void NavMeshAgent::resetPath() {
    hasPath_ = false;
    velocity_ = {};
}

float NavMeshAgent::remainingDistance() const {
    return hasPath_ ? length(flat(destination_ - transform().position())) : 0.0f;
}

void NavMeshAgent::Update() {
    velocity_ = {};
    if (!hasPath_ || isStopped) return;
    Transform& t = transform();
    Vec3 to = flat(destination_ - t.position());
    float distance = length(to);
    float left = distance - std::max(0.0f, stoppingDistance);
    float dt = time().deltaTime();
    if (left <= 1e-5f || dt <= 0) return;
    Vec3 dir = to / distance;
    float step = std::min(speed * dt, left);
    t.setPosition(t.position() + dir * step);
    t.setRotation(Quat::lookRotation(dir));
    velocity_ = dir * (step / dt);
}

} // namespace gs
