#pragma once
// Loading and checking the game's settings file (content/settings.json or --settings FILE).

#include "platform/settings.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace gs {

// The settings file cannot be read or holds bad values. The message names the file and every
// offending key, one per line.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks file. Every key must be present with the right type; unknown keys, empty
// texts, addresses that are not http(s) (https for the promotion addresses) and values that
// must be positive but are not are errors.
Settings loadSettings(const std::filesystem::path& file);

// The same checks on text already read; fileName only labels the messages.
Settings parseSettings(std::string_view text, std::string_view fileName);

} // namespace gs
