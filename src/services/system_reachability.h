#pragma once
// Network reachability read from the machine's routing tables: reachable over the local area
// when an IPv4 route or an IPv6 default route that is up leaves through an interface other
// than loopback. Without routing tables, an interface that is up and running, not loopback
// and has an address counts instead.

#include "platform/reachability.h"

#include <string>
#include <string_view>

namespace gs {

class SystemReachability final : public Reachability {
public:
    SystemReachability() = default;
    // Other table files, for tests.
    SystemReachability(std::string ipv4RouteFile, std::string ipv6RouteFile)
        : ipv4RouteFile_(std::move(ipv4RouteFile)), ipv6RouteFile_(std::move(ipv6RouteFile)) {}

    NetworkReachability state() const override;

private:
    std::string ipv4RouteFile_ = "/proc/net/route";
    std::string ipv6RouteFile_ = "/proc/net/ipv6_route";
};

// The text of /proc/net/route: true when it lists a route that is up on a non-loopback
// interface.
bool ipv4RoutesReachOut(std::string_view table);
// The text of /proc/net/ipv6_route: true when it lists an IPv6 default route that is up, not a
// reject route, on a non-loopback interface.
bool ipv6RoutesReachOut(std::string_view table);
// Whether any interface is up, running, not loopback and carries an IPv4 or a non-link-local
// IPv6 address.
bool interfacesReachOut();

} // namespace gs
