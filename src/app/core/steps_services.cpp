// Scenario steps for the services: network reachability and opened addresses.

#include "app/core/scenario.h"
#include "services/fake_http.h"
#include "services/fixed_reachability.h"
#include "services/recording_url_opener.h"

#include <algorithm>

namespace gs {
namespace {

GS_SCENARIO_STEP("set-network", [](ScenarioRun& run, const StepArgs& step) {
    std::string state = step.text("state");
    if (state == "none")
        run.network().set(NetworkReachability::NotReachable);
    else if (state == "carrier")
        run.network().set(NetworkReachability::ViaCarrier);
    else if (state == "local")
        run.network().set(NetworkReachability::ViaLocalArea);
    else
        throw StepError(step.where() + ": \"state\" is one of none, carrier, local");
});

GS_SCENARIO_STEP("serve-http", [](ScenarioRun& run, const StepArgs& step) {
    FakeAnswer answer;
    answer.status = step.integer("status", 200);
    // An absent "body" or "error" leaves the field as FakeAnswer initialises it; only the status
    // and the delay get defaults here.
    if (step.has("body")) answer.body = step.text("body");
    if (step.has("error")) answer.error = step.text("error");
    answer.delayFrames = step.integer("delayFrames", 0);
    run.serve(step.text("url"), std::move(answer));
});

GS_SCENARIO_STEP("expect-requested-url", [](ScenarioRun& run, const StepArgs& step) {
    const auto& asked = run.http().requested();
    std::string url = step.text("url");
    // One match anywhere is enough, whatever the order or number of requests. On a miss none of
    // the recorded requests matched, so the total can be reported as "other".
    bool found = std::find(asked.begin(), asked.end(), url) != asked.end();
    run.expect(found, "requested address", "\"" + url + "\"",
               std::to_string(asked.size()) + " other requests");
});

GS_SCENARIO_STEP("expect-opened-url", [](ScenarioRun& run, const StepArgs& step) {
    const auto& opened = run.urls().opened();
    std::string list;
    for (const auto& u : opened)
        list += (list.empty() ? "" : ", ") + u;
    // "count" takes over the whole step: "url" is then not read, and 0 asserts that nothing was
    // opened.
    if (step.has("count")) {
        int want = step.integer("count");
        run.expect(static_cast<int>(opened.size()) == want, "opened addresses",
                   std::to_string(want),
                   std::to_string(opened.size()) + (list.empty() ? "" : " (" + list + ")"));
        return;
    }
    std::string url = step.text("url");
    bool found = std::find(opened.begin(), opened.end(), url) != opened.end();
    run.expect(found, "opened address", "\"" + url + "\"", list.empty() ? "none" : list);
});

} // namespace
} // namespace gs
