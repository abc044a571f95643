#pragma once
// HTTP over libcurl's multi interface: every transfer moves on in poll(), which never waits.

#include "platform/http.h"

#include <chrono>
#include <cstddef>
#include <memory>

namespace gs {

struct HttpOptions {
    // Time to set up the connection (name lookup, TCP and TLS).
    std::chrono::milliseconds connectTimeout{10'000};
    // Time for the whole request, redirects included; a download taking longer fails.
    std::chrono::milliseconds totalTimeout{30'000};
    // A transfer slower than lowSpeedLimitBytesPerSec for lowSpeedTime fails: with 1 byte/s
    // over 15 s, a server that stops sending is given up well before the total timeout.
    long lowSpeedLimitBytesPerSec = 1;
    std::chrono::seconds lowSpeedTime{15};
    // Largest body accepted, counted after decompression so that a small compressed answer
    // cannot unpack into memory without bound. Promotion documents and pictures are far
    // smaller than the 8 MiB default.
    std::size_t maxBodyBytes = std::size_t{8} << 20;
    long maxRedirects = 5;
};

// Only http and https addresses, redirects included; TLS peers are verified. An answer with a
// status of 400 or more is an error naming the status; its body is kept.
class CurlHttp final : public Http {
public:
    explicit CurlHttp(HttpOptions options = {});
    ~CurlHttp() override; // stops every transfer still running
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpRequestId start(std::string_view url) override;
    void poll() override;
    bool finished(HttpRequestId id) const override;
    std::optional<HttpResult> take(HttpRequestId id) override;
    void cancel(HttpRequestId id) override;
    void wait(HttpRequestId id, std::unique_ptr<HttpWaiter> waiter) override;

    // Requests started and not yet taken or cancelled, finished or not.
    std::size_t pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace gs
