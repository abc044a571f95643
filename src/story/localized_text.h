#pragma once
// Story texts in the chosen language. The scene's translation component holds one string table
// per language; a text key is an index into them, as a label's name is (the tables under
// content/strings). The chosen language is "localvalue"; a stored index outside the tables
// reads the English table, so a story always has its text.

#include "platform/world.h"

#include <optional>
#include <string>
#include <vector>

namespace gs {

// Entry `key` of the chosen language's table of the first translation component of `world`
// (the first enabled one; before the scene starts, the first of any); nothing when the world
// has none or the table does not reach `key`.
std::optional<std::string> localizedText(World& world, int key);

// Entries `first` ... `first + count - 1` of that table, ending early at the first the table
// does not hold.
std::vector<std::string> localizedTexts(World& world, int first, int count);

// The text keys that component's tables hold (the English table's length), or nothing when
// the world has none; for the content checks of keyed texts.
std::optional<int> localizedKeyCount(World& world);

} // namespace gs
