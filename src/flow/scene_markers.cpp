/*
 * Checks a component's scene for tags by climbing to the topmost parent and searching the whole
 * tree below it, once for each tag; each tag not found adds one problem.
 */
#include "flow/scene_markers.h"

#include <string>

namespace gs::scene {

namespace {
// The scene is built under one holder object, so the topmost parent holds the whole scene.
const GameObject& sceneRoot(const GameObject& object) {
    const GameObject* top = &object;
    while (top->parent())
        top = top->parent();
    return *top;
}

// Depth-first search that includes the object itself and stops at the first match. Activity is not
// looked at, so hidden objects count.
bool carriesTag(const GameObject& object, std::string_view tag) {
    if (object.compareTag(tag)) return true;
    for (const GameObject* child : object.children())
        if (carriesTag(*child, tag)) return true;
    return false;
}
} // namespace

void reportMissingTags(const Component& component, std::initializer_list<std::string_view> tags,
                       std::vector<ContentProblem>& out) {
    const GameObject& root = sceneRoot(component.gameObject());
    for (std::string_view tag : tags)
        if (!carriesTag(root, tag))
            out.push_back({"tags", "the scene has no object tagged \"" + std::string(tag) +
                                       "\" (active or not); " + component.type().name +
                                       " looks it up at run time"});
}

} // namespace gs::scene
