// gearshift-promo-dev [--port N] [--mode ok|slow|fail|garbage] [--games N]
// A promotion server for development on 127.0.0.1 only. Prints its base address on the
// first line of standard output, then serves until it is stopped.

#include "promo_dev_routes.h"

#include <cstdio>
#include <httplib.h>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    gs::promodev::DevState state;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            port = std::stoi(argv[++i]);
        } else if (arg == "--games" && hasValue) {
            state.games = std::stoi(argv[++i]);
        } else if (arg == "--mode" && hasValue) {
            gs::promodev::Mode mode{};
            if (!gs::promodev::parseMode(argv[++i], mode)) {
                std::cerr << "gearshift-promo-dev: unknown mode " << argv[i] << "\n";
                return 2;
            }
            state.mode = mode;
        } else {
            std::cerr << "usage: gearshift-promo-dev [--port N] [--mode ok|slow|fail|garbage]"
                         " [--games N]\n";
            return 2;
        }
    }
    httplib::Server server;
    gs::promodev::addRoutes(server, state);
    const int bound = port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                               : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::cerr << "gearshift-promo-dev: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "http://127.0.0.1:" << bound << std::endl;
    server.listen_after_bind();
    return 0;
}
