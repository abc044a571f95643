/*
 * Alternates a completion check, a poll and a 2 ms sleep until the condition holds or time runs
 * out.
 */
#include "http_run.h"

#include <thread>

namespace gs::test {

bool pollUntil(Http& http, const std::function<bool()>& done, std::chrono::milliseconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        // Tested after done(), so a request that has already ended succeeds even with a zero
        // bound.
        if (std::chrono::steady_clock::now() >= until) return false;
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

RunOutcome runToEnd(Http& http, HttpRequestId id, std::chrono::milliseconds bound) {
    const auto began = std::chrono::steady_clock::now();
    RunOutcome outcome;
    // On a timeout the request is left as it is, not cancelled.
    if (pollUntil(
            http, [&] { return http.finished(id); }, bound))
        outcome.result = http.take(id);
    outcome.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - began);
    return outcome;
}

} // namespace gs::test
