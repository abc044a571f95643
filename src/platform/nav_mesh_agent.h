#pragma once
// A navigation agent: walks its object towards a destination over the flat ground, in a
// straight line at `speed` metres per second, keeping the object's height and turning it to
// face the way it walks. It stops `stoppingDistance` short of the destination (distances are
// measured on the ground, ignoring height) and stays there. While halted (`isStopped`) or
// switched off it does not move; a new destination does not clear the halt.

#include "platform/describe.h"

namespace gs {

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float stoppingDistance = 0;
    bool isStopped = false;

    // Always succeeds on the flat ground.
    bool setDestination(Vec3 destination);
    Vec3 destination() const { return destination_; }
    // Until resetPath; arriving keeps the path (and a remaining distance within the stopping
    // distance).
    bool hasPath() const { return hasPath_; }
    void resetPath();
    // Ground distance to the destination; 0 without a path.
    float remainingDistance() const;
    // Metres per second of the last update.
    Vec3 velocity() const { return velocity_; }

    void Update();
    void OnDisable() { velocity_ = {}; }

    static void describe(Describe<NavMeshAgent>& d) {
        using C = NavMeshAgent;
        d.fields<&C::speed, &C::stoppingDistance, &C::isStopped>();
    }

private:
    Vec3 destination_;
    Vec3 velocity_;
    bool hasPath_ = false;
};

} // namespace gs
