// Loading the settings file: the shipped file is valid, and every kind of bad value is an error
// that names the file and the key.
#include "services/settings_loader.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gs {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Checks the settings loader against the shipped file and against changed copies of it. Most tests
// parse the shipped JSON, change it in memory and hand the text to parseSettings, so an error can
// be traced to the change made. The problems of whole files, such as absent or malformed ones, go
// through loadSettings with files in a temporary folder. Failures arrive as SettingsError, whose
// text is searched for the file, the quoted dotted key and the problem.
const char* kShipped = GS_SOURCE_DIR "/content/settings.json";

// Reads the file again on each call, so a test may change its copy freely. If the file is not
// valid JSON, parse throws and the calling test fails.
json shipped() {
    return json::parse(test::readFile(kShipped));
}

// Looks at properties instead of exact values, so the shipped content can be edited without
// touching this test as long as it stays usable.
TEST(SettingsLoader, TheShippedFileLoads) {
    const Settings s = loadSettings(kShipped);
    EXPECT_TRUE(s.promotion.serverBase.starts_with("https://"));
    EXPECT_FALSE(s.promotion.packageName.empty());
    EXPECT_FALSE(s.store.gamePage.empty());
    EXPECT_FALSE(s.ads.rewardKey.empty());
    EXPECT_GT(s.ads.rewardAmount, 0);
    EXPECT_GT(s.http.maxBodyBytes, 0);
}

// Within each section the values differ from one another, so two fields swapped in the loader show
// up as a mismatch.
TEST(SettingsLoader, EveryValueLandsInItsField) {
    json doc = shipped();
    doc["store"]["game_page"] = "https://s.example.com/game";
    // Plain http is accepted for the store pages; the two promotion addresses must be https.
    doc["store"]["developer_page"] = "http://s.example.com/dev";
    // The scheme is matched without regard to case and a port is allowed. The text is kept as
    // written, not turned to lower case, which the check further down relies on.
    doc["promotion"]["server_base"] = "HTTPS://promo.example.com:8443";
    doc["promotion"]["secondary_document"] = "https://docs.example.com/p.json";
    doc["promotion"]["package_name"] = "com.example.game";
    // This replaces the whole section, so the list must hold every required key of it and no
    // unknown one. A new required setting has to be added here too, or the parse below throws.
    doc["ads"] = {{"banner_app_id", "a"},
                  {"banner_unit_id", "b"},
                  {"medium_rectangle_unit_id", "c"},
                  {"interstitial_unit_id", "d"},
                  {"reward_based_video_unit_id", "e"},
                  {"video_game_id", "f"},
                  {"reward_key", "Score"},
                  {"reward_amount", 250}};
    // The last value is above 2147483647, so it arrives whole only if the field and the conversion
    // are 64 bits wide.
    doc["http"] = {{"connect_timeout_ms", 1},
                   {"total_timeout_ms", 2},
                   {"low_speed_limit_bytes_per_s", 3},
                   {"low_speed_time_s", 4},
                   {"max_body_bytes", 5000000000LL}};
    // The second argument merely labels error messages; no file called s.json is opened.
    const Settings s = parseSettings(doc.dump(), "s.json");
    EXPECT_EQ(s.store.gamePage, "https://s.example.com/game");
    EXPECT_EQ(s.store.developerPage, "http://s.example.com/dev");
    EXPECT_EQ(s.promotion.serverBase, "HTTPS://promo.example.com:8443");
    EXPECT_EQ(s.promotion.secondaryDocument, "https://docs.example.com/p.json");
    EXPECT_EQ(s.promotion.packageName, "com.example.game");
    EXPECT_EQ(s.ads.bannerAppId, "a");
    EXPECT_EQ(s.ads.bannerUnitId, "b");
    EXPECT_EQ(s.ads.mediumRectangleUnitId, "c");
    EXPECT_EQ(s.ads.interstitialUnitId, "d");
    EXPECT_EQ(s.ads.rewardBasedVideoUnitId, "e");
    EXPECT_EQ(s.ads.videoGameId, "f");
    EXPECT_EQ(s.ads.rewardKey, "Score");
    EXPECT_EQ(s.ads.rewardAmount, 250);
    EXPECT_EQ(s.http.connectTimeoutMs, 1);
    EXPECT_EQ(s.http.totalTimeoutMs, 2);
    EXPECT_EQ(s.http.lowSpeedLimitBytesPerS, 3);
    EXPECT_EQ(s.http.lowSpeedTimeS, 4);
    EXPECT_EQ(s.http.maxBodyBytes, 5000000000LL);
}

// One change to the shipped document and the message it must cause. The pointer and the dotted key
// name the same place in two notations: /store/game_page is store.game_page.
struct BadCase {
    const char* pointer;       // the value changed, as a JSON pointer
    // An absent optional and json(nullptr) are different cases: the first makes the key "missing",
    // the second leaves it there with a null that "must be a string".
    std::optional<json> value; // the new value; none removes the key
    const char* key;           // the dotted key the message must name
    const char* problem;       // and what it must say
};

