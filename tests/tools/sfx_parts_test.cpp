// The pieces behind the clips: the WAV reader and writer, loop seams and written music.

#include "sfx/dmath.h"
#include "sfx/music.h"
#include "sfx/signal.h"
#include "sfx/wav.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace gs::sfx {
namespace {

// Checks the sound tools in isolation, with inputs small enough to work out by hand. WAV data goes
// through the encoder and back, or is damaged between the two so that the decoder must refuse it.
// The maths functions are compared with the standard library, the loop functions run on ramps
// where each sample equals its index, and the note and chord readers are held to exact numbers.
TEST(Wav, WritesAndReadsBackSamplesAndFormat) {
    Wav wav{44100, 2, {0, -1, 32767, -32768, 1234, -4321}};
    std::string error;
    auto back = decodeWav(encodeWav(wav), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rate, 44100);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, wav.samples);
}

TEST(Wav, ReadingSaysWhatIsWrong) {
    const auto good = encodeWav({22050, 1, {1, 2, 3}});
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    auto truncated = good;
    // One byte short, so the sizes in the header no longer fit the data.
    truncated.pop_back();
    auto eightBit = good;
    // Bytes 34 and 35 of the header hold the bits per sample, low byte first, so this turns 16
    // into 8.
    eightBit[34] = 8;
    for (const Case& c :
         {Case{{'R', 'I', 'F', 'F'}, "not a canonical WAV"},
          Case{truncated, "does not match the file size"}, Case{eightBit, "not 16-bit PCM"}}) {
        std::string error;
        EXPECT_FALSE(decodeWav(c.bytes, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(PortableMaths, AgreesWithTheLibrary) {
    for (double x = -3.3; x < 3.3; x += 0.0137) {
        // sine counts in whole turns, not radians: 0.25 gives 1.
        EXPECT_NEAR(sine(x), std::sin(2 * kPi * x), 1e-12) << x;
        // The tolerance grows with the result, because exp2 here runs from about 2^-13 to 2^13.
        EXPECT_NEAR(exp2(x * 4), std::exp2(x * 4), 1e-12 * std::exp2(x * 4)) << x;
        EXPECT_NEAR(log2(std::exp2(x * 4)), x * 4, 1e-12) << x;
        EXPECT_NEAR(softClip(x), std::tanh(x), 1e-12) << x;
    }
}

TEST(Loops, FoldingCarriesTheRingingTailToTheStart) {
    Signal s(10, 1.5);
    for (std::size_t i = 0; i < s.size(); ++i)
        s.s[i] = static_cast<double>(i);
    // The signal has 15 samples, 1.5 s at a rate of 10. Samples 10 to 14 are added onto 0 to 4,
    // and sample 5 has no partner.
    foldTail(s, 10);
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s.s[0], 0 + 10);
    EXPECT_EQ(s.s[4], 4 + 14);
    EXPECT_EQ(s.s[5], 5);
}

TEST(Loops, CrossfadeStartsWhereTheEndLeavesOff) {
    Signal s(10, 1.5);
    for (std::size_t i = 0; i < s.size(); ++i)
        s.s[i] = static_cast<double>(i);
    // Without the fade the loop would jump from 9 back to 0. Starting at 10 continues the ramp,
    // and by sample 4 the original is back.
    crossfadeLoop(s, 10, 4);
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s.s[0], 10); // the sample after the last one
    EXPECT_EQ(s.s[4], 4);  // past the fade, untouched
}

TEST(WrittenMusic, NotesRestsAndLengths) {
    // A step is 0.5 beats. A4 takes one and the rest two, so C#5 starts at 3 * 0.5 = 1.5; its own
    // three steps sound for 0.9 of their length.
    const auto notes = line("A4 -:2 C#5:3", 0.5);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].note, 69);
    EXPECT_EQ(notes[0].beat, 0);
    EXPECT_EQ(notes[1].note, 73);
    EXPECT_EQ(notes[1].beat, 1.5);
    EXPECT_DOUBLE_EQ(notes[1].length, 1.5 * 0.9);
    EXPECT_EQ(chord("Am", 4), (std::vector<int>{69, 72, 76}));
    EXPECT_EQ(chord("Cmaj7", 4), (std::vector<int>{60, 64, 67, 71}));
    // The octave places the root only; the other tones stack upward from it, so B7 in octave 3
    // runs on past 60 into the next octave.
    EXPECT_EQ(chord("B7", 3), (std::vector<int>{59, 63, 66, 69}));
}

TEST(WrittenMusic, AnUnreadableTokenIsNamed) {
    // In turn: a bad token after a good one, a zero length, a length that is no number, and a name
    // with no octave.
    for (const char* bad : {"C5 H4", "C5:0", "C5:x", "Cb"}) {
        try {
            line(bad, 0.5);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("cannot read note"), std::string::npos);
        }
    }
    EXPECT_THROW(chord("Q", 4), std::invalid_argument);
}

} // namespace
} // namespace gs::sfx
