/*
 * Holds the shared steps of a shot: read the selected robot, find the marker, pick the template,
 * spawn a copy with a lifetime. A missing piece travels as an empty template or a null pointer,
 * which spawnAt checks for its callers.
 */
#include "combat/spawn.h"

#include "flow/progress_keys.h"
#include "platform/animator.h"
#include "platform/application.h"
#include "platform/audio_source.h"
#include "platform/prefs.h"
#include "platform/world.h"

namespace gs::combat {

int selectedRobot(const Component& reader) {
    return reader.app().prefs().getInt(keys::CurrentItemInPlay, 0);
}

void findMarker(World& world, Ref<GameObject>& marker, std::string_view tag) {
    // A filled reference is kept, so the search by tag stops once a marker is found.
    if (!marker) marker = world.findWithTag(tag);
}

Template templateAt(const std::vector<Template>& list, int index) {
    const Template* t = entry(list, index);
    return t ? *t : Template{};
}

GameObject* spawnAt(World& world, const Template& original, const GameObject* marker,
                    double lifetime) {
    if (!marker || !original) return nullptr;
    GameObject* copy =
        world.instantiate(original, marker->transform().position(), Quat::identity());
    if (copy) world.destroy(*copy, lifetime);
    return copy;
}

void playState(GameObject* object, std::string_view state) {
    if (!object) return;
    if (auto* anim = object->getComponent<Animator>()) anim->play(state);
}

void play(AudioSource* source) {
    if (source) source->play();
}

} // namespace gs::combat
