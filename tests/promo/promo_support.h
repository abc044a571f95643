#pragma once
// The promotion tests' world: the fixture scenes of tests/fixtures/promo on real HTTP
// (libcurl) against a loopback promotion server started by the test, real picture decoding,
// a recording URL opener and a settable network state.

#include "platform/application.h"
#include "platform/log.h"
#include "promo_dev_routes.h"
#include "services/curl_http.h"
#include "services/fixed_reachability.h"
#include "services/memory_prefs.h"
#include "services/net/loopback_http_server.h"
#include "services/recording_url_opener.h"
#include "services/stb_pictures.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gs::test {

inline constexpr const char* kPackage = "com.example.gearshift";

// Serves the development server's documents and pictures, or a document set by the test;
// keeps every path asked for and the most picture downloads that were running at once.
class PromoServer {
public:
    PromoServer() {
        auto& r = server_.routes();
        r.Get("/games/getjson", [this](const httplib::Request& req, httplib::Response& res) {
            note(req.path);
            std::lock_guard lock(mutex_);
            if (failures_ > 0) {
                --failures_;
                res.status = 503;
                return;
            }
            res.set_content(document_.empty() ? promodev::promotionDocument(state_, base(req))
                                              : document_,
                            "application/json");
        });
        r.Get("/secondary.json", [this](const httplib::Request& req, httplib::Response& res) {
            note(req.path);
            std::lock_guard lock(mutex_);
            res.set_content(secondary_.empty() ? promodev::secondaryDocument(state_, base(req))
                                               : secondary_,
                            "application/json");
        });
        r.Get(R"(/pictures/(\w+)/(\d+)\.png)",
              [this](const httplib::Request& req, httplib::Response& res) {
                  note(req.path);
                  {
                      std::lock_guard lock(mutex_);
                      const int now = ++running_[kind(req)];
                      mostAtOnce_[kind(req)] = std::max(mostAtOnce_[kind(req)], now);
                  }
                  server_.pause(std::chrono::milliseconds(5)); // lets overlapping downloads show
                  const int n = std::stoi(req.matches[2]);
                  if (n == brokenPicture_)
                      res.status = 404;
                  else
                      res.set_content(promodev::generatedPng(kind(req) == "icon" ? 64 : 32, 16, n),
                                      "image/png");
                  std::lock_guard lock(mutex_);
                  --running_[kind(req)];
              });
        // Answers that claim to be pictures and are not.
        r.Get(R"(/garbage/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req.path);
            res.set_content(std::string("\x89PNG\r\n\x1a\nnot really a picture", 28), "image/png");
        });
        server_.start();
        // A server stopped before its thread has begun listening would listen for ever, so
        // a test that never asks it anything still ends: wait until it listens.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.routes().is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }

    std::string url(std::string_view path = "") const { return server_.url(path); }
    void setGames(int games) { state_.games = games; }
    void setDocument(std::string body) {
        std::lock_guard lock(mutex_);
        document_ = std::move(body);
    }
    void setSecondary(std::string body) {
        std::lock_guard lock(mutex_);
        secondary_ = std::move(body);
    }
    void failNext(int count) {
        std::lock_guard lock(mutex_);
        failures_ = count;
    }
    // The picture numbered n answers 404.
    void breakPicture(int n) { brokenPicture_ = n; }

    std::vector<std::string> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    int requestsFor(const std::string& path) const {
        auto all = requested();
        return static_cast<int>(std::count(all.begin(), all.end(), path));
    }
    int mostAtOnce(const std::string& kind) const {
        std::lock_guard lock(mutex_);
        auto it = mostAtOnce_.find(kind);
        return it == mostAtOnce_.end() ? 0 : it->second;
    }

private:
    static std::string base(const httplib::Request& req) {
        return "http://" + req.get_header_value("Host");
    }
    static std::string kind(const httplib::Request& req) { return req.matches[1]; }
    void note(const std::string& path) {
        std::lock_guard lock(mutex_);
        requested_.push_back(path);
    }

    promodev::DevState state_;
    mutable std::mutex mutex_;
    std::string document_, secondary_;
    int failures_ = 0;
    std::atomic<int> brokenPicture_{-1};
    std::vector<std::string> requested_;
    std::map<std::string, int> running_;
    std::map<std::string, int> mostAtOnce_;
    LoopbackHttpServer server_; // last: stopped first, while the state above still exists
};

struct PromoApp {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    RecordingUrlOpener* urls = nullptr;
    FixedReachability* network = nullptr;
    std::unique_ptr<Application> app;

    explicit PromoApp(const std::string& serverBase, HttpOptions options = {},
                      std::string secondary = {}) {
        ApplicationConfig config;
        config.contentDir = std::filesystem::path(GS_SOURCE_DIR) / "tests/fixtures/promo";
        config.prefs = std::make_unique<MemoryPrefs>();
        config.log = std::make_shared<Logger>();
        config.sinks.push_back(log);
        auto opener = std::make_unique<RecordingUrlOpener>(*config.log);
        urls = opener.get();
        config.urls = std::move(opener);
        auto reach = std::make_unique<FixedReachability>();
        network = reach.get();
        config.network = std::move(reach);
        config.http = std::make_unique<CurlHttp>(options);
        config.pictures = std::make_unique<StbPictures>(*config.log);
        auto settings = std::make_shared<Settings>();
        settings->promotion.serverBase = serverBase;
        settings->promotion.secondaryDocument =
            secondary.empty() ? serverBase + "/secondary.json" : secondary;
        settings->promotion.packageName = kPackage;
        config.settings = settings;
        app = std::make_unique<Application>(std::move(config));
    }
    World& world() { return app->world(); }
    GameObject& object(const std::string& path) {
        GameObject* o = world().findByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app->frame(1.0 / 60);
    }
    // Frames of 1/60 s of game time until done() holds, while the transfers (real loopback
    // I/O) move on; false when `bound` of real time passed first.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            app->frame(1.0 / 60);
            std::this_thread::yield();
        }
        return true;
    }
    int errorLines() const {
        return static_cast<int>(
            std::count_if(log->lines().begin(), log->lines().end(),
                          [](const LogLine& l) { return l.text.starts_with("ERROR: "); }));
    }
};

} // namespace gs::test
