/*
 * Branches once on waking: a nonzero stored flag loads the main menu, otherwise the window opens,
 * and its skip operation stores the flag before loading the same scene.
 */
#include "flow/loading_handler.h"

#include "flow/progress_keys.h"
#include "flow/scene_objects.h"

namespace gs {

GS_COMPONENT(loading_handler);

namespace {
constexpr const char* kMainMenu = "Main_Scene";
} // namespace

void loading_handler::Awake() {
    if (app().prefs().getInt(keys::Tutorial, 0) != 0)
        world().loadScene(kMainMenu);
    else
        scene::setActive(TutorialWindow, true);
}

void loading_handler::SkipButton() {
    app().prefs().setInt(keys::Tutorial, 1);
    world().loadScene(kMainMenu);
}

} // namespace gs
