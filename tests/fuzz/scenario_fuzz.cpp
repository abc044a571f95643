// The scenario parser and runner: any scenario file runs to its closing line, failing with a
// message where it is malformed. It plays on the runner's fixture content. Scenarios that ask
// for more than a few seconds of frames are skipped, so that every input stays quick.
#include "app/core/scenario_runner.h"
#include "fuzz_support.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr double kMostFramesOrSeconds = 200;

// <scratch>/scenarios/here/ holds the scenario; "content" and "../../fixtures/runner" beside
// it both lead to the runner's fixture content.
const fs::path& scenarioFile() {
    static const fs::path file = [] {
        const fs::path fixture = fs::path(GS_SOURCE_DIR) / "tests" / "fixtures" / "runner";
        const fs::path root = gs::fuzz::scratch().path();
        fs::create_directories(root / "scenarios" / "here");
        fs::create_directories(root / "fixtures");
        fs::create_directory_symlink(fixture, root / "fixtures" / "runner");
        fs::create_directory_symlink(fixture, root / "scenarios" / "here" / "content");
        return root / "scenarios" / "here" / "scenario.json";
    }();
    return file;
}

// True when some number in the document is too large to run quickly as frames or seconds.
// Nesting past the content limit is left to the runner, which refuses it.
bool asksForLongRun(const nlohmann::json& j, int depth = 0) {
    if (depth > 300) return false;
    if (j.is_number()) {
        const double v = j.get<double>();
        return !(v > -kMostFramesOrSeconds && v < kMostFramesOrSeconds);
    }
    if (j.is_structured())
        for (const auto& item : j)
            if (asksForLongRun(item, depth + 1)) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(gs::fuzz::asText(data, size));
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_discarded() && asksForLongRun(doc)) return -1; // not kept in the corpus
    gs::test::writeFile(scenarioFile(), text);
    std::ostringstream out;
    gs::runScenario(scenarioFile(), gs::RunnerOptions{}, out);
    if (out.str().find(" passed, ") == std::string::npos) __builtin_trap(); // no closing line
    return 0;
}
