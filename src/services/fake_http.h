#pragma once
// A test double of Http that serves canned answers by address, after a set number of polls.

#include "platform/http.h"
#include "services/http_wait_list.h"

#include <map>
#include <string>
#include <vector>

namespace gs {

struct FakeAnswer {
    long status = 200;
    std::string body;
    std::string error;   // a failure reason: the result's error becomes "GET <url> failed: <error>"
    int delayFrames = 0; // polls before the one that finishes the request
};

// A request whose address has no answer fails with "no answer for this address". A status of
// 400 or more without an error fails with "HTTP <status>", as the real service does.
class FakeHttp final : public Http {
public:
    // Sets the answer for url, replacing an earlier one; requests already started keep theirs.
    void serve(std::string url, FakeAnswer answer);

    HttpRequestId start(std::string_view url) override;
    void poll() override;
    bool finished(HttpRequestId id) const override;
    std::optional<HttpResult> take(HttpRequestId id) override;
    void cancel(HttpRequestId id) override;
    void wait(HttpRequestId id, std::unique_ptr<HttpWaiter> waiter) override;

    // Every address started, in order, cancelled ones included.
    const std::vector<std::string>& requested() const { return requested_; }
    // Requests started and not yet finished or cancelled.
    std::size_t running() const;
    // Requests started and not yet taken or cancelled, finished or not.
    std::size_t pending() const { return requests_.size(); }

private:
    struct Request {
        HttpResult result;
        int pollsLeft = 0;
        bool done = false;
    };

    std::map<std::string, FakeAnswer, std::less<>> answers_;
    std::map<std::uint64_t, Request> requests_;
    std::vector<std::string> requested_;
    HttpWaitList waiters_;
    std::uint64_t nextId_ = 1;
};

} // namespace gs
