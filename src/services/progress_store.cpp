/*
 * Prepares the data folder first, then opens the store's database file inside it.
 */
#include "services/progress_store.h"

#include "services/data_dir.h"

namespace gs {

std::unique_ptr<SqlitePrefs> openProgressStore(const std::filesystem::path& dataDir, Logger& log) {
    prepareDataDir(dataDir);
    return SqlitePrefs::open(dataDir / kProgressStoreFileName, log);
}

} // namespace gs
