#pragma once
// Where the game keeps what it writes (the progress store): the --data-dir option if given,
// else $GEARSHIFT_DATA_DIR, else $XDG_DATA_HOME/gearshift, else $HOME/.local/share/gearshift.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace gs {

// The data folder cannot be found, created or written.
class DataDirError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the folder is chosen from. Empty values count as unset; a relative XDG_DATA_HOME is
// ignored, as the XDG base directory rules ask.
struct DataDirSources {
    std::optional<std::string> option; // --data-dir
    std::optional<std::string> gearshiftDataDir;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
};

// The sources as this process sees them: the option as given, the rest from the environment.
DataDirSources dataDirSourcesFromEnvironment(std::optional<std::string> option);

// The chosen folder. Throws DataDirError when no source gives one.
std::filesystem::path resolveDataDir(const DataDirSources& sources);

// Creates the folder (and its parents) if missing and checks that files can be created in
// it. Throws DataDirError naming the folder and the system's reason.
void prepareDataDir(const std::filesystem::path& dir);

} // namespace gs
