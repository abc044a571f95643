#pragma once
// Linear RGBA colour with components in 0..1.

namespace gs::render {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

} // namespace gs::render
