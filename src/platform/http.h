#pragma once
// HTTP downloads: GET requests that run between frames and never block the frame.
//
//   Routine CallForData::FetchData() {
//       HttpResult answer = co_await http.get(url);
//       if (!answer.ok()) { log.error("ERROR: " + answer.error); co_return; }
//       ...answer.body...
//   }
//
// Without routines: id = start(url); the frame loop calls poll() once per frame; once
// finished(id) is true, take(id) hands over the result. All calls come from the main loop;
// nothing here is thread-safe and nothing calls back from another thread. Waiting routines
// are checked at every poll, so an Http is not polled once the World it serves is gone.

#include "platform/picture.h"
#include "platform/routine.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gs {

struct HttpResult {
    // Empty on success; otherwise what went wrong, naming the address, e.g.
    // "GET http://host/x failed: HTTP 404". A status of 400 or more is an error.
    std::string error;
    long status = 0; // the last HTTP status received; 0 when none was
    // The answer; for an error status the server's error page, and empty for a transfer
    // that broke off (a partial body is never handed on as if it were the answer).
    std::string body;
    std::string url; // the address that was asked for

    bool ok() const { return error.empty(); }
    // The body as a picture (Pictures::decode); the placeholder, with a warning, when the
    // request failed or the body is no PNG or JPEG file.
    std::shared_ptr<Texture> texture(Pictures& pictures) const {
        return ok() ? pictures.decode(body, url) : pictures.placeholder(url, error);
    }
};

// Names one request of one Http; zero is no request.
struct HttpRequestId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(HttpRequestId, HttpRequestId) = default;
};

// Someone waiting for a request: told once when it finishes, and asked at every poll before
// that whether the answer is still wanted. An unwanted request is cancelled.
class HttpWaiter {
public:
    virtual ~HttpWaiter() = default;
    virtual bool wanted() const = 0;
    virtual void finished() = 0;
};

class HttpGet;

class Http {
public:
    virtual ~Http() = default;

    // Starts a GET of url and returns at once. Every request ends, with an answer or an
    // error (an address that is no http or https address fails at the next poll).
    virtual HttpRequestId start(std::string_view url) = 0;
    // Moves every transfer on as far as it can without waiting, finishes the ones that are
    // done and tells their waiters. Called once per frame by the frame loop.
    virtual void poll() = 0;
    // True once the request has ended and its result waits to be taken.
    virtual bool finished(HttpRequestId id) const = 0;
    // Hands over the result of a finished request and forgets the request; nothing for a
    // request that is still running, was taken or cancelled, or is unknown.
    virtual std::optional<HttpResult> take(HttpRequestId id) = 0;
    // Stops the request and forgets it and its waiter; nothing happens for unknown ids.
    virtual void cancel(HttpRequestId id) = 0;
    // Has waiter told when the request finishes (at the poll that ends it, or at the next
    // poll if it already has); the waiter replaces an earlier one of the same request.
    virtual void wait(HttpRequestId id, std::unique_ptr<HttpWaiter> waiter) = 0;

    // co_await http.get(url) yields the HttpResult. The routine sleeps until the request
    // ends; if the routine is dropped meanwhile (its owner was destroyed), the transfer is
    // cancelled at the next poll.
    HttpGet get(std::string url);
};

// The awaitable of Http::get. Keep the Http alive while a routine awaits it.
// (Templates only so that nothing of the routine scheduler is compiled where it is unused.)
class HttpGet {
public:
    HttpGet(Http& http, std::string url) : http_(http), url_(std::move(url)) {}
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    requires std::same_as<Promise, Routine::promise_type>
    void await_suspend(std::coroutine_handle<Promise> h) {
        id_ = http_.start(url_);
        http_.wait(id_, std::make_unique<RoutineWaiter<Promise>>(parkRoutine(h)));
    }
    HttpResult await_resume() {
        if (auto result = http_.take(id_)) return std::move(*result);
        // Only reached when someone else cancelled or took the request.
        HttpResult cancelled;
        cancelled.url = url_;
        cancelled.error = "GET " + url_ + " failed: cancelled";
        return cancelled;
    }

private:
    // Wakes the parked routine; a routine that was dropped no longer wants the answer.
    template <typename Promise>
    class RoutineWaiter final : public HttpWaiter {
    public:
        explicit RoutineWaiter(RoutineWaker waker) : waker_(waker) {}
        bool wanted() const override { return waker_.alive(); }
        void finished() override { waker_.wake(); }

    private:
        RoutineWaker waker_;
    };

    Http& http_;
    std::string url_;
    HttpRequestId id_;
};

inline HttpGet Http::get(std::string url) {
    return HttpGet(*this, std::move(url));
}

} // namespace gs
