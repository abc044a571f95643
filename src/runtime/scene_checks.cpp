/*
 * Collects scene checks and runs them in registration order over the given roots, with one report
 * for all findings.
 */
#include "platform/scene_check.h"

namespace gs {

namespace {
// Built on first use, so static initialisers elsewhere can register in whatever order they run.
std::vector<SceneCheck>& checks() {
    static std::vector<SceneCheck> all; // filled by static registration before main
    return all;
}
} // namespace

bool sceneChecks::add(SceneCheck check) {
    checks().push_back(check);
    return true;
}

SceneCheckReport sceneChecks::runAll(const std::vector<GameObject*>& roots) {
    SceneCheckReport report;
    for (SceneCheck check : checks())
        check(roots, report);
    return report;
}

} // namespace gs
