#pragma once
// The list types of the promotion feed. A list is null until the first parse of the run that
// fills it; each parse replaces it by a new list, and readers look the list up afresh at
// every step, so nobody keeps a list that a later parse has replaced.

#include "platform/picture.h"

#include <memory>
#include <string>
#include <vector>

namespace gs::promo {

using TextList = std::shared_ptr<std::vector<std::string>>;
using SpriteList = std::shared_ptr<std::vector<std::shared_ptr<const Sprite>>>;

inline TextList newTextList() {
    return std::make_shared<std::vector<std::string>>();
}
inline SpriteList newSpriteList() {
    return std::make_shared<std::vector<std::shared_ptr<const Sprite>>>();
}

inline std::size_t lengthOf(const TextList& list) {
    return list ? list->size() : 0;
}
inline std::size_t lengthOf(const SpriteList& list) {
    return list ? list->size() : 0;
}

// The element at index, or nothing when the list is missing or too short.
inline const std::string* textAt(const TextList& list, std::size_t index) {
    return list && index < list->size() ? &(*list)[index] : nullptr;
}
inline std::shared_ptr<const Sprite> spriteAt(const SpriteList& list, std::size_t index) {
    return list && index < list->size() ? (*list)[index] : nullptr;
}

} // namespace gs::promo
