// The libcurl backend against loopback servers that misbehave in every way a real promotion
// server or picture host might: each request must end with the right error, without hanging.

#include "net/gzip.h"
#include "net/http_run.h"
#include "net/loopback_http_server.h"
#include "net/raw_tcp_server.h"
#include "net/self_signed_server.h"
#include "services/curl_http.h"

#include <atomic>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace gs {
namespace {

using namespace std::chrono_literals;
using test::LoopbackHttpServer;
using test::RawBehaviour;
using test::RawTcpServer;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The limit is shared by the client and the routes, so that /exact and /big stay right at its
// edge. kCapText spells it out as 65536 and must change with it.
constexpr std::size_t kCap = 64 * 1024;

// The limits are short enough to test and must keep their order: the stall time of 2 s has to lie
// below the total of 4 s, or a silent server would end with the wrong error.
HttpOptions shortOptions() {
    HttpOptions options;
    options.connectTimeout = 1s;
    options.totalTimeout = 4s;
    options.lowSpeedLimitBytesPerSec = 1;
    // libcurl measures the speed once a second, so a first second always looks slow; two
    // seconds keep a live drip from being taken for a stall.
    options.lowSpeedTime = 2s;
    options.maxBodyBytes = kCap;
    return options;
}

const std::string kHello = "hello from the loopback";

// Writes a few bytes per interval until the client goes away or the server stops.
httplib::ContentProviderWithoutLength drip(const LoopbackHttpServer& server,
                                           std::chrono::milliseconds interval) {
    // Holds the server by reference, so the server must outlive every answer that uses it. At 8
    // bytes every 50 ms the flow is about 160 bytes a second, far above the stall limit of 1.
    return [&server, interval](std::size_t, httplib::DataSink& sink) {
        while (server.pause(interval)) {
            if (!sink.write("........", 8)) return false;
        }
        // Breaks the answer off; the body is never finished properly.
        return false;
    };
}

// Adds the routes for the faults that need a talking server. Several handlers keep a reference to
// the server and wait on its pause(), which ends their loops when it stops.
void addFaultRoutes(LoopbackHttpServer& server) {
    httplib::Server& r = server.routes();
    r.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kHello, "application/octet-stream");
    });
    r.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
        std::string text;
        for (int i = 0; i < 1000; ++i)
            text += "gearshift ";
        // The 10000 bytes of text stay below the limit once unpacked, so this answer must succeed
        // and arrive as plain text.
        res.set_content(test::gzip(text), "application/octet-stream");
        res.set_header("Content-Encoding", "gzip");
    });
    r.Get("/hop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    r.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
        // Exactly the limit is still allowed; /big has one byte more.
        res.set_content(std::string(kCap, 'x'), "application/octet-stream");
    });
    r.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("boom", "application/octet-stream");
    });
    r.Get("/silent", [&server](const httplib::Request&, httplib::Response& res) {
        // httplib sends nothing until the handler returns, so the client does not even get a
        // status line.
        while (server.pause(20ms)) {
        }
        res.set_content("too late", "application/octet-stream");
    });
    r.Get("/stall", [&server](const httplib::Request&, httplib::Response& res) {
        // Here the headers do go out and then the body never starts, so the client must notice a
        // stall after a good beginning.
        res.set_chunked_content_provider("application/octet-stream",
                                         [&server](std::size_t, httplib::DataSink&) {
                                             while (server.pause(20ms)) {
                                             }
                                             return false;
                                         });
    });
    r.Get("/drip", [&server](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", drip(server, 50ms));
    });
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        // The length is declared in the headers, so the client can refuse it before the body
        // arrives.
        res.set_content(std::string(kCap + 1, 'x'), "application/octet-stream");
    });
    r.Get("/endless", [&server](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [&server](std::size_t, httplib::DataSink& sink) {
                                             const std::string chunk(16 * 1024, 'x');
                                             // No length is declared, so the client has to count.
                                             // Four chunks of 16 KB fill the limit exactly, and
                                             // the fifth goes over it. The pause of zero just asks
                                             // whether the server is stopping.
                                             while (server.pause(0ms)) {
                                                 if (!sink.write(chunk.data(), chunk.size()))
                                                     return false;
                                             }
                                             return false;
                                         });
    });
    r.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
        // About 10 KB on the wire, 10 MiB once unpacked.
        static const std::string bomb = test::gzip(std::string(10 << 20, '\0'));
        res.set_content(bomb, "application/octet-stream");
        res.set_header("Content-Encoding", "gzip");
    });
    r.Get("/loop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        // A redirect must not lead the client from the web to a local file.
        res.set_redirect("file:///etc/hostname");
    });
}

