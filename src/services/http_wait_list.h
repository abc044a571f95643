#pragma once
// The waiters of one Http's requests, served at the end of each of its polls.

#include "platform/http.h"

#include <cstdint>
#include <map>
#include <memory>

namespace gs {

class HttpWaitList {
public:
    // Replaces an earlier waiter of the same request.
    void add(HttpRequestId id, std::unique_ptr<HttpWaiter> waiter);
    void remove(HttpRequestId id);
    bool empty() const { return waiters_.empty(); }

    // Cancels, through http.cancel, every request whose waiter no longer wants it, then tells
    // the waiters of finished requests, each once and in request order. Waiters may start or
    // cancel requests while being told.
    void serve(Http& http);

private:
    std::map<std::uint64_t, std::unique_ptr<HttpWaiter>> waiters_;
};

} // namespace gs
