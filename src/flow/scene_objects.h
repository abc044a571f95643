#pragma once
// Small helpers the level scripts share for the objects they show, hide and index. Each one
// leaves a missing object alone (an empty reference, an index past the end of a list), so a
// step that finds nothing is skipped and the sequence goes on.

#include "platform/object.h"

#include <string_view>
#include <vector>

namespace gs {

class CharacterHealth;
class World;

namespace scene {

// Shows or hides the object; nothing when the reference is empty.
void setActive(const Ref<GameObject>& object, bool active);
void setActive(GameObject* object, bool active);

// Entry `index` of a per-robot, per-level or per-body list; nullptr when the index is outside
// the list or the entry is gone.
GameObject* entry(const std::vector<Ref<GameObject>>& list, int index);

// Switches the Image of the first active object tagged `tag` on or off; nothing when none.
void setTaggedImage(World& world, std::string_view tag, bool enabled);
// The on-screen movement sticks, the objects tagged "JoyStick1" and "JoyStick2".
void setStickImages(World& world, bool enabled);
// Switches the Image on the object on or off; nothing when it has none.
void setImage(GameObject* object, bool enabled);

// The character kit's health on the body (robot, car or bus), or nullptr.
CharacterHealth* healthOf(GameObject* body);

} // namespace scene
} // namespace gs
