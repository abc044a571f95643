#pragma once
// Sine and exponential from plain arithmetic, so that the generated files come out bit for bit
// the same whatever maths library the machine has.

namespace gs::sfx {

inline constexpr double kPi = 3.14159265358979323846;

// sin(2π · cycles).
double sine(double cycles);
// 2 to the power x, and e to the power x.
double exp2(double x);
// Base-2 logarithm of a positive x.
double log2(double x);
inline double expE(double x) {
    return exp2(x * 1.4426950408889634);
}
// A soft limiter: tanh(x).
double softClip(double x);
// The frequency of a MIDI note number (69 is A 440 Hz).
inline double noteHz(double note) {
    return 440.0 * exp2((note - 69.0) / 12.0);
}

} // namespace gs::sfx
