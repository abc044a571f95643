#pragma once
// Reaching components and process-wide values of other subsystems (the ad manager, the story
// sequences, the coin bonus) that a level script names but does not include. They are looked
// up through the describe registry at the moment of use, by object name, component type name,
// operation name or "Class.member", so that those subsystems plug in without any change to
// their callers. When nothing answers, the request is skipped and the caller goes on.

#include <optional>
#include <string_view>

namespace gs {

class GameObject;
class World;

namespace late {

// Calls `operation` (no argument) on the first component of the first active object named
// `objectName` whose type describes that operation. False when there is no such object or
// component: nothing was called.
bool call(World& world, std::string_view objectName, std::string_view operation);

// The object carries a component of the type named `typeName` whose own switch is on.
bool hasEnabledComponent(const GameObject& object, std::string_view typeName);

// A registered process-wide bool ("Pick_Bonus.adding"); nothing when none is registered.
std::optional<bool> flag(std::string_view name);
// Sets it; false when none is registered.
bool setFlag(std::string_view name, bool value);

} // namespace late
} // namespace gs
