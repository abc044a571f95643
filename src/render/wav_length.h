#pragma once
// How long a WAV file plays, read from its header alone (the samples are not read): known
// before the sound device is open, and cheap enough for start-up.

#include <filesystem>
#include <optional>

namespace gs::render {

// Seconds of sound in the WAV file at `path`; none when it cannot be read or is no WAV file
// (RIFF, WAVE, a "fmt " chunk with a byte rate, a "data" chunk).
std::optional<double> wavSeconds(const std::filesystem::path& path);

} // namespace gs::render
