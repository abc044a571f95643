// The canned-answer double, and through it the waiting rules every Http shares: a waiter is
// told once, at the poll that ends its request; an unwanted request is cancelled.

#include "services/fake_http.h"

#include <functional>
#include <gtest/gtest.h>

namespace gs {
namespace {

// Holds the flag by reference, so a test can change its variable after wait() and the next
// wanted() call sees the new value. The flag and whatever the callback captures must therefore
// outlive the waiter.
struct Recorder final : HttpWaiter {
    Recorder(const bool& wantedFlag, std::function<void()> onFinished)
        : wantedFlag_(wantedFlag), onFinished_(std::move(onFinished)) {}
    bool wanted() const override { return wantedFlag_; }
    void finished() override { onFinished_(); }

private:
    const bool& wantedFlag_;
    std::function<void()> onFinished_;
};

// A named object rather than a literal true: Recorder stores a reference, and a temporary would be
// gone by the time poll() asks.
const bool kWanted = true;

// One answer and what take() should give for it. The answer lists status, body, transport error
// and delay in that order. With canned false, the answer is never registered.
struct AnswerCase {
    const char* name;
    bool canned;
    FakeAnswer answer;
    std::string error;
    long status;
    std::string body;
};

TEST(FakeHttp, AnswersAsTheRealServiceWouldWordThem) {
    const AnswerCase cases[] = {
        {"ok", true, {200, "{}", "", 0}, "", 200, "{}"},
        {"error status keeps its body",
         true,
         {404, "gone", "", 0},
         "GET http://promo/x failed: HTTP 404",
         404,
         "gone"},
        {"transport error",
         true,
         {0, "ignored", "Couldn't connect to server", 0},
         "GET http://promo/x failed: Couldn't connect to server",
         0,
         ""},
        {"no answer canned",
         false,
         {},
         "GET http://promo/x failed: no answer for this address",
         0,
         ""},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttp http;
        if (c.canned) http.serve("http://promo/x", c.answer);
        const HttpRequestId id = http.start("http://promo/x");
        http.poll();
        std::optional<HttpResult> r = http.take(id);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->error, c.error);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.body);
        EXPECT_EQ(r->url, "http://promo/x");
        // The first take() removed the result, so the same id now gives an empty optional.
        EXPECT_FALSE(http.take(id)) << "a result is handed over once";
    }
}

// With a delay of 3, polls one to three leave the request running and the fourth ends it; with 0
// the first poll does.
TEST(FakeHttp, DelayCountsPollsBeforeTheOneThatFinishes) {
    for (int delay : {0, 1, 3}) {
        SCOPED_TRACE(delay);
        FakeHttp http;
        http.serve("u", {200, "b", "", delay});
        const HttpRequestId id = http.start("u");
        for (int i = 0; i < delay; ++i) {
            http.poll();
            EXPECT_FALSE(http.finished(id));
            EXPECT_FALSE(http.take(id));
        }
        http.poll();
        EXPECT_TRUE(http.finished(id));
        EXPECT_EQ(http.running(), 0u);
        // A finished request whose result has not been taken still counts as pending, though no
        // longer as running.
        EXPECT_EQ(http.pending(), 1u);
    }
}

// A delay of 1 makes the first poll silent and the second the telling one; the third shows that
// the waiter is not told again.
TEST(FakeHttp, WaiterIsToldOnceAtThePollThatEndsTheRequest) {
    FakeHttp http;
    http.serve("u", {200, "b", "", 1});
    int told = 0;
    const HttpRequestId id = http.start("u");
    http.wait(id, std::make_unique<Recorder>(kWanted, [&] { ++told; }));
    http.poll();
    EXPECT_EQ(told, 0);
    http.poll();
    EXPECT_EQ(told, 1);
    http.poll();
    EXPECT_EQ(told, 1);
    // Telling the waiter does not consume the result; it stays until someone takes it.
    EXPECT_TRUE(http.take(id));
}

TEST(FakeHttp, WaiterOfAnAlreadyFinishedRequestIsToldAtTheNextPoll) {
    FakeHttp http;
    http.serve("u", {});
    const HttpRequestId id = http.start("u");
    http.poll();
    int told = 0;
    http.wait(id, std::make_unique<Recorder>(kWanted, [&] { ++told; }));
    // wait() must not call back from inside itself, even when the result is already there.
    EXPECT_EQ(told, 0);
    http.poll();
    EXPECT_EQ(told, 1);
}

// With delay 0 the request would end at the same poll that finds it unwanted, so wanted() has to
// win over finishing. With delay 5 the transfer is dropped midway.
TEST(FakeHttp, UnwantedRequestIsCancelledAndItsWaiterNeverTold) {
    for (int delay : {0, 5}) { // finishing at that very poll, or still running
        SCOPED_TRACE(delay);
        FakeHttp http;
        http.serve("u", {200, "b", "", delay});
        bool wanted = true;
        int told = 0;
        const HttpRequestId id = http.start("u");
        http.wait(id, std::make_unique<Recorder>(wanted, [&] { ++told; }));
        wanted = false;
        http.poll();
        EXPECT_EQ(told, 0);
        EXPECT_EQ(http.pending(), 0u);
        EXPECT_FALSE(http.take(id));
    }
}

TEST(FakeHttp, CancelForgetsTheWaiter) {
    FakeHttp http;
    http.serve("u", {});
    int told = 0;
    const HttpRequestId id = http.start("u");
    http.wait(id, std::make_unique<Recorder>(kWanted, [&] { ++told; }));
    http.cancel(id);
    http.poll();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(http.pending(), 0u);
    // requested() is a log of what was started, so cancelling does not remove the entry.
    EXPECT_EQ(http.requested(), std::vector<std::string>{"u"});
}

// Guards the poll loop against callbacks that change the set of requests while it is telling
// waiters.
TEST(FakeHttp, WaitersMayStartAndCancelRequestsWhileBeingTold) {
    // A download chain: each finished picture starts the next, as the conversion routines do.
    FakeHttp http;
    http.serve("a", {});
    http.serve("b", {});
    // Empty until the first waiter runs, which is what the check after the first poll relies on.
    HttpRequestId second;
    const HttpRequestId first = http.start("a");
    const HttpRequestId doomed = http.start("a");
    http.wait(first, std::make_unique<Recorder>(kWanted, [&] {
                  http.cancel(doomed);
                  second = http.start("b");
              }));
    // Both requests have no delay and would end at the same poll. The first waiter is told earlier
    // and cancels this one, so its callback must not run.
    http.wait(doomed, std::make_unique<Recorder>(kWanted, [] { FAIL() << "cancelled"; }));
    http.poll();
    ASSERT_TRUE(second);
    // A request started during a poll is not ended by that poll, even with a delay of 0; it takes
    // the next one.
    EXPECT_FALSE(http.finished(second));
    http.poll();
    EXPECT_TRUE(http.finished(second));
    EXPECT_EQ(http.requested(), (std::vector<std::string>{"a", "a", "b"}));
}

// The answer is fixed when start() is called, so replacing it leaves a request already under way
// with the old body.
TEST(FakeHttp, ServingAgainChangesOnlyLaterRequests) {
    FakeHttp http;
    http.serve("u", {200, "old", "", 0});
    const HttpRequestId before = http.start("u");
    http.serve("u", {200, "new", "", 0});
    const HttpRequestId after = http.start("u");
    http.poll();
    EXPECT_EQ(http.take(before)->body, "old");
    EXPECT_EQ(http.take(after)->body, "new");
}

} // namespace
} // namespace gs
