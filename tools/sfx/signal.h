#pragma once
// A mono signal being built, and what every clip goes through at the end: loudness to a peak,
// fades at the edges or a seamless loop point, and 16-bit samples.

#include "sfx/wav.h"

#include <cstddef>
#include <vector>

namespace gs::sfx {

struct Signal {
    int rate = 22050;
    std::vector<double> s;

    Signal(int sampleRate, double seconds);
    std::size_t size() const { return s.size(); }
    double seconds() const { return static_cast<double>(s.size()) / rate; }
    std::size_t at(double time) const; // sample index of a time, clamped to the end
    // Adds `other` (same rate) from `time` on, scaled by `gain`; what runs past the end is lost.
    void mix(const Signal& other, double time, double gain = 1);
};

// Scales so that the largest magnitude is `peakDb` below full scale (nothing if silent).
void normalise(Signal& signal, double peakDb);
// Linear fades over the first and last seconds given.
void fadeEdges(Signal& signal, double fadeIn, double fadeOut);
// Loops whose notes ring past the loop end: the part after `length` samples is added onto the
// start, so the last sample runs on into the first.
void foldTail(Signal& signal, std::size_t length);
// Loops of steady sound: the `fade` samples after `length` are crossfaded into the start.
void crossfadeLoop(Signal& signal, std::size_t length, std::size_t fade);
// Rounded 16-bit samples, one channel.
Wav toWav(const Signal& signal);

} // namespace gs::sfx
