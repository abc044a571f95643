#pragma once
// Turns the touching collider pairs of each step into enter, stay and exit events.
//
// A trigger pair enters when the shapes overlap (negative distance), stays while they are
// within kTriggerKeep of each other, and exits at the first step they are not. A solid pair
// enters when the shapes come within kContactEnter and is forgotten when the contact breaks.
// A pair with a collider that was disabled or destroyed since the last step is forgotten
// without an event.

#include "platform/collider.h"
#include "runtime/physics/events.h"

#include <compare>
#include <cstdint>
#include <vector>

namespace gs::physics {

struct PairKey {
    uint64_t a = 0, b = 0; // collider ids, a < b
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct PairCandidate {
    PairKey key;
    float distance = 0; // the smallest contact distance of the pair in this step, metres
    bool trigger = false;
    Ref<Collider> colliderA, colliderB;
    EventSide sideA, sideB;
};

class PairTracker {
public:
    static constexpr float kTriggerKeep = 0.01f;
    static constexpr float kContactEnter = 0.01f;

    // `candidates` must be sorted by key, one per key. Appends this step's events to the
    // four lists, each in key order.
    void update(const std::vector<PairCandidate>& candidates);

    std::vector<Event> enters, stays, exits, collisions;
    size_t tracked() const { return pairs_.size(); }
    void clear() { pairs_.clear(); }

private:
    struct Tracked {
        PairKey key;
        bool trigger;
        Ref<Collider> colliderA, colliderB;
        EventSide sideA, sideB;
    };
    std::vector<Tracked> pairs_, next_;
};

} // namespace gs::physics
