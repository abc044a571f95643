#pragma once
// The routes of the development promotion server: the promotion document on
// "/games/getjson", a secondary document on "/secondary.json" and generated PNG pictures
// under "/pictures/". What the server does can be changed while it runs, so the game's
// handling of bad answers can be watched: GET "/dev/mode?set=ok|slow|fail|garbage".

#include <atomic>
#include <chrono>
#include <string>

namespace httplib {
class Server;
}

namespace gs::promodev {

enum class Mode { Ok, Slow, Fail, Garbage };

struct DevState {
    std::atomic<Mode> mode{Mode::Ok};
    std::atomic<int> games{4};                 // other games listed besides this one
    std::chrono::milliseconds slowDelay{3000}; // how long a slow answer waits per part
    std::string packageName = "com.example.gearshift";
};

// Names as the /dev/mode route and the command line take them; false for an unknown name.
bool parseMode(const std::string& name, Mode& out);

// A PNG file of width x height in one colour picked by seed.
std::string generatedPng(int width, int height, int seed);

// The promotion document listing this game first and then `games` other games, with
// picture addresses on base (for example "http://127.0.0.1:8080").
std::string promotionDocument(const DevState& state, const std::string& base);
std::string secondaryDocument(const DevState& state, const std::string& base);

void addRoutes(httplib::Server& server, DevState& state);

} // namespace gs::promodev
