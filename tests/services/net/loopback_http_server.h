#pragma once
// An HTTP server on 127.0.0.1 with an ephemeral port, answering from a thread of its own.

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace gs::test {

class LoopbackHttpServer {
public:
    // Plain HTTP; pass an httplib::SSLServer for HTTPS.
    explicit LoopbackHttpServer(std::unique_ptr<httplib::Server> server = nullptr,
                                std::string scheme = "http");
    ~LoopbackHttpServer(); // stops long-running handlers and joins every server thread
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Routes are added here before start().
    httplib::Server& routes() { return *server_; }
    void start();

    std::string url(std::string_view path) const;

    // For handlers that run until the client goes away: waits up to duration and returns
    // false once the server is stopping.
    bool pause(std::chrono::milliseconds duration) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> listenEnded_{false};
    std::thread thread_;
};

} // namespace gs::test