enum class Target { Http, Https, Closing, Resetting, Truncating, Refused, Literal };

struct FaultCase {
    // Also used as the end of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    std::string name;
    Target target;
    std::string path;   // the whole address for Target::Literal
    std::string reason; // expected within the error after "failed: "; empty for success
    // Zero means that the status is not checked, for instance where no answer came.
    long status = 0;
    // Compared for failures too: a broken transfer must leave nothing, while an HTTP 500 keeps its
    // "boom".
    std::string body;
    std::chrono::milliseconds atLeast{0}; // a timeout must not fire early
};

// googletest finds this by its name and the argument's namespace, and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// Every kind of server a case may talk to, all on loopback.
struct Servers {
    // Routes are added before each start, so no request can meet a server that lacks them.
    Servers() {
        addFaultRoutes(http);
        http.start();
        // The route would answer well, so a failure over https comes from the certificate and not
        // from a missing page.
        https.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kHello, "application/octet-stream");
        });
        https.start();
    }

    std::string url(const FaultCase& c) const {
        switch (c.target) {
        case Target::Http:
            return http.url(c.path);
        case Target::Https:
            return https.url(c.path);
        case Target::Closing:
            return closing.url(c.path);
        case Target::Resetting:
            return resetting.url(c.path);
        case Target::Truncating:
            return truncating.url(c.path);
        case Target::Refused:
            // Looks for an unused port on each call, so two calls may give different addresses.
            return "http://127.0.0.1:" + std::to_string(test::unusedLoopbackPort()) + c.path;
        case Target::Literal:
            return c.path;
        }
        // The switch returns for each listed target; this line serves a value outside them.
        return {};
    }

    LoopbackHttpServer http;
    LoopbackHttpServer https{test::selfSignedServer(), "https"};
    RawTcpServer closing{RawBehaviour::CloseAtOnce};
    RawTcpServer resetting{RawBehaviour::ResetAfterRequest};
    // The header promises 100 bytes and ten follow, hence the "90 bytes remaining" in the expected
    // error.
    RawTcpServer truncating{RawBehaviour::ReplyAndClose,
                            "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789"};
};

class CurlHttpFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CurlHttpFaults, EndsWithTheRightErrorWithoutHanging) {
    const FaultCase& c = GetParam();
    // Declared before the client, so the client goes first at the end and drops its connections
    // while the servers still exist.
    Servers servers;
    CurlHttp http(shortOptions());
    // Asked for once and kept, because the refused target could get another port the next time and
    // the comparisons below would fail.
    const std::string url = servers.url(c);

    test::RunOutcome outcome = test::runToEnd(http, http.start(url));

    // Must stop the test here, since the result is dereferenced next.
    ASSERT_TRUE(outcome.result) << "no end within 10 s";
    const HttpResult& r = *outcome.result;
    std::printf("[fault] %-22s %5lld ms  %s\n", c.name.c_str(),
                static_cast<long long>(outcome.elapsed.count()),
                r.ok() ? "(no error)" : r.error.c_str());
    // The result carries the address that was asked for, also after a redirect to another one.
    EXPECT_EQ(r.url, url);
    if (c.reason.empty()) {
        EXPECT_TRUE(r.ok()) << r.error;
    } else {
        EXPECT_THAT(r.error, StartsWith("GET " + url + " failed: "));
        EXPECT_THAT(r.error, HasSubstr(c.reason));
    }
    if (c.status != 0) {
        EXPECT_EQ(r.status, c.status);
    }
    EXPECT_EQ(r.body, c.body);
    // Without a lower bound, a timeout that fired at once would pass, as its text would be the
    // same.
    EXPECT_GE(outcome.elapsed, c.atLeast);
    // An ended request must not stay on the client's list, whether it succeeded or failed.
    EXPECT_EQ(http.pending(), 0u);
}

