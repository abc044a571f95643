// SDL's video stays started for the whole test run, as it does in the game, so the display
// connection and the GL driver it loaded are not torn down and rebuilt between tests.

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class VideoForTheRun : public ::testing::Environment {
public:
    void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
};

[[maybe_unused]] ::testing::Environment* const kVideo =
    ::testing::AddGlobalTestEnvironment(std::make_unique<VideoForTheRun>().release());

} // namespace
