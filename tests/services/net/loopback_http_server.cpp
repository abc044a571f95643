#include "loopback_http_server.h"

#include <stdexcept>

namespace gs::test {

LoopbackHttpServer::LoopbackHttpServer(std::unique_ptr<httplib::Server> server, std::string scheme)
    : server_(server ? std::move(server) : std::make_unique<httplib::Server>()),
      scheme_(std::move(scheme)) {
    server_->set_keep_alive_timeout(1);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackHttpServer::start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // A stop() that comes before the thread is listening would be missed and leave the
    // destructor waiting for ever, so the server is only handed out once it listens.
    while (!server_->is_running() && !listenEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackHttpServer::url(std::string_view path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

bool LoopbackHttpServer::pause(std::chrono::milliseconds duration) const {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (!stopping_) {
        if (std::chrono::steady_clock::now() >= until) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace gs::test
