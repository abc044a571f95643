#pragma once
// An 8-bit RGBA picture in memory, rows from the top.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gs::render {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w * h * 4), 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) must lie inside the picture.
    Pixel at(int x, int y) const {
        const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Pixel px) {
        std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        p[0] = px.r;
        p[1] = px.g;
        p[2] = px.b;
        p[3] = px.a;
    }
};

} // namespace gs::render
