#pragma once
// Waypoint follower driving the navigation agent on its object. Sequenced, it visits the
// waypoints from `number` on in order and, at the last, halts the agent and stops the rotating
// parts among its children for good; otherwise it picks random waypoints for ever. While
// `Stop` is on the agent is halted every frame. With `loop` a sequenced follower goes from the
// last waypoint back to the first and on for ever (an enemy car's route). Without waypoints
// (or with a start index outside them) it stays idle.

#include "platform/behaviour.h"
#include "platform/nav_mesh_agent.h"

#include <functional>
#include <random>
#include <vector>

namespace gs {

struct Patrolligpoints : Behaviour {
    std::vector<Ref<GameObject>> waypoints;
    int number = 0;
    float speed = 1.0f;
    bool Stop = false;
    bool sequenced = false;
    int StoppingDistance = 0;
    bool loop = false;

    void Awake();
    void Update();

    // Replaces the random pick: an index in [0, count) for `count` waypoints.
    void setPicker(std::function<int(int count)> pick) { pick_ = std::move(pick); }

    static void describe(Describe<Patrolligpoints>& d) {
        using C = Patrolligpoints;
        d.fields<&C::waypoints, &C::number, &C::speed, &C::Stop, &C::sequenced,
                 &C::StoppingDistance, &C::loop>();
    }

private:
    int count() const { return static_cast<int>(waypoints.size()); }
    int randomIndex();
    void headFor(int index);
    void arrive();
    void stopRotatingParts();

    NavMeshAgent* agent_ = nullptr;
    bool idle_ = false;
    std::function<int(int)> pick_;
    std::minstd_rand random_;
};

} // namespace gs
