/*
 * Plays the part of an HTTP service without a network. start() looks up the canned answer and
 * builds the whole result at once, poll() counts down the delay and then calls the waiters, and
 * take() hands the result over.
 */
#include "services/fake_http.h"

#include "services/http_failure.h"

#include <algorithm>

namespace gs {

void FakeHttp::serve(std::string url, FakeAnswer answer) {
    answers_.insert_or_assign(std::move(url), std::move(answer));
}

HttpRequestId FakeHttp::start(std::string_view url) {
    const HttpRequestId id{nextId_++};
    requested_.emplace_back(url);
    Request request;
    request.result.url = std::string(url);
    auto answer = answers_.find(url);
    if (answer == answers_.end()) {
        // pollsLeft stays 0, so this failure shows after the next poll, not straight from start().
        request.result.error = httpFailure(url, "no answer for this address");
    } else {
        const FakeAnswer& a = answer->second;
        // Negative delays count as 0. A delay of 2 is counted down by two polls, and the third
        // finishes the request.
        request.pollsLeft = std::max(0, a.delayFrames);
        request.result.status = a.status;
        // A failure reason wins over the status and leaves the body unset; an error status without
        // a reason keeps its body.
        if (!a.error.empty()) {
            request.result.error = httpFailure(url, a.error);
        } else {
            request.result.body = a.body;
            if (a.status >= 400) request.result.error = httpStatusFailure(url, a.status);
        }
    }
    requests_.emplace(id.value, std::move(request));
    return id;
}

void FakeHttp::poll() {
    for (auto& [id, request] : requests_) {
        if (request.done) continue;
        if (request.pollsLeft == 0)
            request.done = true;
        else
            --request.pollsLeft;
    }
    // After the countdown, so a request finished in this poll has its waiter called in the same
    // poll.
    waiters_.serve(*this);
}

bool FakeHttp::finished(HttpRequestId id) const {
    auto it = requests_.find(id.value);
    return it != requests_.end() && it->second.done;
}

std::optional<HttpResult> FakeHttp::take(HttpRequestId id) {
    auto it = requests_.find(id.value);
    if (it == requests_.end() || !it->second.done) return std::nullopt;
    HttpResult result = std::move(it->second.result);
    // The result was moved out first, since erasing destroys the request.
    requests_.erase(it);
    waiters_.remove(id);
    return result;
}

void FakeHttp::cancel(HttpRequestId id) {
    requests_.erase(id.value);
    waiters_.remove(id);
}

void FakeHttp::wait(HttpRequestId id, std::unique_ptr<HttpWaiter> waiter) {
    if (requests_.contains(id.value)) waiters_.add(id, std::move(waiter));
}

std::size_t FakeHttp::running() const {
    return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                  [](const auto& r) { return !r.second.done; }));
}

} // namespace gs
