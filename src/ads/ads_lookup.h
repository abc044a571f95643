#pragma once
// The ad components reach each other by the name of the object they sit on, at the moment of
// the call: nobody keeps a reference, and a missing object or component drops the request.

#include "platform/world.h"

#include <string_view>

namespace gs::ads {

inline constexpr std::string_view kManagerObject = "AdsManager";
// Carries the maker's own full-screen promotion where a scene has one.
inline constexpr std::string_view kPromotionObject = "Interstitial";

// The T on the first active object of that name; null when there is none.
template <class T>
T* componentOn(World& world, std::string_view objectName) {
    GameObject* object = world.find(objectName);
    return object ? object->getComponent<T>() : nullptr;
}

} // namespace gs::ads
