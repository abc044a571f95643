// Choosing, creating and checking the data folder, and opening the store in it.
#include "platform/log.h"
#include "services/data_dir.h"
#include "services/progress_store.h"
#include "temp_dir.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace gs {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(ResolveDataDir, FirstGivenSourceWins) {
    using S = std::optional<std::string>;
    struct Case {
        const char* name;
        // The order is the option, GEARSHIFT_DATA_DIR, XDG_DATA_HOME and HOME. The first two name
        // the folder itself; the other two are bases to which the program's own folder is added.
        DataDirSources sources;
        std::string expected;
    };
    const Case cases[] = {
        {"option first", {S("opt"), S("/env"), S("/xdg"), S("/home/u")}, "opt"},
        {"empty option is unset", {S(""), S("/env"), S("/xdg"), S("/home/u")}, "/env"},
        {"GEARSHIFT_DATA_DIR next", {{}, S("/env"), S("/xdg"), S("/home/u")}, "/env"},
        {"XDG_DATA_HOME next", {{}, S(""), S("/xdg"), S("/home/u")}, "/xdg/gearshift"},
        {"relative XDG_DATA_HOME ignored",
         {{}, {}, S("rel/xdg"), S("/home/u")},
         "/home/u/.local/share/gearshift"},
        {"empty XDG_DATA_HOME ignored",
         {{}, {}, S(""), S("/home/u")},
         "/home/u/.local/share/gearshift"},
        {"HOME last", {{}, {}, {}, S("/home/u")}, "/home/u/.local/share/gearshift"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveDataDir(c.sources), fs::path(c.expected)) << c.name;

    // A relative XDG_DATA_HOME and an empty HOME both count as unset, so no source is left and
    // there is no folder to fall back on.
    EXPECT_THROW(resolveDataDir({{}, {}, S("relative"), S("")}), DataDirError);
}

TEST(ResolveDataDir, ReadsTheEnvironment) {
    // Restores the variables this test changes.
    struct Saved {
        // Only the pointer is kept, so the name must outlive the object, as the literals here do.
        const char* name;
        std::optional<std::string> value;
        explicit Saved(const char* n) : name(n) {
            // Copied at once, because the text getenv points to may change when the variable is
            // set. A variable that was not set leaves the value empty.
            if (const char* v = std::getenv(n)) value = v;
        }
        // Runs however the test ends, and takes away again a variable that did not exist before,
        // so later tests see the old environment.
        ~Saved() { value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name); }
    } a("GEARSHIFT_DATA_DIR"), b("XDG_DATA_HOME"), c("HOME");

    ::setenv("GEARSHIFT_DATA_DIR", "/g", 1);
    ::setenv("XDG_DATA_HOME", "/x", 1);
    ::setenv("HOME", "/h", 1);
    // All three variables are set at first. Removing them one by one then brings the next in line
    // to the front.
    EXPECT_EQ(resolveDataDir(dataDirSourcesFromEnvironment(std::nullopt)), fs::path("/g"));
    EXPECT_EQ(resolveDataDir(dataDirSourcesFromEnvironment("/o")), fs::path("/o"));
    ::unsetenv("GEARSHIFT_DATA_DIR");
    EXPECT_EQ(resolveDataDir(dataDirSourcesFromEnvironment(std::nullopt)),
              fs::path("/x/gearshift"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(resolveDataDir(dataDirSourcesFromEnvironment(std::nullopt)),
              fs::path("/h/.local/share/gearshift"));
}

TEST(PrepareDataDir, CreatesMissingFolders) {
    test::TempDir tmp;
    const fs::path dir = tmp / "a/b/gearshift";
    // Three levels are missing here, and one call must make them all.
    prepareDataDir(dir);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir)) << "the write check leaves nothing behind";
    prepareDataDir(dir); // an existing folder is fine
}

TEST(PrepareDataDir, UnusableFoldersAreErrorsNamingThePathAndTheReason) {
    test::TempDir tmp;
    test::writeFile(tmp / "file", "x");
    struct Case {
        fs::path dir;
        const char* reason;
    };
    // A regular file blocks a folder even for the administrator, whom permissions do not stop.
    const Case cases[] = {
        {tmp / "file" / "sub", "Not a directory"},
        {tmp / "file", "Not a directory"},
    };
    // The first row has a file where a parent folder should be, the second has one in place of the
    // folder itself.
    for (const Case& c : cases) {
        try {
            prepareDataDir(c.dir);
            // Without this, a folder wrongly accepted would pass unnoticed, since the checks sit
            // in the handler.
            ADD_FAILURE() << "expected DataDirError for " << c.dir;
        } catch (const DataDirError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.dir.string()));
            EXPECT_THAT(e.what(), HasSubstr(c.reason));
        }
    }
}

TEST(OpenProgressStore, OpensTheStoreFileInTheFolderOrFailsClearly) {
    test::TempDir tmp;
    Logger log;
    {
        auto prefs = openProgressStore(tmp / "data", log);
        prefs->setInt("Score", 3);
    }
    EXPECT_TRUE(fs::exists(tmp / "data" / "progress.db"));
    EXPECT_EQ(openProgressStore(tmp / "data", log)->getInt("Score"), 3);

    test::writeFile(tmp / "file", "x");
    // A plain file stands where the parent folder should be, and the error must be the data
    // folder's own kind, not one from the database.
    EXPECT_THROW(openProgressStore(tmp / "file" / "data", log), DataDirError);
}

} // namespace
} // namespace gs
