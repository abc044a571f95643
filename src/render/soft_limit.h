#pragma once
// A soft limiter for the mixed output: samples below the knee pass unchanged, louder ones bend
// smoothly towards full scale and never reach past it, so many sounds at once round off
// instead of cutting hard. Keeps the order of sample sizes (a louder input never comes out
// quieter) and the sign of each sample.

#include <cstddef>
#include <cstdint>

namespace gs::render {

// The fraction of full scale below which samples are left alone.
inline constexpr float kLimiterKnee = 0.75f;

// Limits `count` signed 16-bit samples in place.
void softLimit(std::int16_t* samples, std::size_t count);

} // namespace gs::render
