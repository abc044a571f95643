// The generated clips: the same bytes on every run, under -1 dBFS, quiet at the edges or
// seamless at the loop point, and equal to the files committed in content/sounds/.

#include "sfx/clips.h"
#include "sfx/wav.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

namespace gs::sfx {

// Test names and failures show the clip by its name.
void PrintTo(const Clip& clip, std::ostream* os) {
    *os << clip.name;
}

namespace {

const std::filesystem::path kSounds = std::filesystem::path(GS_SOURCE_DIR) / "content" / "sounds";

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each clip is rendered once for all the checks below; the music takes a moment.
const Wav& rendered(const Clip& clip) {
    static std::map<std::string_view, Wav> cache;
    auto it = cache.find(clip.name);
    if (it == cache.end()) it = cache.emplace(clip.name, renderClip(clip)).first;
    return it->second;
}

class ClipTest : public ::testing::TestWithParam<Clip> {};

TEST_P(ClipTest, RendersTheSameBytesEveryTime) {
    EXPECT_EQ(encodeWav(renderClip(GetParam())), encodeWav(rendered(GetParam())));
}

TEST_P(ClipTest, PeaksAtMostMinusOneDecibel) {
    const Wav& wav = rendered(GetParam());
    ASSERT_FALSE(wav.samples.empty());
    int peak = 0;
    for (std::int16_t s : wav.samples)
        peak = std::max(peak, std::abs(int{s}));
    EXPECT_LE(peak, 29204) << "-1 dBFS is 29204 of 32767";
    EXPECT_GT(peak, 8000) << "nearly silent";
}

TEST_P(ClipTest, EdgesAreSilentOrTheLoopPointIsSeamless) {
    const Wav& wav = rendered(GetParam());
    const auto& s = wav.samples;
    ASSERT_GE(s.size(), 2u);
    if (GetParam().kind == ClipKind::Effect) {
        EXPECT_LE(std::abs(int{s.front()}), 33);
        EXPECT_LE(std::abs(int{s.back()}), 33);
        return;
    }
    // Playing round, the step from the last sample to the first is like the steps just
    // before and after it: a cut-off note or a jump in level would stand out.
    const std::size_t window = static_cast<std::size_t>(wav.rate / 1000); // 1 ms
    int local = 0;
    for (std::size_t i = 1; i < window; ++i) {
        local = std::max(local, std::abs(s[i] - s[i - 1]));
        local = std::max(local, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    EXPECT_LE(std::abs(s.back() - s.front()), 2 * local + 16);
}

TEST_P(ClipTest, CommittedFileEqualsAFreshGeneration) {
    const std::filesystem::path path = kSounds / (std::string(GetParam().name) + ".wav");
    ASSERT_TRUE(std::filesystem::is_regular_file(path))
        << path << " is missing: run cmake --build --preset default --target sounds";
    EXPECT_TRUE(readFile(path) == encodeWav(rendered(GetParam())))
        << path << " differs from what the generator makes now: run the sounds target and "
        << "commit the result";
}

INSTANTIATE_TEST_SUITE_P(Every, ClipTest, ::testing::ValuesIn(clips()),
                         [](const ::testing::TestParamInfo<Clip>& p) {
                             return std::string(p.param.name);
                         });

TEST(Clips, EffectsAreMonoAtTheEffectRateAndTheWholeSetStaysSmall) {
    std::uintmax_t bytes = 0;
    for (const Clip& clip : clips()) {
        const Wav& wav = rendered(clip);
        EXPECT_EQ(wav.channels, 1) << clip.name;
        if (clip.kind == ClipKind::Effect) {
            EXPECT_EQ(wav.rate, 22050) << clip.name;
        }
        bytes += encodeWav(wav).size();
    }
    EXPECT_LT(bytes, 6'000'000u);
}

TEST(Clips, TheSoundsFolderHoldsOnlyGeneratedClips) {
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
        const std::filesystem::path& p = entry.path();
        if (p.filename() == "README.md") continue;
        EXPECT_TRUE(p.extension() == ".wav" && findClip(p.stem().string()))
            << p << " is not made by gearshift-sfx";
    }
}

} // namespace
} // namespace gs::sfx
