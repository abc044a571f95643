/*
 * Awake settles the first waypoint or marks the follower idle, and Update then compares the
 * distance to the current waypoint on each frame. Once close enough, arrive chooses the next index
 * and headFor stores it and passes the destination to the agent. An idle follower never reaches
 * that path, which is what keeps the indexing of waypoints within bounds.
 */
#include "enemies/patrolligpoints.h"

#include "platform/constant_spin.h"
#include "platform/log.h"

#include <algorithm>
#include <string>

namespace gs {

GS_COMPONENT(Patrolligpoints);

void Patrolligpoints::Awake() {
    agent_ = getComponent<NavMeshAgent>();
    // Each follower has its own repeatable sequence.
    random_.seed(static_cast<unsigned>(creationOrder() + 1));
    // A follower that is not sequenced overwrites whatever start index was set, so the range test
    // below matters for sequenced ones.
    if (!sequenced && count() > 0) number = randomIndex();
    idle_ = count() == 0 || number < 0 || number >= count() || !agent_;
    if (idle_ && count() > 0)
        log().warning("Patrolligpoints on \"" + gameObject().path() + "\": " +
                      (agent_ ? "start index " + std::to_string(number) + " is not one of the " +
                                    std::to_string(count()) + " waypoints"
                              : std::string("no NavMeshAgent on the object")) +
                      "; it stays idle");
    if (!idle_) headFor(number);
}

void Patrolligpoints::Update() {
    if (idle_ || !agent_) return;
    if (Stop) {
        agent_->isStopped = true;
        return;
    }
    const Ref<GameObject>& target = waypoints[static_cast<size_t>(number)];
    if (!target) return;
    // The comparison is strict, so StoppingDistance must be above 0 for an arrival to register.
    if (distance(transform().position(), target->transform().position()) <
        static_cast<float>(StoppingDistance))
        arrive();
}

void Patrolligpoints::arrive() {
    if (!sequenced) {
        headFor(randomIndex());
        return;
    }
    int next = number + 1;
    if (next == count() && loop) {
        next = 0;
    } else if (next == count()) {
        // The halt comes from isStopped; the index still wraps to 0, because storing count() would
        // make the next Update read past the end of waypoints.
        agent_->isStopped = true;
        stopRotatingParts();
        next = 0;
    }
    headFor(next);
}

void Patrolligpoints::headFor(int index) {
    number = index;
    const Ref<GameObject>& target = waypoints[static_cast<size_t>(index)];
    if (target) agent_->setDestination(target->transform().position());
    agent_->speed = speed;
}

int Patrolligpoints::randomIndex() {
    // A picker's answer is clamped: with 4 waypoints, 7 becomes 3 and -1 becomes 0.
    if (pick_) return std::clamp(pick_(count()), 0, count() - 1);
    return std::uniform_int_distribution<int>(0, count() - 1)(random_);
}

void Patrolligpoints::stopRotatingParts() {
    // The open list walks the whole tree below this object, grandchildren included, but not the
    // object itself.
    std::vector<GameObject*> open(gameObject().children().begin(), gameObject().children().end());
    while (!open.empty()) {
        GameObject* part = open.back();
        open.pop_back();
        for (ConstantSpin* spin : part->getComponents<ConstantSpin>())
            spin->setEnabled(false);
        open.insert(open.end(), part->children().begin(), part->children().end());
    }
}

} // namespace gs
