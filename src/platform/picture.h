#pragma once
// Pictures: textures in memory, sprites over them, and decoding of downloaded picture files.
// Only PNG and JPEG files are decoded. A file that cannot be shown (another format, broken,
// truncated or too large) becomes a small built-in placeholder picture and a warning in the
// log, so that every download still yields one picture and lists built from them stay aligned.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

// Storage format labels a texture can be created with.
inline constexpr std::string_view kTextureRGBA32 = "RGBA32";
inline constexpr std::string_view kTextureETC1RGB4 = "ETC_RGB4";

// A picture in memory. pixels holds width * height RGBA values of 4 bytes each, rows from top
// to bottom, whatever format says: format is the storage format the texture was created with,
// kept so that the game's choice stays visible; the renderer here does not compress.
struct Texture {
    int width = 0;
    int height = 0;
    std::string format{kTextureRGBA32};
    std::vector<std::uint8_t> pixels;
};

// In texture pixels, origin at the bottom-left corner.
struct SpriteRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Fractions of the sprite rectangle: (0.5, 0.5) is the centre, (0, 0) the bottom-left corner.
struct SpritePivot {
    float x = 0.5f;
    float y = 0.5f;
};

// A part of a texture that UI images show. Sprites share their texture and keep it alive.
struct Sprite {
    std::shared_ptr<Texture> texture;
    SpriteRect rect;
    SpritePivot pivot;
    float pixelsPerUnit = 100;

    // A sprite over the whole of texture (which must not be null).
    static Sprite whole(std::shared_ptr<Texture> texture, SpritePivot pivot,
                        float pixelsPerUnit = 100) {
        SpriteRect rect{0, 0, static_cast<float>(texture->width),
                        static_cast<float>(texture->height)};
        return Sprite{std::move(texture), rect, pivot, pixelsPerUnit};
    }
};

// Decodes picture files. origin names where the bytes came from (an address, a file) in the
// warnings. Never throws and never fails: what cannot be decoded becomes the placeholder.
class Pictures {
public:
    virtual ~Pictures() = default;

    // A new RGBA32 texture holding the decoded PNG or JPEG file; otherwise a new copy of the
    // placeholder, with a warning naming origin and the reason.
    virtual std::shared_ptr<Texture> decode(std::string_view bytes, std::string_view origin) = 0;

    // Replaces the size and pixels of texture with the decoded file, keeping its format label.
    // Returns false, leaving the placeholder's size and pixels in it, when the file cannot be
    // decoded (with the same warning as decode).
    virtual bool load(Texture& texture, std::string_view bytes, std::string_view origin) = 0;

    // A new copy of the placeholder, with a warning "picture <origin>: <why>; ...".
    virtual std::shared_ptr<Texture> placeholder(std::string_view origin, std::string_view why) = 0;
};

} // namespace gs
