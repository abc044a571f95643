#pragma once
// Reading back the PNG files the game writes, to check what they show.

#include "render/image.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace gs::testing {

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    render::Pixel at(int x, int y) const {
        const unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
};

// The file's pixels as RGBA; none when it cannot be read as a picture.
std::optional<Png> readPng(const std::filesystem::path& path);

} // namespace gs::testing
