/*
 * Decides whether the machine has a way onto a network, without sending anything. state() reads
 * the IPv4 and IPv6 routing tables as text; anyLine() splits them into lines and fields and stops
 * at the first route that the test for that family accepts. Only when neither file can be opened
 * does state() look at the interface list. The answer says that a route or address exists, not
 * that a host replies.
 */
#include "services/system_reachability.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <netinet/in.h>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace gs {
namespace {

constexpr unsigned long kRouteUp = 0x0001;     // RTF_UP
constexpr unsigned long kRouteReject = 0x0200; // RTF_REJECT

std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string f; in >> f;)
        out.push_back(f);
    return out;
}

// stoul() stops at the first character that is no hex digit, so "12zz" would read as 0x12;
// comparing used with the length refuses it.
std::optional<unsigned long> hex(const std::string& text) {
    try {
        std::size_t used = 0;
        unsigned long v = std::stoul(text, &used, 16);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class Accept>
bool anyLine(std::string_view table, bool skipHeader, Accept accept) {
    bool first = true;
    while (!table.empty()) {
        const auto end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        // The last line may lack its newline. npos + 1 wraps to 0, so without this case substr()
        // would return the same text and the loop would never end.
        table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
        if (std::exchange(first, false) && skipHeader) continue;
        if (accept(fields(line))) return true;
    }
    return false;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct IfaddrsDeleter {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

} // namespace

bool ipv4RoutesReachOut(std::string_view table) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT
    return anyLine(table, true, [](const std::vector<std::string>& f) {
        // Flags of 0003 pass the test below; 0201 is up but a reject route, so it does not.
        if (f.size() < 4 || f[0] == "lo") return false;
        auto flags = hex(f[3]);
        return flags && (*flags & kRouteUp) && !(*flags & kRouteReject);
    });
}

bool ipv6RoutesReachOut(std::string_view table) {
    // dest dest_len src src_len next_hop metric refcnt use flags iface
    return anyLine(table, false, [](const std::vector<std::string>& f) {
        if (f.size() < 10 || f[9] == "lo") return false;
        auto prefixLength = hex(f[1]);
        auto flags = hex(f[8]);
        // Only a default route, with prefix length 0, counts: link-local and multicast routes
        // exist without a way out.
        return prefixLength && *prefixLength == 0 && flags && (*flags & kRouteUp) &&
               !(*flags & kRouteReject);
    });
}

bool interfacesReachOut() {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) return false;
    std::unique_ptr<ifaddrs, IfaddrsDeleter> list(raw);
    for (const ifaddrs* a = list.get(); a; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        if (a->ifa_addr->sa_family == AF_INET) return true;
        if (a->ifa_addr->sa_family == AF_INET6) {
            sockaddr_in6 v6{};
            std::memcpy(&v6, a->ifa_addr, sizeof v6);
            // An interface can give itself a link-local address without a router, so one proves
            // nothing about a way out.
            if (!IN6_IS_ADDR_LINKLOCAL(&v6.sin6_addr)) return true;
        }
    }
    return false;
}

NetworkReachability SystemReachability::state() const {
    auto v4 = readFile(ipv4RouteFile_);
    auto v6 = readFile(ipv6RouteFile_);
    bool out = false;
    // One readable table is enough to decide: if it is empty it means no route, and the interfaces
    // are not asked.
    if (v4 || v6)
        out = (v4 && ipv4RoutesReachOut(*v4)) || (v6 && ipv6RoutesReachOut(*v6));
    else
        out = interfacesReachOut();
    return out ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

} // namespace gs
