/*
 * Builds the game's services from launch options and checks both the working result and the
 * refusals. On the good path makeRealServices yields a config with an SQLite store and a curl
 * client, the config is moved into an Application, and a second call on the same folder reads back
 * what the first game saved. On the bad path each broken setting or folder must end in a
 * LaunchError before a store appears. The last test goes straight to the settings loader.
 */
#include "app/window/real_services.h"
#include "services/curl_http.h"
#include "services/sqlite_prefs.h"
#include "window_support.h"

#include <fstream>
#include <gtest/gtest.h>

namespace gs {
namespace {

namespace fs = std::filesystem;

// Settings known to load, so that in the case using them the data folder is the one thing wrong.
fs::path contentSettings() {
    return fs::path(GS_SOURCE_DIR) / "content" / "settings.json";
}

TEST(RealServices, TheGameStartsWithTheStoreInTheDataFolderAndTheContentsSettings) {
    fs::path dir = testing::testDir("real-services");
    LaunchOptions o;
    o.content = fs::path(GS_SOURCE_DIR) / "content";
    // Neither folder level is made here, so the services have to create both.
    o.dataDir = (dir / "data" / "nested").string();
    auto log = std::make_shared<Logger>();
    RealServices s = makeRealServices(o, log);
    EXPECT_EQ(s.dataDir, dir / "data" / "nested");
    EXPECT_TRUE(fs::exists(dir / "data" / "nested" / "progress.db"));
    EXPECT_NE(dynamic_cast<SqlitePrefs*>(s.config.prefs.get()), nullptr);
    EXPECT_NE(dynamic_cast<CurlHttp*>(s.config.http.get()), nullptr);
    ASSERT_NE(s.urls, nullptr);
    ASSERT_TRUE(s.config.settings);
    EXPECT_EQ(s.config.settings->http.connectTimeoutMs, 10000) << "the content's settings.json";

    // The store is the one the game writes through, and it lasts.
    Application app(std::move(s.config));
    // The first game is still open when the second store is read, so the score must have reached
    // the file by then and not just memory.
    app.prefs().setInt("Score", 300);
    app.frame(1.0 / 60);
    auto again = makeRealServices(o, std::make_shared<Logger>());
    EXPECT_EQ(again.config.prefs->getInt("Score"), 300);
}

TEST(RealServices, ABadSettingsFileOrDataFolderIsOneLineNamingIt) {
    fs::path dir = testing::testDir("real-services");
    std::ofstream(dir / "bad.json") << R"({"store": {"game_page": "ftp://x"}})";
    std::ofstream(dir / "broken.json") << "{ not json";
    // A plain file where a folder is needed, so "a-file/data" cannot be created.
    std::ofstream(dir / "a-file") << "in the way";
    struct Case {
        const char* what;
        fs::path settings;
        fs::path dataDir;
        std::string mentions;
    };
    const Case cases[] = {
        {"missing keys and a bad address", dir / "bad.json", dir / "data", "bad.json"},
        {"not JSON", dir / "broken.json", dir / "data", "broken.json"},
        {"no such file", dir / "absent.json", dir / "data", "absent.json"},
        {"a data folder under a file", contentSettings(), dir / "a-file" / "data", "a-file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchOptions o;
        o.content = fs::path(GS_SOURCE_DIR) / "content";
        o.settings = c.settings;
        o.dataDir = c.dataDir.string();
        try {
            makeRealServices(o, std::make_shared<Logger>());
            // Reached if nothing was thrown; without it a silent start would pass.
            ADD_FAILURE() << "started";
        } catch (const LaunchError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    // The first test's store lies one level deeper, in "nested", so it cannot be mistaken for this
    // one.
    EXPECT_FALSE(fs::exists(dir / "data" / "progress.db"))
        << "bad settings stop the game before the store is touched";
}

TEST(RealServices, ContentWithoutSettingsRunsOnDefaults) {
    auto settings = loadLaunchSettings(testing::fixtureContent(), {});
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->store.gamePage.empty());
}

} // namespace
} // namespace gs
