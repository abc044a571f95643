#pragma once
// Content check of the marker objects a level script finds by tag at run time ("car_position",
// "Player", "MainCamera", ...). A scene that lacks one would only show as a log line in play,
// so the check names the component, the tag and (through the loader) the scene file.

#include "platform/describe.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace gs::scene {

// Reports each of `tags` that no object of the component's scene carries, active or not.
void reportMissingTags(const Component& component, std::initializer_list<std::string_view> tags,
                       std::vector<ContentProblem>& out);

} // namespace gs::scene