const std::string kCapText = "the answer is larger than the limit of 65536 bytes";

// Builds the text that /gzip packs, so both must be changed together.
std::string gearshiftTimes1000() {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "gearshift ";
    return text;
}

// The values are name, target, path, error text, status, body and least time. "/missing" has no
// route, so httplib answers 404 by itself. In the malformed address the port 99999 is above the
// highest one, 65535.
INSTANTIATE_TEST_SUITE_P(
    Loopback, CurlHttpFaults,
    ::testing::Values(
        FaultCase{"answer", Target::Http, "/hello", "", 200, kHello},
        FaultCase{"gzip_answer", Target::Http, "/gzip", "", 200, gearshiftTimes1000()},
        FaultCase{"redirect_followed", Target::Http, "/hop", "", 200, kHello},
        FaultCase{"body_at_cap", Target::Http, "/exact", "", 200, std::string(kCap, 'x')},
        FaultCase{"not_found", Target::Http, "/missing", "HTTP 404", 404, ""},
        FaultCase{"server_error", Target::Http, "/fail", "HTTP 500", 500, "boom"},
        FaultCase{"never_answers", Target::Http, "/silent", "stalled: under 1 byte/s for 2 s", 0,
                  "", 2s},
        FaultCase{"stalls_after_headers", Target::Http, "/stall", "stalled: under 1 byte/s for 2 s",
                  0, "", 2s},
        FaultCase{"drips_forever", Target::Http, "/drip", "no complete answer within 4 s", 0, "",
                  4s},
        FaultCase{"truncated_body", Target::Truncating, "/",
                  "transfer closed with 90 bytes remaining to read", 200, ""},
        FaultCase{"declared_oversize", Target::Http, "/big", kCapText, 0, ""},
        FaultCase{"endless_chunked", Target::Http, "/endless", kCapText, 0, ""},
        FaultCase{"gzip_bomb", Target::Http, "/bomb", kCapText, 0, ""},
        FaultCase{"redirect_loop", Target::Http, "/loop", "Maximum (5) redirects followed", 0, ""},
        FaultCase{"redirect_to_file", Target::Http, "/to-file", "file", 0, ""},
        FaultCase{"file_address", Target::Literal, "file:///etc/hostname", "file", 0, ""},
        FaultCase{"closed_at_once", Target::Closing, "/", "Empty reply from server", 0, ""},
        FaultCase{"connection_reset", Target::Resetting, "/", "Connection reset by peer", 0, ""},
        FaultCase{"connection_refused", Target::Refused, "/", "Failed to connect to 127.0.0.1", 0,
                  ""},
        FaultCase{"self_signed_tls", Target::Https, "/hello", "SSL certificate problem", 0, ""},
        FaultCase{"malformed_address", Target::Literal, "http://127.0.0.1:99999/",
                  "URL using bad/illegal format", 0, ""}),
    [](const ::testing::TestParamInfo<FaultCase>& row) { return row.param.name; });

// A server whose answers never end; it counts the requests it has begun and the ones whose
// client went away.
struct EndlessServer {
    EndlessServer() {
        // The handler keeps this, so the struct must stay where it was made and not be copied or
        // moved.
        server.routes().Get("/forever", [this](const httplib::Request&, httplib::Response& res) {
            ++begun;
            // The second function is called when httplib is done with the answer, also when a
            // write failed because the client left. That makes it the place to count clients that
            // have gone.
            res.set_chunked_content_provider("application/octet-stream", drip(server, 20ms),
                                             [this](bool) { ++ended; });
        });
        server.start();
    }
    LoopbackHttpServer server;
    // The handlers run on the server's threads while the test reads the counts, so both are
    // atomic.
    std::atomic<int> begun{0};
    std::atomic<int> ended{0};
};

