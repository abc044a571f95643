// co_await http.get(url) inside routines of a running world: the routine sleeps until the
// request ends, and a routine that is dropped takes its transfer with it.

#include "net/http_run.h"
#include "net/loopback_http_server.h"
#include "platform/describe.h"
#include "platform/http.h"
#include "services/curl_http.h"
#include "services/fake_http.h"
#include "support/test_app.h"

#include <gtest/gtest.h>
#include <thread>

namespace gs {
namespace {

// Both pointers must be set before Fetch is started, since the routine uses them without a check.
struct Downloader : Behaviour {
    Http* http = nullptr;
    std::vector<std::optional<HttpResult>>* results = nullptr; // outlives the component

    // The url is taken by value so that the routine owns it while suspended. The slot is written
    // only after the await resumes, so an empty slot means the routine never got that far.
    Routine Fetch(std::string url, std::size_t slot) {
        HttpResult r = co_await http->get(std::move(url));
        (*results)[slot] = std::move(r);
    }
    static void describe(Describe<Downloader>&) {}
};

// A world whose frame loop polls a FakeHttp, as the application does for its service.
struct FakeWorld {
    FakeHttp http; // outlives the application: waiters refer to its scheduler
    test::TestApp t;
    // Four slots, so the slot given to fetch() must be below 4.
    std::vector<std::optional<HttpResult>> results{4};
    Downloader* downloader = nullptr;
    GameObject* object = nullptr;

    FakeWorld() {
        t.app->addFrameHook([this] { http.poll(); });
        object = &t.world().createObject("Downloader");
        downloader = &object->addComponent<Downloader>();
        downloader->http = &http;
        downloader->results = &results;
        // This frame polls before anything is requested, so it uses up none of the delay of a
        // later answer.
        t.frames(1);
    }
    RoutineId fetch(const std::string& url, std::size_t slot) {
        return downloader->startRoutine(downloader->Fetch(url, slot));
    }
};

// With a delay of 2, the polls of the first two frames leave the request running. The third
// frame's poll ends it, and the routine resumes in that same frame rather than one later.
TEST(HttpRoutine, ResumesInTheFrameWhoseRoutinePhaseFollowsTheFinishingPoll) {
    FakeWorld w;
    w.http.serve("http://promo/games/getjson", {200, "{\"games\":[]}", "", 2});
    w.fetch("http://promo/games/getjson", 0);
    EXPECT_EQ(w.http.requested().size(), 1u) << "the request starts with the routine";
    w.t.frames(2);
    EXPECT_FALSE(w.results[0]);
    w.t.frames(1);
    ASSERT_TRUE(w.results[0]);
    EXPECT_TRUE(w.results[0]->ok());
    EXPECT_EQ(w.results[0]->body, "{\"games\":[]}");
    EXPECT_EQ(w.http.pending(), 0u) << "the result was taken by the routine";
}

// Neither failure throws into the routine: it resumes as usual and finds the text in the result's
// error.
TEST(HttpRoutine, ErrorsReachTheRoutineAsText) {
    FakeWorld w;
    w.http.serve("http://promo/a", {404, "", "", 0});
    w.fetch("http://promo/a", 0);
    w.fetch("http://promo/unknown", 1);
    w.t.frames(1);
    ASSERT_TRUE(w.results[0] && w.results[1]);
    EXPECT_EQ(w.results[0]->error, "GET http://promo/a failed: HTTP 404");
    EXPECT_EQ(w.results[1]->error, "GET http://promo/unknown failed: no answer for this address");
}

// The second answer needs one poll and the first needs four, so they end in the opposite order to
// their start. The frames run are 1 and then 3, which makes exactly 4.
TEST(HttpRoutine, RoutinesWaitingSideBySideEachGetTheirOwnAnswer) {
    FakeWorld w;
    w.http.serve("http://cdn/1", {200, "one", "", 3});
    w.http.serve("http://cdn/2", {200, "two", "", 0});
    w.fetch("http://cdn/1", 0);
    w.fetch("http://cdn/2", 1);
    w.t.frames(1);
    EXPECT_FALSE(w.results[0]);
    ASSERT_TRUE(w.results[1]);
    EXPECT_EQ(w.results[1]->body, "two");
    w.t.frames(3);
    ASSERT_TRUE(w.results[0]);
    EXPECT_EQ(w.results[0]->body, "one");
}

TEST(HttpRoutine, DroppedRoutineCancelsItsTransferAtTheNextPoll) {
    enum class Drop { DestroyOwner, StopRoutine };
    for (Drop how : {Drop::DestroyOwner, Drop::StopRoutine}) {
        SCOPED_TRACE(how == Drop::DestroyOwner ? "owner destroyed" : "routine stopped");
        FakeWorld w;
        // A delay of 100 keeps the transfer running throughout the drop, so only a cancellation
        // can bring the counts to zero.
        w.http.serve("http://cdn/slow", {200, "late", "", 100});
        const RoutineId id = w.fetch("http://cdn/slow", 0);
        w.t.frames(1);
        EXPECT_EQ(w.http.running(), 1u);
        if (how == Drop::DestroyOwner)
            w.t.world().destroy(*w.object);
        else
            w.downloader->stopRoutine(id);
        w.t.frames(2);
        EXPECT_EQ(w.http.running(), 0u);
        EXPECT_EQ(w.http.pending(), 0u);
        // Well past the 101 polls the answer would have needed, so a transfer that had survived
        // would have shown up in the slot by now.
        w.t.frames(200);
        EXPECT_FALSE(w.results[0]);
    }
}

TEST(HttpRoutine, RealDownloadFromLoopbackIsAwaitedBetweenFrames) {
    test::LoopbackHttpServer server;
    server.routes().Get("/games/getjson", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"title":"t","games":[]})", "application/json");
    });
    // Comes after the route is added and before url() is called, because the port is known only
    // once the server has started.
    server.start();
    CurlHttp http;
    std::vector<std::optional<HttpResult>> results(1);
    {
        // Lives in an inner scope so that the application, with its frame hook and routine, is
        // gone before the Http and the results they refer to.
        test::TestApp t;
        t.app->addFrameHook([&] { http.poll(); });
        auto& d = t.world().createObject("D").addComponent<Downloader>();
        d.http = &http;
        d.results = &results;
        d.startRoutine(d.Fetch(server.url("/games/getjson"), 0));
        // Frames of real time, since the transfer is real I/O.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The time limit turns a transfer that never ends into a failed assertion below instead of
        // a hung test.
        while (!results[0] && std::chrono::steady_clock::now() < until) {
            t.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->error, "");
    EXPECT_EQ(results[0]->body, R"({"title":"t","games":[]})");
}

} // namespace
} // namespace gs
