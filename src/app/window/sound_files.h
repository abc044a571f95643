#pragma once
// Where a clip's sound file is: NAME.ogg or NAME.wav in the sounds folder, or the name with
// its own extension.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace gs {

// The files that could hold `clip`, in the order they are tried.
std::vector<std::filesystem::path> soundFileCandidates(const std::filesystem::path& soundDir,
                                                       std::string_view clip);

// Seconds the clip plays for, from its WAV file's header; none for a name outside the folder,
// a missing file or one of another kind.
std::optional<double> soundFileSeconds(const std::filesystem::path& soundDir,
                                       std::string_view clip);

} // namespace gs