TEST(CurlHttpInFlight, CancelStopsOneTransferAndForgetsIt) {
    EndlessServer endless;
    CurlHttp http(shortOptions());
    const HttpRequestId first = http.start(endless.server.url("/forever"));
    const HttpRequestId second = http.start(endless.server.url("/forever"));
    // Both transfers must really be running, or the cancel would only meet a request that had not
    // reached the server.
    ASSERT_TRUE(test::pollUntil(http, [&] { return endless.begun == 2; }));

    http.cancel(first);
    http.cancel(first);                 // twice is harmless
    http.cancel(HttpRequestId{999999}); // so is an unknown id

    // A cancelled request is forgotten, not finished with an error: there is no result to take,
    // and the other transfer alone remains pending.
    EXPECT_FALSE(http.finished(first));
    EXPECT_FALSE(http.take(first));
    EXPECT_EQ(http.pending(), 1u);
    // The server notices at its next write, up to 20 ms later, so the count is awaited and not
    // read at once.
    EXPECT_TRUE(test::pollUntil(http, [&] { return endless.ended == 1; }))
        << "the server never saw the cancelled client go";
    // Cancelling one transfer must not end its neighbour. This relies on the steps above taking
    // less than the total limit of 4 s.
    EXPECT_FALSE(http.finished(second));
    http.cancel(second);
    EXPECT_EQ(http.pending(), 0u);
}

TEST(CurlHttpInFlight, DestroyingTheClientClosesEveryTransfer) {
    EndlessServer endless;
    {
        CurlHttp http(shortOptions());
        http.start(endless.server.url("/forever"));
        http.start(endless.server.url("/forever"));
        // Ends with a 404 and is never taken, so the client is destroyed holding a finished
        // request beside two running ones.
        const HttpRequestId done = http.start(endless.server.url("/missing"));
        ASSERT_TRUE(
            test::pollUntil(http, [&] { return endless.begun == 2 && http.finished(done); }));
    }
    // The client is gone, so there is nothing left to poll. The loop just waits for the server to
    // see both connections close, and gives up after ten seconds.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (endless.ended < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(endless.ended, 2);
}

class CountingWaiter final : public HttpWaiter {
public:
    // Keeps references, so the test can still change the wish and read the count after the client
    // has taken over the waiter.
    CountingWaiter(bool& wanted, int& told) : wanted_(wanted), told_(told) {}
    bool wanted() const override { return wanted_; }
    void finished() override { ++told_; }

private:
    bool& wanted_;
    int& told_;
};

TEST(CurlHttpInFlight, RequestNobodyWantsAnyMoreIsCancelledAtTheNextPoll) {
    EndlessServer endless;
    CurlHttp http(shortOptions());
    bool wanted = true;
    int told = 0;
    const HttpRequestId id = http.start(endless.server.url("/forever"));
    http.wait(id, std::make_unique<CountingWaiter>(wanted, told));
    // The transfer is under way before the wish changes, so the test covers stopping a live
    // connection.
    ASSERT_TRUE(test::pollUntil(http, [&] { return endless.begun == 1; }));

    // Changing the flag does nothing by itself; the client asks wanted() during poll() and cancels
    // there.
    wanted = false;
    http.poll();

    EXPECT_EQ(http.pending(), 0u);
    // A request dropped this way must not report an end to a waiter that no longer wants it.
    EXPECT_EQ(told, 0);
    // The connection itself has to close as well, not just the entry in the client.
    EXPECT_TRUE(test::pollUntil(http, [&] { return endless.ended == 1; }));
}

} // namespace
} // namespace gs
