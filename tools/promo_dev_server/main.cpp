// gearshift-promo-dev [--port N] [--mode ok|slow|fail|garbage] [--games N]
// A promotion server for development on 127.0.0.1 only. Prints its base address on the
// first line of standard output, then serves until it is stopped.

#include "promo_dev_routes.h"

#include <charconv>
#include <cstdio>
#include <httplib.h>
#include <iostream>
#include <optional>
#include <string>

namespace {

const char* const kUsage =
    "usage: gearshift-promo-dev [--port N] [--mode ok|slow|fail|garbage] [--games N]\n"
    "       gearshift-promo-dev --help\n";

const char* const kHelp =
    "gearshift-promo-dev: a promotion server for development on 127.0.0.1. It prints its base\n"
    "address on the first line of standard output, then serves until it is stopped; its mode\n"
    "can be changed while it runs: curl 'ADDRESS/dev/mode?set=slow'.\n"
    "\n"
    "  --port N      port to listen on, 1 to 65535 (default: any free port)\n"
    "  --mode MODE   ok (default), slow, fail or garbage answers\n"
    "  --games N     other games the feed lists, 0 to 1000 (default: 4)\n"
    "  -h, --help    print this help and exit\n";

int usage(const std::string& problem) {
    std::cerr << "gearshift-promo-dev: " << problem << "\n" << kUsage;
    return 2;
}

std::optional<int> wholeNumber(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "80x", " 80" and "+80" fail, as does a value too large for
    // int. "-1" parses but is then below low.
    if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv) {
    // Declared before the server, so it outlives the route handlers that refer to it.
    gs::promodev::DevState state;
    // 0 stands for any free port; --port itself does not accept it.
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Arguments are handled in order, so an error before --help is reported instead of the
        // help.
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp << "\n" << kUsage;
            return 0;
        }
        // Checked before the value, so a mistyped option at the end is called unknown, not short
        // of a value.
        if (arg != "--port" && arg != "--games" && arg != "--mode")
            return usage("unknown option " + arg);
        if (i + 1 >= argc) return usage(arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--port") {
            auto n = wholeNumber(value, 1, 65535);
            if (!n) return usage("--port " + value + ": expected a port from 1 to 65535");
            port = *n;
        } else if (arg == "--games") {
            auto n = wholeNumber(value, 0, 1000);
            if (!n) return usage("--games " + value + ": expected a whole number from 0 to 1000");
            state.games = *n;
        } else {
            gs::promodev::Mode mode{};
            if (!gs::promodev::parseMode(value, mode))
                return usage("unknown mode " + value + " (ok, slow, fail or garbage)");
            state.mode = mode;
        }
    }
    httplib::Server server;
    gs::promodev::addRoutes(server, state);
    // Both ways end in the bound port or -1: bind_to_port only reports success, so the requested
    // port is put in its place. Binding apart from listening makes the real port known before the
    // address is printed.
    const int bound = port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                               : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::cerr << "gearshift-promo-dev: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // endl flushes, so a program reading this through a pipe gets the address before the next call
    // blocks.
    std::cout << "http://127.0.0.1:" << bound << std::endl;
    server.listen_after_bind();
    return 0;
}
