#pragma once
// Every clip the generator writes: its file name in content/sounds/ (without ".wav"), what it
// is, and how it is made and finished.

#include "sfx/signal.h"
#include "sfx/wav.h"

#include <string_view>
#include <vector>

namespace gs::sfx {

enum class ClipKind {
    Effect, // starts and ends in silence
    Loop,   // plays round: the last sample runs on into the first
};

struct Clip {
    std::string_view name;
    std::string_view description;
    ClipKind kind;
    Signal (*make)();
};

const std::vector<Clip>& clips();
const Clip* findClip(std::string_view name);

// Peaks after finishing, in dB below full scale: effects stay under -1 dBFS, and music and
// the engine sit further down so that the effects ride on top of them.
inline constexpr double kEffectPeakDb = 1.5;
inline constexpr double kBedPeakDb = 7.0;

// The clip made, set to its peak and, for effects, faded in and out at the very edges.
Wav renderClip(const Clip& clip);

} // namespace gs::sfx
