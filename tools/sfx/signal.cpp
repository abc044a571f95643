/*
 * Holds a clip as doubles, so sums made by mix may pass ±1 without loss until toWav clips and
 * rounds them. Folding a tail can raise the peak and fading can lower it, so normalise gives the
 * promised peak only when it runs after them.
 */
#include "sfx/signal.h"

#include "sfx/dmath.h"

#include <algorithm>
#include <cmath>

namespace gs::sfx {

Signal::Signal(int sampleRate, double seconds)
    : rate(sampleRate), s(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0) {}

std::size_t Signal::at(double time) const {
    if (time <= 0) return 0;
    return std::min(s.size(), static_cast<std::size_t>(std::lround(time * rate)));
}

void Signal::mix(const Signal& other, double time, double gain) {
    const std::size_t start = at(time);
    // at() never returns more than s.size(), so this subtraction cannot wrap; a start at the very
    // end gives n = 0.
    const std::size_t n = std::min(other.size(), s.size() - start);
    for (std::size_t i = 0; i < n; ++i)
        s[start + i] += other.s[i] * gain;
}

void normalise(Signal& signal, double peakDb) {
    double peak = 0;
    for (double v : signal.s)
        peak = std::max(peak, std::abs(v));
    if (peak == 0) return;
    // 10^(-dB/20) as a power of two: 10^x = 2^(x · log2 10).
    const double target = exp2(-peakDb / 20.0 * 3.3219280948873623);
    for (double& v : signal.s)
        v *= target / peak;
}

void fadeEdges(Signal& signal, double fadeIn, double fadeOut) {
    const std::size_t n = signal.size();
    const std::size_t in = std::min(n, signal.at(fadeIn));
    const std::size_t out = std::min(n, signal.at(fadeOut));
    for (std::size_t i = 0; i < in; ++i)
        signal.s[i] *= static_cast<double>(i) / in;
    for (std::size_t i = 0; i < out; ++i)
        signal.s[n - 1 - i] *= static_cast<double>(i) / out;
}

void foldTail(Signal& signal, std::size_t length) {
    // The modulo lets a tail longer than the loop wrap repeatedly: with length 4, samples 4 and 8
    // both land on sample 0.
    for (std::size_t i = length; i < signal.size(); ++i)
        signal.s[(i - length) % length] += signal.s[i];
    signal.s.resize(length);
}

void crossfadeLoop(Signal& signal, std::size_t length, std::size_t fade) {
    for (std::size_t i = 0; i < fade && length + i < signal.size(); ++i) {
        // At i = 0 all the weight is on sample `length`, the natural successor of the last one
        // kept, so the seam is continuous.
        const double w = static_cast<double>(i) / fade;
        signal.s[i] = signal.s[i] * w + signal.s[length + i] * (1 - w);
    }
    signal.s.resize(length);
}

Wav toWav(const Signal& signal) {
    Wav wav;
    wav.rate = signal.rate;
    wav.channels = 1;
    wav.samples.reserve(signal.size());
    for (double v : signal.s) {
        const double scaled = std::clamp(v, -1.0, 1.0) * 32767.0;
        wav.samples.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return wav;
}

} // namespace gs::sfx
