/*
 * Keeps one waiter per request and calls it once when its request has ended; waiters that are no
 * longer wanted have their request cancelled.
 */
#include "services/http_wait_list.h"

#include <vector>

namespace gs {

void HttpWaitList::add(HttpRequestId id, std::unique_ptr<HttpWaiter> waiter) {
    if (id && waiter) waiters_[id.value] = std::move(waiter);
}

void HttpWaitList::remove(HttpRequestId id) {
    waiters_.erase(id.value);
}

void HttpWaitList::serve(Http& http) {
    if (waiters_.empty()) return;
    // Sorted into lists first, because cancel() and the callbacks can change waiters_ during a
    // walk over it.
    std::vector<HttpRequestId> unwanted;
    std::vector<HttpRequestId> ended;
    for (const auto& [value, waiter] : waiters_) {
        const HttpRequestId id{value};
        if (!waiter->wanted())
            unwanted.push_back(id);
        else if (http.finished(id))
            ended.push_back(id);
    }
    for (HttpRequestId id : unwanted) {
        waiters_.erase(id.value);
        http.cancel(id);
    }
    // Looked up again before each call: an earlier waiter may have cancelled this request.
    for (HttpRequestId id : ended) {
        auto it = waiters_.find(id.value);
        if (it == waiters_.end() || !http.finished(id)) continue;
        // Taken out before the call, so that a take() inside finished() cannot destroy the running
        // waiter.
        std::unique_ptr<HttpWaiter> waiter = std::move(it->second);
        waiters_.erase(it);
        waiter->finished();
    }
}

} // namespace gs
