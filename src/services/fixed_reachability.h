#pragma once
// Reachability that reports whatever a test sets.

#include "platform/reachability.h"

namespace gs {

class FixedReachability final : public Reachability {
public:
    explicit FixedReachability(NetworkReachability state = NetworkReachability::ViaLocalArea)
        : state_(state) {}
    NetworkReachability state() const override { return state_; }
    void set(NetworkReachability state) { state_ = state; }

private:
    NetworkReachability state_;
};

} // namespace gs
