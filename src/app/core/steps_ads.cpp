// Scenario steps for the simulated ad networks: how they behave from now on, and what the game
// asked of them.

#include "app/core/scenario.h"
#include "services/simulated_ads.h"

#include <string>
#include <vector>

namespace gs {
namespace {

// An unknown word ends the step with the accepted ones listed, rather than falling back to some
// outcome.
AdShowOutcome outcomeOf(const StepArgs& step, const char* key) {
    std::string word = step.text(key);
    if (word == "finished") return AdShowOutcome::Finished;
    if (word == "skipped") return AdShowOutcome::Skipped;
    if (word == "failed") return AdShowOutcome::Failed;
    throw StepError(step.where() + ": \"" + key +
                    "\" is one of finished, skipped, failed (found \"" + word + "\")");
}

// Every key the step may set; a key it does not know fails the step.
void applySimulation(AdSimulationSettings& s, const StepArgs& step) {
    // Walks the keys present instead of asking for each known one, so a setting left out keeps its
    // value. A step with only "bannerFill": false changes nothing else.
    for (const auto& [key, value] : step.json().items()) {
        const char* k = key.c_str();
        // The step's own name is among the keys and would otherwise end as an unknown one.
        if (key == "do") continue;
        if (key == "bannerFill")
            s.bannerFill = step.flag(k);
        else if (key == "interstitialFill")
            s.interstitialFill = step.flag(k);
        else if (key == "rewardBasedVideoFill")
            s.rewardBasedVideoFill = step.flag(k);
        else if (key == "loadSeconds")
            s.loadSeconds = step.number(k);
        else if (key == "loadFailure")
            s.loadFailure = step.text(k);
        else if (key == "rewardBasedVideoOutcome")
            s.rewardBasedVideoOutcome = outcomeOf(step, k);
        else if (key == "rewardType")
            s.rewardType = step.text(k);
        else if (key == "rewardAmount")
            s.rewardAmount = step.number(k);
        else if (key == "videoReady")
            s.videoReady = step.flag(k);
        else if (key == "rewardedVideoReady")
            s.rewardedVideoReady = step.flag(k);
        else if (key == "videoOutcome")
            s.videoOutcome = outcomeOf(step, k);
        else
            throw StepError(step.where() + ": unknown key \"" + key + "\"");
    }
    // Tested once after the loop, because the keys come in no order the code relies on. The
    // exception ends the steps, so no later step runs with a negative time.
    if (s.loadSeconds < 0) throw StepError(step.where() + ": \"loadSeconds\" must not be negative");
}

// Puts the lists into failure messages: two calls a and b become ["a", "b"], and an empty list
// reads "none".
std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += (out.empty() ? "\"" : ", \"") + l + "\"";
    return out.empty() ? "none" : "[" + out + "]";
}

// Changes the simulation object both ad networks already hold, so no new application is needed,
// and a later restart keeps the change.
GS_SCENARIO_STEP("set-ads", [](ScenarioRun& run, const StepArgs& step) {
    applySimulation(run.ads().settings, step);
});

// The calls made since the last expect-ad-calls (or the start), all of them, in order.
GS_SCENARIO_STEP("expect-ad-calls", [](ScenarioRun& run, const StepArgs& step) {
    const nlohmann::json& want = step.at("calls");
    if (!want.is_array()) throw StepError(step.where() + ": \"calls\" must be a list of texts");
    // The wanted list is checked in full before the recorded calls are taken, so a malformed step
    // does not use them up.
    std::vector<std::string> expected;
    for (const auto& c : want) {
        if (!c.is_string()) throw StepError(step.where() + ": \"calls\" must be a list of texts");
        expected.push_back(c.get<std::string>());
    }
    // Taking the calls also clears them, so the result is kept for both the comparison and the
    // message.
    std::vector<std::string> found = run.ads().takeCalls();
    // Order and repeats count. An empty "calls" list expects that nothing was asked.
    run.expect(found == expected, "ad calls", listed(expected), listed(found));
});

// Reads the present number without resetting it, so the step can be repeated.
GS_SCENARIO_STEP("expect-ad-banners", [](ScenarioRun& run, const StepArgs& step) {
    int want = step.integer("onScreen");
    run.expect(run.ads().bannersOnScreen == want, "banners on screen", std::to_string(want),
               std::to_string(run.ads().bannersOnScreen));
});

} // namespace
} // namespace gs