TEST(SettingsLoader, BadValuesAreErrorsNamingFileAndKey) {
    // Numbers are not converted to fit: 2.5 is not cut to 2, true is not taken as 1 and "100" is
    // not parsed. The limits follow the fields: 3000000000 exceeds a 32-bit int, and
    // 18446744073709551615, which is 2^64 - 1, exceeds a signed 64-bit integer. Names the loader
    // does not know are errors at the top level as well as inside a section.
    const BadCase cases[] = {
        {"/store/game_page", std::nullopt, "store.game_page", "missing"},
        {"/store/game_page", json(42), "store.game_page", "must be a string"},
        {"/store/game_page", json("ftp://x.example.com/"), "store.game_page", "http or https"},
        {"/store/game_page", json("store page"), "store.game_page", "http or https"},
        {"/store/developer_page", json("https://"), "store.developer_page", "empty host"},
        {"/store/developer_page", json("--https://x.example.com"), "store.developer_page", "dash"},
        {"/promotion/server_base", json("http://promo.example.com"), "promotion.server_base",
         "https"},
        {"/promotion/secondary_document", json("http://docs.example.com/p.json"),
         "promotion.secondary_document", "https"},
        {"/promotion/package_name", json(""), "promotion.package_name", "empty"},
        {"/promotion/package_name", json(nullptr), "promotion.package_name", "must be a string"},
        {"/promotion", std::nullopt, "promotion", "missing"},
        {"/promotion", json::array(), "promotion", "must be an object"},
        {"/ads/banner_app_id", std::nullopt, "ads.banner_app_id", "missing"},
        {"/ads/video_game_id", json(1000001), "ads.video_game_id", "must be a string"},
        {"/ads/reward_key", json(""), "ads.reward_key", "empty"},
        {"/ads/reward_amount", json(0), "ads.reward_amount", "positive"},
        {"/ads/reward_amount", json(-5), "ads.reward_amount", "positive"},
        {"/ads/reward_amount", json(2.5), "ads.reward_amount", "must be an integer"},
        {"/ads/reward_amount", json("100"), "ads.reward_amount", "must be an integer"},
        {"/ads/reward_amount", json(3000000000LL), "ads.reward_amount", "too large"},
        {"/ads/rewarded_placement", json("rewardedVideo"), "ads.rewarded_placement", "unknown key"},
        {"/http/connect_timeout_ms", json(0), "http.connect_timeout_ms", "positive"},
        {"/http/total_timeout_ms", json(-1), "http.total_timeout_ms", "positive"},
        {"/http/low_speed_limit_bytes_per_s", json(true), "http.low_speed_limit_bytes_per_s",
         "must be an integer"},
        {"/http/low_speed_time_s", std::nullopt, "http.low_speed_time_s", "missing"},
        {"/http/max_body_bytes", json(0), "http.max_body_bytes", "positive"},
        {"/http/max_body_bytes", json(18446744073709551615ULL), "http.max_body_bytes", "too large"},
        {"/http/timeout", json(5), "http.timeout", "unknown key"},
        {"/extra", json::object(), "extra", "unknown key"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.pointer);
        // A fresh copy for every row, so the changes do not add up.
        json doc = shipped();
        const json::json_pointer where(c.pointer);
        // Assigning through a pointer creates a key that is not there, which is how the
        // unknown-key rows add theirs. Removal goes through the parent object: for /promotion the
        // parent is the document itself and back() is "promotion".
        if (c.value)
            doc[where] = *c.value;
        else
            doc[where.parent_pointer()].erase(where.back());
        // ADD_FAILURE does not leave the function, so the later rows still run. An exception of
        // another type is not caught here and ends the whole test as failed.
        try {
            parseSettings(doc.dump(), "conf/settings.json");
            ADD_FAILURE() << "expected an error";
        } catch (const SettingsError& e) {
            // The closing quote matters: "promotion" in quotes cannot be satisfied by a message
            // about "promotion.server_base". The key must also follow the file name directly, as
            // in conf/settings.json: "store.game_page".
            const std::string expected = std::string("conf/settings.json: \"") + c.key + "\"";
            EXPECT_THAT(e.what(), HasSubstr(expected));
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
    }
}

// Three kinds of problem in three sections: a bad value, a missing key and an unknown key. A
// parser that threw at the first one would name just one of them, so problems have to be collected
// before the throw.
TEST(SettingsLoader, ReportsEveryProblemAtOnce) {
    json doc = shipped();
    doc["promotion"]["server_base"] = "http://promo.example.com";
    doc["http"].erase("max_body_bytes");
    doc["ads"]["typo_id"] = "x";
    try {
        parseSettings(doc.dump(), "s.json");
        // FAIL returns from the test, which is fine here because nothing follows the try block.
        FAIL() << "expected an error";
    } catch (const SettingsError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"promotion.server_base\""));
        EXPECT_THAT(e.what(), HasSubstr("\"http.max_body_bytes\""));
        EXPECT_THAT(e.what(), HasSubstr("\"ads.typo_id\""));
    }
}

// These inputs fail before any single setting can be judged, so the message is tied to the file
// and not to a key.
TEST(SettingsLoader, UnreadableOrMalformedFilesAreErrorsNamingTheFile) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::optional<std::string> text; // none: the file does not exist
        const char* problem;
    };
    // Each text is wrong in one way. The array is valid JSON of the wrong kind, and 1e309 is
    // well-formed but beyond the largest double, about 1.8e308. The 5000 opening brackets are all
    // closed again, so depth is the sole problem there; the limit keeps such input from using up
    // the stack.
    const Case cases[] = {
        {"absent.json", std::nullopt, "cannot read"},
        {"broken.json", std::string("{\"store\": "), "not valid JSON"},
        {"empty.json", std::string(""), "not valid JSON"},
        {"array.json", std::string("[1, 2]"), "top level must be an object"},
        {"huge.json", std::string("{\"http\": {\"max_body_bytes\": 1e309}}"),
         "a number is out of range"},
        {"deep.json", std::string(5000, '[') + std::string(5000, ']'),
         "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        const auto file = dir / c.name;
        // For the absent row the path is built but nothing is written, so loadSettings meets a
        // file that does not exist.
        if (c.text) test::writeFile(file, *c.text);
        try {
            loadSettings(file);
            ADD_FAILURE() << c.name;
        } catch (const SettingsError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string())) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.problem)) << c.name;
        }
    }
}

} // namespace
} // namespace gs
