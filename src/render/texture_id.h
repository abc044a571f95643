#pragma once
// Handle of a texture owned by a Renderer; 0 means "no texture" (plain colour).

#include <cstdint>

namespace gs::render {

struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
    friend auto operator<=>(TextureId, TextureId) = default;
};

} // namespace gs::render
