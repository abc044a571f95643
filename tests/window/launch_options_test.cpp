/*
 * Command lines are parsed from plain argument lists, without a program name, and the resulting
 * options or error text are checked. A good line returns options and a bad one returns nothing,
 * with the reason in the error string. The tests cover the defaults, values given for the options,
 * the help text and a table of lines that must be refused.
 */
#include "app/window/launch_options.h"

#include <gtest/gtest.h>
#include <vector>

namespace gs {
namespace {

std::optional<LaunchOptions> parse(std::vector<const char*> args, std::string& error) {
    return parseLaunchOptions(args, error);
}

TEST(LaunchOptions, DefaultsAndEveryOption) {
    std::string error;
    auto none = parse({}, error);
    ASSERT_TRUE(none) << error;
    EXPECT_EQ(none->content, "content");
    // The data folder is optional rather than an empty path, so a folder that was not given can be
    // told from one that was.
    EXPECT_FALSE(none->dataDir);
    EXPECT_TRUE(none->settings.empty());
    EXPECT_TRUE(none->scene.empty());
    EXPECT_EQ(none->width, 1280);
    EXPECT_EQ(none->height, 720);
    EXPECT_TRUE(none->screenshot.empty());

    auto all = parse({"--content", "c", "--data-dir", "d", "--settings", "s.json", "--scene",
                      "Main_Scene", "--size", "800x600", "--fullscreen", "--overlay", "--verbose"},
                     error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->content, "c");
    EXPECT_EQ(all->dataDir, "d");
    EXPECT_EQ(all->settings, "s.json");
    EXPECT_EQ(all->scene, "Main_Scene");
    EXPECT_EQ(all->width, 800);
    EXPECT_EQ(all->height, 600);
    EXPECT_TRUE(all->fullscreen);
    EXPECT_TRUE(all->overlay);
    EXPECT_TRUE(all->verbose);

    // These three are parsed together because --frames and --scenario are refused without
    // --screenshot.
    auto shot = parse({"--screenshot", "a.png", "--frames", "30", "--scenario", "x.json"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->screenshot, "a.png");
    EXPECT_EQ(shot->frames, 30);
    EXPECT_EQ(shot->scenario, "x.json");
}

TEST(LaunchOptions, HelpIsAskedForByEitherSpellingAndListsEveryOption) {
    for (const char* spelling : {"--help", "-h"}) {
        std::string error;
        // Asking for help is a successful parse with a flag set, even after other options; the
        // caller has to look at the flag.
        auto o = parse({"--size", "800x600", spelling}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->help);
    }
    std::string error;
    EXPECT_FALSE(parse({}, error)->help);
    // The list below is kept by hand: a new option is checked against the help text only once it
    // is added here.
    const std::string help = launchHelp();
    for (const char* option :
         {"--content", "--data-dir", "--settings", "--scene", "--size", "--fullscreen", "--overlay",
          "--verbose", "--promo-server", "--screenshot", "--frames", "--scenario", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(LaunchOptions, BadCommandLinesNameTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // The sizes cover a missing part, a zero, trailing text, a negative and a number too large.
    // The last two rows are well formed by themselves and fail only for lack of --screenshot.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--help=yes"}, "unknown option --help=yes"},
        {{"--content"}, "--content needs a value"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--size", "800"}, "--size 800"},
        {{"--size", "0x600"}, "--size 0x600"},
        {{"--size", "800x"}, "--size 800x"},
        {{"--size", "800x600x2"}, "--size 800x600x2"},
        {{"--size", "-8x600"}, "--size -8x600"},
        {{"--size", "99999x600"}, "--size 99999x600"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames 0"},
        {{"--screenshot", "a.png", "--frames", "two"}, "--frames two"},
        {{"--frames", "3"}, "go with --screenshot"},
        {{"--scenario", "x.json"}, "go with --screenshot"},
    };
    for (const Case& c : cases) {
        // Each row has its own error string, so a message from an earlier row cannot satisfy the
        // search.
        std::string error;
        SCOPED_TRACE(c.mentions);
        EXPECT_FALSE(parse(c.args, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

} // namespace
} // namespace gs
