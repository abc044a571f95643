#include "raw_tcp_server.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace gs::test {
namespace {

// Binds a TCP socket to 127.0.0.1 on an ephemeral port; returns the socket and its port.
std::pair<int, int> bindLoopback() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    return {fd, ntohs(address.sin_port)};
}

bool readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

// Reads until the blank line that ends a request head, for at most a second.
void readRequestHead(int fd) {
    std::string head;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
        if (!readable(fd, 50)) continue;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        head.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

RawTcpServer::RawTcpServer(RawBehaviour behaviour, std::string reply)
    : behaviour_(behaviour), reply_(std::move(reply)) {
    auto [fd, port] = bindLoopback();
    listener_ = fd;
    port_ = port;
    if (::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("listen failed");
    }
    thread_ = std::thread([this] { serve(); });
}

RawTcpServer::~RawTcpServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

std::string RawTcpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void RawTcpServer::serve() {
    while (!stopping_) {
        if (!readable(listener_, 20)) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        handle(client);
    }
}

void RawTcpServer::handle(int client) const {
    switch (behaviour_) {
    case RawBehaviour::CloseAtOnce: {
        // An orderly end before any answer: send our end at once, then take in whatever the
        // client sent until it hangs up. Closing with its request still unread would make the
        // kernel send a reset instead, and the client would see a different fault.
        ::shutdown(client, SHUT_WR);
        char sink[1024];
        for (int waited = 0; waited < 100 && readable(client, 20); ++waited)
            if (::recv(client, sink, sizeof sink, 0) <= 0) break;
        break;
    }
    case RawBehaviour::ResetAfterRequest: {
        readRequestHead(client);
        // Closing with a zero linger time sends a reset instead of an orderly end.
        linger hard{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        break;
    }
    case RawBehaviour::ReplyAndClose:
        readRequestHead(client);
        ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        break;
    }
    ::close(client);
}

int unusedLoopbackPort() {
    auto [fd, port] = bindLoopback();
    ::close(fd);
    return port;
}

} // namespace gs::test
