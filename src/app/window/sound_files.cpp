/*
 * Turns a clip name into the paths it may stand for and measures the first of them that exists.
 */
#include "app/window/sound_files.h"

#include "app/window/content_name.h"
#include "render/wav_length.h"

#include <string>

namespace gs {

std::vector<std::filesystem::path> soundFileCandidates(const std::filesystem::path& soundDir,
                                                       std::string_view clip) {
    std::filesystem::path base = soundDir / std::string(clip);
    std::vector<std::filesystem::path> candidates;
    // The extensions are appended, not swapped in: "hit.2" gives hit.2, hit.2.ogg and hit.2.wav,
    // where replacing would lose the ".2".
    if (base.has_extension()) candidates.push_back(base);
    candidates.push_back(base.string() + ".ogg");
    candidates.push_back(base.string() + ".wav");
    return candidates;
}

std::optional<double> soundFileSeconds(const std::filesystem::path& soundDir,
                                       std::string_view clip) {
    if (!isSafeContentName(clip)) return std::nullopt;
    // The first existing file settles the answer, so a clip with both an .ogg and a .wav is judged
    // by its .ogg.
    for (const auto& path : soundFileCandidates(soundDir, clip))
        if (std::filesystem::is_regular_file(path)) return render::wavSeconds(path);
    return std::nullopt;
}

} // namespace gs
