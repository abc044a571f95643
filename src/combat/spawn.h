#pragma once
// What the powers, guns and shooters share: the selected robot, marker objects found by tag
// while their reference is empty, and spawning a projectile or effect at a marker with zero
// rotation and a fixed lifetime. Each helper leaves a missing piece alone (no marker yet, no
// template for that index, no animator), so the shot or the push is skipped and play goes on.

#include "platform/object.h"
#include "platform/template.h"

#include <string_view>
#include <vector>

namespace gs {

class AudioSource;
class World;

namespace combat {

// The robot index: the progress store's "CurrentItemInPlay" (0 when absent).
int selectedRobot(const Component& reader);

// Fills `marker` with the first active object carrying `tag` while it is empty.
void findMarker(World& world, Ref<GameObject>& marker, std::string_view tag);

// Entry `index` of a per-robot or per-power list; nullptr (or an empty template) past its end.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}
Template templateAt(const std::vector<Template>& list, int index);

// A copy of `original` at the marker's position with zero rotation, removed `lifetime`
// seconds of game time later; nullptr (and nothing made) when the marker or the template is
// missing.
GameObject* spawnAt(World& world, const Template& original, const GameObject* marker,
                    double lifetime);

// Plays the state on the object's animator; nothing when there is none.
void playState(GameObject* object, std::string_view state);
// Plays the source; nothing when the reference is empty.
void play(AudioSource* source);

} // namespace combat
} // namespace gs
