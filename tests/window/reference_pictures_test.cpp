// The look of a few screens, guarded: the menu, the level HUD on foot and in a race, the
// result panel and the settings panel are rendered by the windowed game from the scenarios in
// shots/ and compared with the pictures in references/ within a tolerance that allows the
// driver's rounding but not a moved, missing or recoloured element. Set GS_UPDATE_REFERENCES=1
// to write the references anew after a change to the look (and look at them before
// committing).

#include "app/window/screenshot_run.h"
#include "png_file.h"
#include "window_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace gs {
namespace {

namespace fs = std::filesystem;

// A pixel differs when a channel is off by more than this; a picture differs when more than
// kMostDifferent of its pixels do.
constexpr int kChannelTolerance = 40;
constexpr double kMostDifferent = 0.005;

using Picture = testing::Png;

// The share of pixels that differ, or 1 when the sizes do.
double different(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return 1;
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > kChannelTolerance) {
                ++count;
                break;
            }
    return static_cast<double>(count) / (static_cast<double>(a.rgba.size()) / 4);
}

fs::path here() {
    return fs::path(GS_SOURCE_DIR) / "tests" / "window";
}

TEST(ReferencePictures, ScreensLookAsTheirReferences) {
    const char* screens[] = {"menu", "level", "race", "result", "settings"};
    bool update = std::getenv("GS_UPDATE_REFERENCES") != nullptr;
    fs::path dir = testing::testDir("reference-pictures");
    for (const char* screen : screens) {
        SCOPED_TRACE(screen);
        LaunchOptions o;
        o.content = fs::path(GS_SOURCE_DIR) / "content";
        o.dataDir = (dir / screen).string();
        o.scenario = here() / "shots" / (std::string(screen) + ".json");
        o.screenshot = dir / (std::string(screen) + ".png");
        o.frames = 2;
        o.width = 640;
        o.height = 360;
        std::ostringstream out, err;
        int status = runScreenshot(o, out, err);
        if (status == kExitNoDisplay) GTEST_SKIP() << err.str();
        ASSERT_EQ(status, 0) << out.str() << err.str();
        fs::path reference = here() / "references" / (std::string(screen) + ".png");
        if (update) fs::copy_file(o.screenshot, reference, fs::copy_options::overwrite_existing);
        auto got = testing::readPng(o.screenshot);
        auto want = testing::readPng(reference);
        ASSERT_TRUE(got);
        ASSERT_TRUE(want) << reference << " is missing (GS_UPDATE_REFERENCES=1 writes it)";
        EXPECT_LE(different(*got, *want), kMostDifferent)
            << o.screenshot << " differs from " << reference;
    }
}

} // namespace
} // namespace gs
