/*
 * Serves made-up promotion feeds and generated pictures over HTTP, with good, slow or broken
 * answers. Feed and picture handlers go through misbehave(), which may wait or answer in their
 * place, and build the real answer only when it returns true. The feeds link to pictures on the
 * same server, drawn on request from the number in the address. The handlers share one DevState,
 * whose mode /dev/mode changes while the server runs.
 */
#include "promo_dev_routes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace gs::promodev {
namespace {

// The context is the string being filled; appending keeps it right however many pieces the data
// comes in.
void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

std::string baseOf(const httplib::Request& req) {
    // Uses the address the client itself asked for, so picture links follow whatever port was
    // bound.
    return "http://" + req.get_header_value("Host");
}

std::string picture(const std::string& base, const char* kind, int n) {
    return base + "/pictures/" + kind + "/" + std::to_string(n) + ".png";
}

// Applies the server's mode to an answer; false when the answer is already given.
bool misbehave(const DevState& state, httplib::Response& res) {
    // Read once per answer, as /dev/mode may change it from another thread.
    switch (state.mode.load()) {
    case Mode::Ok:
        return true;
    case Mode::Slow:
        std::this_thread::sleep_for(state.slowDelay);
        return true;
    case Mode::Fail:
        res.status = 503;
        res.set_content("promotion server told to fail", "text/plain");
        return false;
    case Mode::Garbage:
        // No error status is set, so the answer looks like a success until its body is read.
        res.set_content("\x01\x02 this is not what was asked for {[", "application/octet-stream");
        return false;
    }
    return true;
}

// Picture sizes by kind: square icons, wide banners, tall full-screen pictures.
bool pictureSize(const std::string& kind, int& width, int& height) {
    // The comma operators set both sizes and then yield true; an unknown kind leaves them
    // untouched.
    if (kind == "icon") return width = 64, height = 64, true;
    if (kind == "image") return width = 256, height = 64, true;
    if (kind == "fullimage") return width = 128, height = 256, true;
    return false;
}

} // namespace

bool parseMode(const std::string& name, Mode& out) {
    if (name == "ok") return out = Mode::Ok, true;
    if (name == "slow") return out = Mode::Slow, true;
    if (name == "fail") return out = Mode::Fail, true;
    if (name == "garbage") return out = Mode::Garbage, true;
    return false;
}

std::string generatedPng(int width, int height, int seed) {
    // This is (seed * 47) % 190, as * and % go left to right. Seed 1 gives 107, 173, 149 and seed
    // 4 gives 248, 102, 236. Each channel tops out at 249, which fits a byte and stays apart from
    // the white border.
    const unsigned char r = static_cast<unsigned char>(60 + seed * 47 % 190);
    const unsigned char g = static_cast<unsigned char>(90 + seed * 83 % 160);
    const unsigned char b = static_cast<unsigned char>(120 + seed * 29 % 130);
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            const unsigned char white = 255;
            pixels.insert(pixels.end(), {edge ? white : r, edge ? white : g, edge ? white : b});
        }
    std::string out;
    stbi_write_png_to_func(appendTo, &out, width, height, 3, pixels.data(), width * 3);
    return out;
}

std::string promotionDocument(const DevState& state, const std::string& base) {
    nlohmann::json games = nlohmann::json::array();
    // This entry comes first and is added even when games is 0, so the list holds games + 1
    // entries. Interstitial is a string while its neighbours are numbers, so a reader has to take
    // both.
    games.push_back({{"packagename", state.packageName},
                     {"BannerAd", 1},
                     {"Interstitial", "1"},
                     {"Slider", 1}});
    for (int n = 0; n < state.games; ++n) {
        games.push_back({{"packagename", "com.example.other" + std::to_string(n)},
                         {"icon", picture(base, "icon", n)},
                         {"linkofgame", "https://store.example.com/app/other" + std::to_string(n)},
                         {"image", picture(base, "image", n)},
                         {"fullimage", picture(base, "fullimage", n)},
                         {"GameName", "Other Game " + std::to_string(n)}});
    }
    return nlohmann::json{{"title", "Development promotion"}, {"games", games}}.dump(2);
}

std::string secondaryDocument(const DevState& state, const std::string& base) {
    nlohmann::json games = nlohmann::json::array();
    // Picture numbers start at 100, so they stay apart from the main feed's while that lists at
    // most 100 other games.
    for (int n = 0; n < state.games; ++n)
        games.push_back({{"icon", picture(base, "icon", 100 + n)},
                         {"linkofgame", "https://store.example.com/app/more" + std::to_string(n)}});
    return nlohmann::json{{"title", "Development secondary promotion"}, {"games", games}}.dump(2);
}

// The handlers keep a reference to state, so it must outlive the server.
void addRoutes(httplib::Server& server, DevState& state) {
    server.Get("/games/getjson", [&state](const httplib::Request& req, httplib::Response& res) {
        if (misbehave(state, res))
            res.set_content(promotionDocument(state, baseOf(req)), "application/json");
    });
    server.Get("/secondary.json", [&state](const httplib::Request& req, httplib::Response& res) {
        if (misbehave(state, res))
            res.set_content(secondaryDocument(state, baseOf(req)), "application/json");
    });
    server.Get(R"(/pictures/(\w+)/(\d+)\.png)", [&state](const httplib::Request& req,
                                                         httplib::Response& res) {
        int width = 0, height = 0;
        // Tested before the mode, so an unknown kind gets 404 at once even when the server is slow
        // or failing.
        if (!pictureSize(req.matches[1], width, height)) {
            res.status = 404;
            return;
        }
        if (misbehave(state, res))
            res.set_content(generatedPng(width, height, std::stoi(req.matches[2])), "image/png");
    });
    // Does not go through misbehave(), so a failing server can still be switched back.
    server.Get("/dev/mode", [&state](const httplib::Request& req, httplib::Response& res) {
        Mode mode{};
        // A missing set parameter reads as an empty string, which parseMode() rejects, so it ends
        // in 400 too.
        if (!parseMode(req.get_param_value("set"), mode)) {
            res.status = 400;
            res.set_content("set= ok, slow, fail or garbage\n", "text/plain");
            return;
        }
        // Applies from the next answer that reads the mode; one already sleeping still finishes as
        // slow.
        state.mode = mode;
        res.set_content("mode " + req.get_param_value("set") + "\n", "text/plain");
    });
}

} // namespace gs::promodev
