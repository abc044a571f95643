// The settings' "ads.simulation" block: optional, every key checked when it is there.
#include "services/settings_loader.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gs {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Starts from the settings file in the source tree, so that the rest of the document is complete
// and a test changes just the block it is about.
json shipped() {
    return json::parse(test::readFile(GS_SOURCE_DIR "/content/settings.json"));
}

TEST(AdSimulationSettings, ValuesLandAndTheBlockMayBeLeftOut) {
    json doc = shipped();
    // A reference into doc, so the values set through it are part of doc.dump(). It must not be
    // used after the block is erased below.
    json& sim = doc["ads"]["simulation"];
    sim["interstitial_fill"] = false;
    sim["load_seconds"] = 0;
    sim["load_failure"] = "Timeout";
    sim["video_outcome"] = "skipped";
    sim["reward_based_video_outcome"] = "failed";
    sim["reward_amount"] = 2.5;
    const AdSimulationSettings s = parseSettings(doc.dump(), "s.json").ads.simulation;
    EXPECT_FALSE(s.interstitialFill);
    // Not set above, so this shows that changing one fill switch leaves the other alone.
    EXPECT_TRUE(s.bannerFill);
    // Zero is the lowest value allowed; -1 is refused in the next test.
    EXPECT_EQ(s.loadSeconds, 0);
    EXPECT_EQ(s.loadFailure, "Timeout");
    EXPECT_EQ(s.videoOutcome, AdShowOutcome::Skipped);
    EXPECT_EQ(s.rewardBasedVideoOutcome, AdShowOutcome::Failed);
    EXPECT_EQ(s.rewardAmount, 2.5);

    doc["ads"].erase("simulation");
    // Without the block the parser must fall back to a default, and for this switch that is true.
    EXPECT_TRUE(parseSettings(doc.dump(), "s.json").ads.simulation.rewardedVideoReady);
}

TEST(AdSimulationSettings, BadValuesNameTheirKey) {
    const struct {
        const char* key;
        json value;
        const char* problem;
    } cases[] = {
        {"banner_fill", json("yes"), "must be true or false"},
        {"load_seconds", json(-1), "must not be negative"},
        {"load_seconds", json("1"), "must be a number"},
        {"load_failure", json(""), "must not be empty"},
        {"video_outcome", json("done"), "must be one of finished, skipped, failed"},
        {"fill_rate", json(1), "unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        json doc = shipped();
        // Indexing adds a key that is not there, which is how "fill_rate" gets into the block.
        doc["ads"]["simulation"][c.key] = c.value;
        try {
            parseSettings(doc.dump(), "s.json");
            // Reached when a bad value was accepted. It records the failure without throwing, so
            // the remaining rows still run.
            ADD_FAILURE() << "expected an error";
        } catch (const SettingsError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("\"ads.simulation.") + c.key + "\""));
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
    }
}

} // namespace
} // namespace gs
