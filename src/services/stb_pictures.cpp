#include "services/stb_pictures.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// The decoder is compiled here, privately and for the two accepted formats only, so that no
// other decoder of stb_image can be reached with downloaded bytes.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS (1 << 16)
// The decoder's own arithmetic on hostile files is undefined in harmless ways (a zero-byte copy
// to a null buffer, shifts past its bit buffer's width, integer overflow while dequantising):
// UBSan's checks are off for its functions, so fuzzing stops on what matters there — memory
// errors, which AddressSanitizer still catches — and on our own code, which keeps every check.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("undefined"))), apply_to = function)
#endif
#include <stb/stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace gs {
namespace {

constexpr int kChannels = 4;

bool startsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && bytes.substr(0, prefix.size()) == prefix;
}

// Names the kind of file from its first bytes. Only "PNG" and "JPEG" are decoded.
std::string_view sniff(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n"sv)) return "PNG";
    if (startsWith(bytes, "\xff\xd8\xff"sv)) return "JPEG";
    if (startsWith(bytes, "GIF87a"sv) || startsWith(bytes, "GIF89a"sv)) return "GIF";
    if (startsWith(bytes, "BM"sv)) return "BMP";
    if (startsWith(bytes, "RIFF"sv) && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP"sv)
        return "WebP";
    return {};
}

const stbi_uc* data(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < size; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

struct Size {
    std::uint32_t width = 0, height = 0;
};

// The size a PNG or JPEG header states, read before the decoder sees the file, so that a
// picture too large to decode is called that rather than unreadable.
std::optional<Size> statedSize(std::string_view bytes, std::string_view kind) {
    if (kind == "PNG") {
        if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
        return Size{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
    }
    // JPEG: segments after the start marker until a start-of-frame one (C0..CF except the
    // table markers C4, C8 and CC) gives height and width.
    for (std::size_t at = 2; at + 9 <= bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return Size{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        at += 2 + bigEndian(bytes, at + 2, 2);
    }
    return std::nullopt;
}

// A JPEG Huffman table lists at most 256 codes. The decoder does not check that and writes past
// its tables for one that lists more, so such a file is refused before it gets there. Every
// table segment is read as the decoder reads it: tables follow each other until the segment's
// stated length is used up, and bytes past the end of the file count as zero.
std::optional<std::string> oversizedHuffmanTable(std::string_view bytes) {
    auto byte = [&](std::size_t at) -> unsigned {
        return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
    };
    for (std::size_t at = 2; at + 4 <= bytes.size();) {
        const unsigned marker = byte(at + 1);
        // Between markers (the coded data of a scan), stuffed bytes, and markers that carry
        // no length (restarts, start of image) are stepped over.
        if (byte(at) != 0xff || marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        if (marker == 0xd9) break; // end of image
        const std::size_t end = at + 2 + bigEndian(bytes, at + 2, 2);
        for (std::size_t table = at + 4; marker == 0xc4 && table < end && table < bytes.size();) {
            unsigned codes = 0;
            for (std::size_t i = 1; i <= 16; ++i)
                codes += byte(table + i);
            if (codes > 256)
                return "broken JPEG: a Huffman table lists " + std::to_string(codes) +
                       " codes, more than 256";
            table += 17 + codes;
        }
        at = end;
    }
    return std::nullopt;
}

std::string tooLarge(std::uint64_t width, std::uint64_t height, std::size_t maxBytes) {
    return std::to_string(width) + "x" + std::to_string(height) + " pixels are over the " +
           std::to_string(maxBytes) + "-byte limit for decoded pictures: too large to show";
}

bool fits(std::uint64_t width, std::uint64_t height, std::size_t maxBytes) {
    return width > 0 && height > 0 && width <= STBI_MAX_DIMENSIONS &&
           height <= STBI_MAX_DIMENSIONS && width * height <= maxBytes / kChannels;
}

struct PixelsFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

// The decoded picture, or why there is none.
std::variant<Texture, std::string> decodeFile(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.empty()) return std::string("empty file");
    std::string_view kind = sniff(bytes);
    if (kind.empty()) return std::string("not a PNG or JPEG file");
    if (kind != "PNG" && kind != "JPEG")
        return std::string(kind) + " files are not supported, only PNG and JPEG";
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::string("file too large");
    const int length = static_cast<int>(bytes.size());
    if (kind == "JPEG")
        if (auto broken = oversizedHuffmanTable(bytes)) return *broken;

    if (auto stated = statedSize(bytes, kind); stated && stated->width > 0 && stated->height > 0 &&
                                               !fits(stated->width, stated->height, maxBytes))
        return tooLarge(stated->width, stated->height, maxBytes);
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data(bytes), length, &width, &height, &channels))
        return "unreadable " + std::string(kind) + " header (" + stbi_failure_reason() + ")";
    if (!fits(static_cast<std::uint64_t>(std::max(width, 0)),
              static_cast<std::uint64_t>(std::max(height, 0)), maxBytes))
        return tooLarge(static_cast<std::uint64_t>(std::max(width, 0)),
                        static_cast<std::uint64_t>(std::max(height, 0)), maxBytes);

    int w = 0;
    int h = 0;
    std::unique_ptr<stbi_uc, PixelsFree> pixels(
        stbi_load_from_memory(data(bytes), length, &w, &h, &channels, kChannels));
    if (!pixels) return "undecodable " + std::string(kind) + " (" + stbi_failure_reason() + ")";
    if (w != width || h != height) return std::string("size changed while decoding");

    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * kChannels;
    Texture texture;
    texture.width = w;
    texture.height = h;
    texture.pixels.assign(pixels.get(), pixels.get() + size);
    return texture;
}

} // namespace

Texture placeholderTexture() {
    constexpr int kSize = 8;
    constexpr int kCell = 2;
    constexpr std::array<std::uint8_t, 4> kMagenta{255, 0, 255, 255};
    constexpr std::array<std::uint8_t, 4> kGrey{128, 128, 128, 255};
    Texture texture;
    texture.width = kSize;
    texture.height = kSize;
    texture.pixels.reserve(kSize * kSize * kChannels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const auto& colour = ((x / kCell + y / kCell) % 2 == 0) ? kMagenta : kGrey;
            texture.pixels.insert(texture.pixels.end(), colour.begin(), colour.end());
        }
    }
    return texture;
}

std::shared_ptr<Texture> StbPictures::decode(std::string_view bytes, std::string_view origin) {
    auto texture = std::make_shared<Texture>();
    load(*texture, bytes, origin);
    return texture;
}

bool StbPictures::load(Texture& texture, std::string_view bytes, std::string_view origin) {
    auto decoded = decodeFile(bytes, options_.maxDecodedBytes);
    Texture* good = std::get_if<Texture>(&decoded);
    if (!good) {
        Texture fallback = *placeholder(origin, std::get<std::string>(decoded));
        texture.width = fallback.width;
        texture.height = fallback.height;
        texture.pixels = std::move(fallback.pixels);
        return false;
    }
    texture.width = good->width;
    texture.height = good->height;
    texture.pixels = std::move(good->pixels);
    return true;
}

std::shared_ptr<Texture> StbPictures::placeholder(std::string_view origin, std::string_view why) {
    log_.warning("picture " + std::string(origin) + ": " + std::string(why) +
                 "; showing the placeholder");
    return std::make_shared<Texture>(placeholderTexture());
}

} // namespace gs
