// Reachability from the routing tables, and the settable double.
#include "services/fixed_reachability.h"
#include "services/system_reachability.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// Feeds hand-written routing tables in the Linux kernel's text layout to the IPv4 and IPv6
// parsers, then to SystemReachability through files in a temporary folder. The rows differ in
// device, flags and destination, which pins down what counts as a way out: a route that is up, is
// not a reject route and is not on lo. For IPv6 it must also be the default route. The last test
// sets a state on the double and reads it back.
const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Ipv4RoutesReachOut, NeedsAnUpRouteOffLoopback) {
    struct Case {
        const char* name;
        std::string rows;
        bool expected;
    };
    // Flags are hexadecimal bits: 0003 is up plus gateway, 0002 lacks the up bit, and 0201 is up
    // but carries the reject bit 0200. The 0001 row has no gateway and still counts, so a local
    // network is enough here. The garbage row has too few columns and must be passed over without
    // an error.
    const Case cases[] = {
        {"default route", "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", true},
        {"local network only", "wlan0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         true},
        {"loopback only", "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n", false},
        {"route not up", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false},
        {"reject route", "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", false},
        {"no routes", "", false},
        {"garbage", "eth0 nonsense\n\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ipv4RoutesReachOut(kIpv4Header + c.rows), c.expected) << c.name;
    // Without even the header line the answer is still false.
    EXPECT_FALSE(ipv4RoutesReachOut("")) << "empty file";
}

TEST(Ipv6RoutesReachOut, NeedsAnUpDefaultRouteOffLoopback) {
    // An IPv6 address is written as 32 hex digits without colons, so this is the all-zero address.
    const std::string zero(32, '0');
    // Only destination, prefix length, flags and device vary. The columns between are source, next
    // hop, metric and counters, held constant so that they cannot explain a different result.
    auto row = [&](const std::string& dest, const char* len, const char* flags, const char* dev) {
        return dest + " " + len + " " + zero + " 00 " + zero + " 00000400 00000002 00000000 " +
               flags + " " + dev + "\n";
    };
    struct Case {
        const char* name;
        std::string table;
        bool expected;
    };
    // The link-local row is up but has prefix length hex 40, that is 64 bits, so it is no default
    // route and does not count. The reject row on eth0 shows that the flag matters by itself,
    // since the lo row would fail on its device anyway.
    const Case cases[] = {
        {"default route", row(zero, "00", "00000003", "eth0"), true},
        {"link-local only", row("fe80" + std::string(28, '0'), "40", "00000001", "eth0"), false},
        {"loopback default (reject)", row(zero, "00", "00200200", "lo"), false},
        {"default reject off loopback", row(zero, "00", "00000201", "eth0"), false},
        {"default not up", row(zero, "00", "00000002", "eth0"), false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ipv6RoutesReachOut(c.table), c.expected) << c.name;
}

TEST(SystemReachability, ReadsEitherTable) {
    test::TempDir dir;
    const auto v4 = dir / "route";
    const auto v6 = dir / "ipv6_route";
    // The IPv4 table holds loopback alone throughout, so the change of answer below can come only
    // from the IPv6 table.
    test::writeFile(v4, std::string(kIpv4Header) +
                            "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n");
    test::writeFile(v6, "");
    EXPECT_EQ(SystemReachability(v4.string(), v6.string()).state(),
              NetworkReachability::NotReachable);

    test::writeFile(v6, std::string(32, '0') + " 00 " + std::string(32, '0') + " 00 " +
                            std::string(32, '0') + " 00000400 00000002 00000000 00000003 eth0\n");
    EXPECT_EQ(SystemReachability(v4.string(), v6.string()).state(),
              NetworkReachability::ViaLocalArea);
    // A table that cannot be opened counts as having no routes; it must not hide the route in the
    // other one.
    EXPECT_EQ(SystemReachability((dir / "absent").string(), v6.string()).state(),
              NetworkReachability::ViaLocalArea)
        << "one table is enough";
}

TEST(FixedReachability, ReportsWhatWasSet) {
    FixedReachability r(NetworkReachability::NotReachable);
    EXPECT_FALSE(r.reachable());
    r.set(NetworkReachability::ViaCarrier);
    EXPECT_TRUE(r.reachable());
    r.set(NetworkReachability::ViaLocalArea);
    EXPECT_EQ(r.state(), NetworkReachability::ViaLocalArea);
}

} // namespace
} // namespace gs
