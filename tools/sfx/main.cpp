// gearshift-sfx: writes the game's sound clips as WAV files.
// Usage: gearshift-sfx OUTPUT_DIR [CLIP...]   (every clip when none is named)
//        gearshift-sfx --list
//        gearshift-sfx --help

#include "sfx/clips.h"
#include "sfx/wav.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

const char* const kUsage = "usage: gearshift-sfx OUTPUT_DIR [CLIP...] | --list | --help\n";

const char* const kHelp =
    "gearshift-sfx: writes the game's sound clips as WAV files (NAME.wav) into OUTPUT_DIR,\n"
    "every clip or only the clips named.\n"
    "\n"
    "  --list       print every clip's name and what it is, then exit\n"
    "  -h, --help   print this help and exit\n";

// Goes to stderr and returns 2, the exit code for a bad command line; a failed write returns 1.
int usage(const std::string& problem = {}) {
    if (!problem.empty()) std::cerr << "gearshift-sfx: " << problem << '\n';
    std::cerr << kUsage;
    return 2;
}

bool write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Binary mode stops platforms that translate line ends from altering sample bytes that happen
    // to equal a newline.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

// Checks every clip name before creating the directory, so a mistyped name leaves nothing on disk.
int main(int argc, char** argv) {
    using namespace gs::sfx;
    if (argc < 2) return usage();
    const std::string first = argv[1];
    if (first == "--list") {
        for (const Clip& clip : clips())
            std::cout << clip.name << ": " << clip.description << '\n';
        return 0;
    }
    if (first == "--help" || first == "-h") {
        std::cout << kHelp << '\n' << kUsage;
        return 0;
    }
    // A directory whose name begins with a dash has to be given as, say, ./-out.
    if (first.starts_with("-")) return usage("unknown option " + first);
    std::vector<const Clip*> chosen;
    for (int i = 2; i < argc; ++i) {
        const Clip* clip = findClip(argv[i]);
        if (!clip) {
            std::cerr << "gearshift-sfx: no clip named \"" << argv[i] << "\" (see --list)\n";
            return 2;
        }
        // A clip named twice is kept twice, so it is rendered, written and counted twice.
        chosen.push_back(clip);
    }
    if (chosen.empty())
        for (const Clip& clip : clips())
            chosen.push_back(&clip);
    const std::filesystem::path dir = first;
    std::error_code error;
    // The error_code form does not throw. The code is not read, because an unusable directory
    // shows up when the first file cannot be opened.
    std::filesystem::create_directories(dir, error);
    for (const Clip* clip : chosen) {
        const std::filesystem::path path = dir / (std::string(clip->name) + ".wav");
        // Stops at the first failure; clips written before it stay in place.
        if (!write(path, encodeWav(renderClip(*clip)))) {
            std::cerr << "gearshift-sfx: cannot write " << path.string() << '\n';
            return 1;
        }
    }
    std::cout << "gearshift-sfx: wrote " << chosen.size() << " clips to " << dir.string() << '\n';
    return 0;
}
