#pragma once
// Navigation over the level's walkable ground. The ground is open except where static solid
// colliders (no Rigidbody, not triggers) stand between a step (0.25 m) and a head height
// (1 m) above the walker's position; those are walked round, widened by the walker's radius.
// The ground is built from the colliders when a walk first needs it and again after they
// change (enabled, disabled or moved).
//
// A navigation agent walks its object along such a route towards a destination at `speed`
// metres per second, keeping the object's height and turning it to face the way it walks;
// it does not walk into another walker (keepApart) but waits behind it.
// It stops when the rest of the route is `stoppingDistance` long (on open ground: that far
// short of the destination, distances measured on the ground) and stays there. While halted
// (`isStopped`) or switched off it does not move; a new destination does not clear the halt.

#include "platform/describe.h"

#include <optional>
#include <vector>

namespace gs {

class World;

namespace Navigation {
// The corners of a shortest walk from `from` to `to` for a walker of `radius`, ending at `to`
// (or at the nearest open spot when `to` lies just inside a widened obstacle); nothing when
// `to` cannot be reached. On open ground: just `to`.
std::optional<std::vector<Vec3>> route(World& world, Vec3 from, Vec3 to, float radius = 0.5f);
// Whether a walker of `radius` can go straight from `from` to `to`.
bool clearLine(World& world, Vec3 from, Vec3 to, float radius = 0.5f);
// Walkers keep apart: the step of `self` (a walker of `radius`) from `from` to `to`, or
// `from` when the step would take it deeper into another walker (as that one stood after its
// own last step). Each walker that moves calls it every step it walks, and so is seen by the
// others; one that stops calling leaves the crowd two frames later.
Vec3 keepApart(World& world, const GameObject& self, Vec3 from, Vec3 to, float radius);
} // namespace Navigation

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float stoppingDistance = 0;
    bool isStopped = false;
    float radius = 0.5f; // the walker's clearance from obstacles, metres

    // False (and no path) when the destination cannot be reached.
    bool setDestination(Vec3 destination);
    Vec3 destination() const { return destination_; }
    // Until resetPath; arriving keeps the path (and a remaining distance within the stopping
    // distance).
    bool hasPath() const { return hasPath_; }
    void resetPath();
    // Length of the rest of the route; 0 without a path.
    float remainingDistance() const;
    // The corners still ahead, the last being the destination.
    const std::vector<Vec3>& corners() const { return corners_; }
    // Metres per second of the last update.
    Vec3 velocity() const { return velocity_; }

    void Update();
    void OnDisable() { velocity_ = {}; }

    static void describe(Describe<NavMeshAgent>& d) {
        using C = NavMeshAgent;
        d.fields<&C::speed, &C::stoppingDistance, &C::isStopped, &C::radius>();
    }

private:
    Vec3 destination_;
    Vec3 velocity_;
    std::vector<Vec3> corners_;
    bool hasPath_ = false;
};

} // namespace gs
