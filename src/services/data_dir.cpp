/*
 * Picks the data folder from the command line option and the environment, then proves it usable.
 * Reading the environment is kept apart from choosing, so resolveDataDir depends only on the
 * values passed in.
 */
#include "services/data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace gs {
namespace {

namespace fs = std::filesystem;

// Copied, because a later change to the environment can invalidate the pointer from getenv.
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

bool given(const std::optional<std::string>& value) {
    return value && !value->empty();
}

[[noreturn]] void unusable(const fs::path& dir, const std::string& reason) {
    throw DataDirError("the data folder " + dir.string() + " cannot be used: " + reason);
}

} // namespace

DataDirSources dataDirSourcesFromEnvironment(std::optional<std::string> option) {
    return {std::move(option), env("GEARSHIFT_DATA_DIR"), env("XDG_DATA_HOME"), env("HOME")};
}

// The first two sources name the folder itself and are used as they stand, even if relative. The
// others are base folders: with XDG_DATA_HOME "data" and HOME "/home/player", the relative value
// is skipped and the result is "/home/player/.local/share/gearshift".
fs::path resolveDataDir(const DataDirSources& sources) {
    if (given(sources.option)) return fs::path(*sources.option);
    if (given(sources.gearshiftDataDir)) return fs::path(*sources.gearshiftDataDir);
    if (given(sources.xdgDataHome) && fs::path(*sources.xdgDataHome).is_absolute())
        return fs::path(*sources.xdgDataHome) / "gearshift";
    if (given(sources.home)) return fs::path(*sources.home) / ".local" / "share" / "gearshift";
    throw DataDirError("no data folder: pass --data-dir or set GEARSHIFT_DATA_DIR, "
                       "XDG_DATA_HOME or HOME");
}

void prepareDataDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) unusable(dir, ec.message());
    if (!fs::is_directory(dir, ec)) unusable(dir, ec ? ec.message() : "not a folder");

    // Permissions alone do not tell (a read-only mount, an administrator's account): create
    // and remove a file to be sure.
    std::string probe = (dir / ".write-check-XXXXXX").string();
    // mkstemp writes the unique name into probe itself, which the unlink below needs.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) unusable(dir, std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
}

} // namespace gs
