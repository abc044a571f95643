#pragma once
// Drives an Http the way the frame loop does until a request ends, for network tests.

#include "platform/http.h"

#include <chrono>
#include <functional>
#include <optional>

namespace gs::test {

struct RunOutcome {
    std::optional<HttpResult> result; // empty when the bound ran out first
    std::chrono::milliseconds elapsed{0};
};

// Polls, with a short real pause between polls (the transfers are real I/O), until the
// request has ended or bound has passed.
RunOutcome runToEnd(Http& http, HttpRequestId id,
                    std::chrono::milliseconds bound = std::chrono::seconds(10));

// Polls the same way until done() holds or bound has passed; returns done().
bool pollUntil(Http& http, const std::function<bool()>& done,
               std::chrono::milliseconds bound = std::chrono::seconds(10));

} // namespace gs::test
