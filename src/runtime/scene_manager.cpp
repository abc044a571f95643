// Scene loading at the end of a frame: the new scene is built and checked in full first, so
// a bad scene leaves the running one untouched; then every root not marked to survive is
// destroyed and the new objects wake, in file order.

#include "platform/application.h"
#include "platform/log.h"
#include "runtime/content.h"
#include "runtime/lifecycle.h"
#include "runtime/scene_loader.h"
#include "runtime/world_impl.h"

namespace gs {

namespace {
// Builds the scene under an inactive holder and then swaps it in. A content error ends the load
// inside the try, before the running scene is touched; the holder goes with whatever was built
// under it.
bool loadNow(WorldImpl& w, const std::string& name, int index) {
    GameObject& holder = w.create("(loading " + name + ")", nullptr);
    holder.setActive(false);
    try {
        buildScene(w, w.app.content(), name, holder);
    } catch (const ContentError& e) {
        w.discard(holder);
        throw;
    }
    // Systems hear of the unload while the old objects still exist.
    for (auto& s : w.systems)
        s->sceneUnloading();
    std::vector<GameObject*> old = w.roots;
    for (GameObject* root : old)
        if (root != &holder && !root->survivesSceneLoad())
            w.queueDestroy(Ref<GameObject>(root), {});
    // The old roots are destroyed and the scene name is set before the new roots leave the holder,
    // so code that runs as they wake sees the new scene.
    w.processDestroys();
    w.sceneName = name;
    w.sceneBuildIndex = index;
    // A copy, because moving a root out changes the holder's list of children.
    std::vector<GameObject*> fresh = holder.children();
    for (GameObject* root : fresh)
        w.reparent(*root, nullptr, false);
    w.discard(holder);
    return true;
}
} // namespace

void WorldImpl::processSceneLoad() {
    if (!holdSceneLoads) loadPendingScene();
}

// Takes the pending request, a build index or a name, and loads it; a content error is logged and
// the running scene goes on. The request is cleared first, so one made while the new scene wakes
// is kept for the next time.
void WorldImpl::loadPendingScene() {
    if (!pendingScene) return;
    auto target = std::move(*pendingScene);
    pendingScene.reset();
    const Content& content = app.content();
    std::string name;
    int index = -1;
    if (auto* i = std::get_if<int>(&target)) {
        index = *i;
        if (index < 0 || index >= static_cast<int>(content.scenes().size())) {
            app.log().error("scene load: no scene with build index " + std::to_string(index));
            return;
        }
        name = content.scenes()[static_cast<size_t>(index)];
    } else {
        name = std::get<std::string>(target);
        index = content.buildIndex(name);
        if (index < 0) {
            app.log().error("scene load: \"" + name + "\" is not in the scene list");
            return;
        }
    }
    try {
        loadNow(*this, name, index);
        app.log().info("scene loaded: " + name);
    } catch (const ContentError& e) {
        app.log().error("scene load: \"" + name + "\" not loaded:\n" + e.what());
    }
}

// Throws on failure instead of logging, and leaves a pending request alone.
void loadSceneImmediately(WorldImpl& w, const std::string& name) {
    int index = w.app.content().buildIndex(name);
    if (index < 0) throw ContentError("scene \"" + name + "\" is not in the scene list");
    loadNow(w, name, index);
    w.app.log().info("scene loaded: " + name);
}

// Turns a failed load into a log entry and an empty template. The failure is not cached, so the
// next call tries again.
Template World::findTemplate(std::string_view name) {
    try {
        return loadTemplate(*impl_, impl_->app.content(), name);
    } catch (const ContentError& e) {
        log().error(e.what());
        return {};
    }
}

} // namespace gs
