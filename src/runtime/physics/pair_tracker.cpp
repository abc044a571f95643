/*
 * Compares the pairs remembered from the last step with this step's candidates and appends the
 * resulting events. Both lists are sorted by key, so a single merge pass tells apart pairs that
 * are gone, new or still there. Pairs that go on are collected in next_, which becomes the
 * remembered list at the end.
 */
#include "runtime/physics/pair_tracker.h"

#include "runtime/physics/access.h"

namespace gs::physics {
namespace {

// The id is compared as well, to catch a collider that is alive but no longer has the id it was
// tracked under.
bool stillRegistered(const Ref<Collider>& c, uint64_t id) {
    const Collider* collider = c.get();
    return collider && ColliderAccess::id(*collider) == id;
}

// Looser than begins, so a trigger pair hovering at the surface does not flicker: distances of
// -0.02, 0.004 and 0.02 give enter, stay and exit, while 0.004 alone starts nothing. A tracked
// solid pair lasts as long as it is a candidate.
bool keeps(const PairCandidate& c) {
    return c.trigger ? c.distance < PairTracker::kTriggerKeep : true;
}
bool begins(const PairCandidate& c) {
    return c.trigger ? c.distance < 0 : c.distance < PairTracker::kContactEnter;
}

} // namespace

void PairTracker::update(const std::vector<PairCandidate>& candidates) {
    next_.clear();
    size_t i = 0, j = 0;
    auto exitOf = [&](const Tracked& t) {
        if (!t.trigger) return;
        if (!stillRegistered(t.colliderA, t.key.a) || !stillRegistered(t.colliderB, t.key.b))
            return; // ended by a disable or destroy: silently
        exits.push_back({EventKind::TriggerExit, t.sideA, t.sideB});
    };
    auto track = [&](const PairCandidate& c) {
        next_.push_back({c.key, c.trigger, c.colliderA, c.colliderB, c.sideA, c.sideB});
    };
    while (i < pairs_.size() || j < candidates.size()) {
        // The tracked key comes before the next candidate's, so this step has no candidate for it.
        if (j == candidates.size() || (i < pairs_.size() && pairs_[i].key < candidates[j].key)) {
            exitOf(pairs_[i++]);
            continue;
        }
        const PairCandidate& c = candidates[j++];
        bool known = i < pairs_.size() && pairs_[i].key == c.key;
        if (known) {
            const Tracked& t = pairs_[i++];
            if (t.trigger != c.trigger) {
                // The pair changed between solid and trigger: end the old, start the new.
                exitOf(t);
            } else if (keeps(c)) {
                track(c);
                if (c.trigger) stays.push_back({EventKind::TriggerStay, c.sideA, c.sideB});
                continue;
            } else {
                exitOf(t);
                continue;
            }
        }
        if (!begins(c)) continue;
        track(c);
        if (c.trigger)
            enters.push_back({EventKind::TriggerEnter, c.sideA, c.sideB});
        else
            collisions.push_back({EventKind::CollisionEnter, c.sideA, c.sideB});
    }
    // Swapping keeps the memory of both lists for the next step.
    pairs_.swap(next_);
}

} // namespace gs::physics
