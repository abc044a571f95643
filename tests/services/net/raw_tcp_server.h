#pragma once
// A bare TCP server on 127.0.0.1 for answers no HTTP server library would give: closing at
// once, resetting the connection, or sending a fixed, possibly broken, reply.

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace gs::test {

enum class RawBehaviour {
    CloseAtOnce,       // closes each connection as soon as it is accepted
    ResetAfterRequest, // reads the request head, then closes with a TCP reset
    ReplyAndClose,     // reads the request head, sends the reply bytes, then closes
};

class RawTcpServer {
public:
    explicit RawTcpServer(RawBehaviour behaviour, std::string reply = {});
    ~RawTcpServer();
    RawTcpServer(const RawTcpServer&) = delete;
    RawTcpServer& operator=(const RawTcpServer&) = delete;

    std::string url(std::string_view path) const;

private:
    void serve();
    void handle(int client) const;

    RawBehaviour behaviour_;
    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// A loopback port on which nothing listens (bound once, then released).
int unusedLoopbackPort();

} // namespace gs::test
