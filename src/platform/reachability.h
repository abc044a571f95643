#pragma once
// Whether the machine can reach the network at all (not whether a given server answers).

namespace gs {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability state() const = 0;
    bool reachable() const { return state() != NetworkReachability::NotReachable; }
};

} // namespace gs
