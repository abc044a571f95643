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
    std::vector<HttpRequestId> unwanted;
    std::vector<std::unique_ptr<HttpWaiter>> done;
    for (auto it = waiters_.begin(); it != waiters_.end();) {
        const HttpRequestId id{it->first};
        if (!it->second->wanted()) {
            unwanted.push_back(id);
            it = waiters_.erase(it);
        } else if (http.finished(id)) {
            done.push_back(std::move(it->second));
            it = waiters_.erase(it);
        } else {
            ++it;
        }
    }
    // Both lists are complete before anyone is called, so calls cannot disturb the walk.
    for (HttpRequestId id : unwanted)
        http.cancel(id);
    for (auto& waiter : done)
        waiter->finished();
}

} // namespace gs
