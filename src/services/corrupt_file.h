#pragma once
// Moving a damaged store file out of the way without ever overwriting it or another file.

#include <chrono>
#include <filesystem>

namespace gs {

// Renames file to "<file>.corrupt-YYYYMMDD-HHMMSS" (local time of now), with "-2", "-3", ...
// appended when that name is taken; its SQLite companions ("-wal", "-shm", "-journal") follow
// it under the same new name. Returns the new path of file. Throws std::filesystem::
// filesystem_error when a file cannot be moved.
std::filesystem::path moveAsideCorrupt(const std::filesystem::path& file,
                                       std::chrono::system_clock::time_point now);

} // namespace gs
