/*
 * Finds a timestamped name that is free both for the damaged store and for its companions, renames
 * the store to it, then moves the companions that exist under the same base. A taken name leads to
 * the next number; any other failure is thrown with both paths.
 */
#include "services/corrupt_file.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <system_error>

namespace gs {
namespace {

namespace fs = std::filesystem;

// Whole seconds only, so two moves within one second get the same stamp and rely on the numbering
// in moveAsideCorrupt.
std::string stamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames from to to unless to exists. Returns 0, EEXIST or another errno value.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes mean that the file system or the kernel does not know the flag; other errors
    // are real answers, EEXIST included.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse to replace: check first instead.
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link also counts as a taken name.
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// += appends without a separator: "store.db" gives "store.db-wal", where / would name a child.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

bool companionsFree(const fs::path& aside) {
    for (std::string_view companion : kCompanions) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(withSuffix(aside, companion), ec))) return false;
    }
    return true;
}

} // namespace

fs::path moveAsideCorrupt(const fs::path& file, std::chrono::system_clock::time_point now) {
    const std::string base = file.string() + ".corrupt-" + stamp(now);
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        // Checked before the main file moves, so that a leftover companion under this name picks
        // another number instead of stopping the move halfway.
        if (!companionsFree(aside)) continue;
        const int err = renameNoReplace(file, aside);
        if (err == 0) break;
        if (err != EEXIST)
            throw fs::filesystem_error("cannot move damaged file aside", file, aside,
                                       std::error_code(err, std::generic_category()));
    }
    // Companions left behind would be read back into the fresh store; take them along.
    for (std::string_view companion : kCompanions) {
        const fs::path from = withSuffix(file, companion);
        const fs::path to = withSuffix(aside, companion);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        if (const int err = renameNoReplace(from, to); err != 0)
            throw fs::filesystem_error("cannot move damaged file aside", from, to,
                                       std::error_code(err, std::generic_category()));
    }
    return aside;
}

} // namespace gs
