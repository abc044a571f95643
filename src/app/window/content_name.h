#pragma once
// Names of content files (textures, sprites, sounds) given by scenes stay inside their folder.

#include <string_view>

namespace gs {

// Not empty, not absolute, no ".." part.
bool isSafeContentName(std::string_view name);

} // namespace gs
