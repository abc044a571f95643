// `gearshift --screenshot`: frames rendered at a fixed frame time, written as PNG, with or
// without a scenario setting the world up.

#include "app/window/screenshot_run.h"
#include "png_file.h"
#include "window_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace gs {
namespace {

namespace fs = std::filesystem;

using testing::readPng;

// Runs the screenshot command inside the test process and checks its status, its two text streams
// and the pixels of the PNG it leaves. Each test starts from options(), which asks for two frames
// at 640 x 360, changes what it needs and hands the result to run(). A run that finds no display
// sets noDisplay_, so SKIP_WITHOUT_DISPLAY() has to follow run() and come before the checks.
// Pixels are compared in red, green and blue within a small tolerance; alpha is ignored.
class Screenshot : public ::testing::Test {
protected:
    void SetUp() override { dir_ = testing::testDir("screenshot"); }
    LaunchOptions options(const char* file) {
        LaunchOptions o;
        o.content = testing::fixtureContent();
        o.screenshot = dir_ / file;
        o.frames = 2;
        o.width = 640;
        o.height = 360;
        return o;
    }
    int run(const LaunchOptions& o) {
        // Emptied first, so that a test with several runs searches only the latest run's output.
        out_.str({});
        err_.str({});
        int status = runScreenshot(o, out_, err_);
        if (status == kExitNoDisplay) noDisplay_ = true;
        return status;
    }

    fs::path dir_;
    std::ostringstream out_, err_;
    bool noDisplay_ = false;
};

// A macro because GTEST_SKIP() returns from the function it stands in: inside run() it could not
// end the test.
#define SKIP_WITHOUT_DISPLAY()                                                                     \
    if (noDisplay_) GTEST_SKIP() << err_.str()

TEST_F(Screenshot, TheFixtureSceneIsWrittenAsDrawn) {
    LaunchOptions o = options("fixture.png");
    int status = run(o);
    SKIP_WITHOUT_DISPLAY();
    ASSERT_EQ(status, 0) << err_.str();
    EXPECT_NE(out_.str().find("fixture.png"), std::string::npos);
    auto png = readPng(o.screenshot);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 640);
    EXPECT_EQ(png->height, 360);
    EXPECT_TRUE(testing::near(png->at(320, 150), {217, 0, 0, 255})) << "the red box";
    // This pixel lies in the part of the bar that is empty at half health; the full-health
    // scenario below turns the same pixel red.
    EXPECT_TRUE(testing::near(png->at(160, 20), {51, 102, 204, 255})) << "health half empty";
}

TEST_F(Screenshot, AScenarioSetsTheWorldUpBeforeTheFrames) {
    LaunchOptions o = options("scenario.png");
    o.scenario = testing::fixtureContent() / "full_health.json";
    int status = run(o);
    SKIP_WITHOUT_DISPLAY();
    ASSERT_EQ(status, 0) << out_.str() << err_.str();
    EXPECT_NE(out_.str().find("passed, 0 failed"), std::string::npos) << out_.str();
    auto png = readPng(o.screenshot);
    ASSERT_TRUE(png);
    EXPECT_TRUE(testing::near(png->at(160, 20), {255, 0, 0, 255})) << "health filled by a step";
}

TEST_F(Screenshot, AFailedScenarioStillLeavesItsPictureAndFails) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // run() reads it.
    std::ofstream(dir_ / "failing.json")
        << R"({"content": ")" << testing::fixtureContent().string() << R"(", "steps": [
        {"do": "expect-scene", "scene": "Somewhere"},
        {"do": "set-active", "object": "Canvas", "active": false}]})";
    LaunchOptions o = options("failing.png");
    o.scenario = dir_ / "failing.json";
    int status = run(o);
    SKIP_WITHOUT_DISPLAY();
    EXPECT_NE(status, 0);
    EXPECT_NE(out_.str().find("1 failed"), std::string::npos) << out_.str();
    EXPECT_TRUE(readPng(o.screenshot)) << "the picture shows how the world was left";
}

TEST_F(Screenshot, ABadSceneOrOutputPathFailsNamingIt) {
    struct Case {
        const char* what;
        const char* scene;
        fs::path file;
        std::string mentions;
    };
    // Each case breaks one option. SetUp emptied the folder, so "missing" cannot be left over from
    // an earlier run.
    const Case cases[] = {
        {"no such scene", "Nowhere", dir_ / "a.png", "Nowhere"},
        {"a folder that does not exist", "", dir_ / "missing" / "a.png", "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchOptions o = options("a.png");
        o.scene = c.scene;
        o.screenshot = c.file;
        int status = run(o);
        SKIP_WITHOUT_DISPLAY();
        EXPECT_EQ(status, kExitFailure);
        EXPECT_NE(err_.str().find(c.mentions), std::string::npos) << err_.str();
    }
}

} // namespace
} // namespace gs
