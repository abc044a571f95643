#pragma once
// Include once per test program: SDL's video stays started for the whole test run, as it does
// in the game, so the display connection and the GL driver it loaded are not torn down and
// rebuilt between tests, and leak reports can still name the driver at exit.

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>

namespace gs::test {

class VideoForTheRun : public ::testing::Environment {
public:
    void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
};

[[maybe_unused]] inline ::testing::Environment* const kVideoForTheRun =
    ::testing::AddGlobalTestEnvironment(std::make_unique<VideoForTheRun>().release());

} // namespace gs::test
