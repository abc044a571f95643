#pragma once
// Checks of a whole built scene that single components cannot make (what several objects
// hold together). Game code registers them; only the content check runs them, on every
// scene of the content, so a check may report content that is not finished yet.

#include <string>
#include <vector>

namespace gs {

class GameObject;

struct SceneCheckReport {
    std::vector<std::string> problems; // content that cannot work as it stands
    std::vector<std::string> warnings; // content that looks unfinished
};

// Given the scene's root objects (built, not started).
using SceneCheck = void (*)(const std::vector<GameObject*>& roots, SceneCheckReport& report);

namespace sceneChecks {
bool add(SceneCheck check);
SceneCheckReport runAll(const std::vector<GameObject*>& roots);
} // namespace sceneChecks

} // namespace gs

#define GS_SCENE_CHECK_CONCAT2(a, b) a##b
#define GS_SCENE_CHECK_CONCAT(a, b) GS_SCENE_CHECK_CONCAT2(a, b)
// Registers a check that the content check runs on every scene.
#define GS_SCENE_CHECK(fn)                                                                         \
    [[maybe_unused]] static const bool GS_SCENE_CHECK_CONCAT(                                      \
        gs_scene_check_registered_, __LINE__) = ::gs::sceneChecks::add(fn)
