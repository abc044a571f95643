#pragma once
// Promotion servers that answer badly in one way each (slow, endless, huge, a redirect loop),
// for every loader of the promotion document to be run against.

#include "services/net/loopback_http_server.h"

#include <chrono>
#include <functional>

namespace gs::test {

struct BadAnswer {
    const char* name;
    std::function<void(httplib::Server&, LoopbackHttpServer&)> route;
    const char* errorPart; // found in the logged error line
};

inline const BadAnswer kBadAnswers[] = {
    {"Slow",
     [](httplib::Server& s, LoopbackHttpServer& owner) {
         s.Get("/games/getjson", [&owner](const httplib::Request&, httplib::Response& r) {
             owner.pause(std::chrono::seconds(20));
             r.set_content("{}", "application/json");
         });
     },
     "/games/getjson"},
    {"Endless",
     [](httplib::Server& s, LoopbackHttpServer& owner) {
         s.Get("/games/getjson", [&owner](const httplib::Request&, httplib::Response& r) {
             r.set_chunked_content_provider("application/json",
                                            [&owner](size_t, httplib::DataSink& sink) {
                                                sink.write("[", 1);
                                                return owner.pause(std::chrono::milliseconds(20));
                                            });
         });
     },
     "/games/getjson"},
    {"Huge",
     [](httplib::Server& s, LoopbackHttpServer&) {
         s.Get("/games/getjson", [](const httplib::Request&, httplib::Response& r) {
             r.set_content(std::string(3 << 20, ' '), "application/json");
         });
     },
     "/games/getjson"},
    {"RedirectLoop",
     [](httplib::Server& s, LoopbackHttpServer&) {
         s.Get("/games/getjson", [](const httplib::Request&, httplib::Response& r) {
             r.set_redirect("/games/getjson");
         });
     },
     "/games/getjson"},
};

} // namespace gs::test
