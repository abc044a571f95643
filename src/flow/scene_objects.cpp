/*
 * Null-tolerant shortcuts for objects, images and health. The tag and reference versions resolve
 * an object and hand it to the pointer versions, which hold the null checks, so the result of
 * entry() can be passed on untested.
 */
#include "flow/scene_objects.h"

#include "platform/character_health.h"
#include "platform/image.h"
#include "platform/world.h"

namespace gs::scene {

void setActive(const Ref<GameObject>& object, bool active) {
    setActive(object.get(), active);
}

void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

GameObject* entry(const std::vector<Ref<GameObject>>& list, int index) {
    // The sign is tested first, because a negative index cast to size_t would turn into a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

void setTaggedImage(World& world, std::string_view tag, bool enabled) {
    setImage(world.findWithTag(tag), enabled);
}

void setStickImages(World& world, bool enabled) {
    setTaggedImage(world, "JoyStick1", enabled);
    setTaggedImage(world, "JoyStick2", enabled);
}

void setImage(GameObject* object, bool enabled) {
    if (!object) return;
    if (Image* image = object->getComponent<Image>()) image->setEnabled(enabled);
}

CharacterHealth* healthOf(GameObject* body) {
    return body ? body->getComponent<CharacterHealth>() : nullptr;
}

} // namespace gs::scene
