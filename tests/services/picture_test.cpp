// Picture decoding: PNG and JPEG files become textures; everything else, and anything broken
// or too large, becomes the placeholder with a warning, never a crash.

#include "platform/http.h"
#include "services/stb_pictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <array>
#include <functional>
#include <stb/stb_image_write.h>

namespace gs {
namespace {

using ::testing::HasSubstr;

// The write callback for stb_image_write. It appends because the library may deliver one file in
// several pieces; context is the std::string that collects them.
void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// A width x height picture with channels per pixel, every byte derived from its position.
std::vector<unsigned char> pattern(int width, int height, int channels) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels));
    // The product wraps at 256: byte 7 is 259, stored as 3. As 37 is odd, no value repeats within
    // 256 bytes, so shifted or swapped pixels show up in a comparison.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 37);
    return pixels;
}

// Returns the bytes of the file, not a path. Rows are packed without padding, hence the stride of
// width * channels.
std::string png(int width, int height, int channels, const std::vector<unsigned char>& pixels) {
    std::string out;
    stbi_write_png_to_func(appendTo, &out, width, height, channels, pixels.data(),
                           width * channels);
    return out;
}

std::string png(int width, int height, int channels = 4) {
    return png(width, height, channels, pattern(width, height, channels));
}

// Quality 95 is still lossy, so decoded colours come back close to r, g, b but not always equal;
// tests need a tolerance.
std::string solidJpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {r, g, b});
    std::string out;
    stbi_write_jpg_to_func(appendTo, &out, width, height, 3, pixels.data(), 95);
    return out;
}

std::string bmp() {
    std::vector<unsigned char> pixels = pattern(2, 2, 3);
    std::string out;
    stbi_write_bmp_to_func(appendTo, &out, 2, 2, 3, pixels.data());
    return out;
}

// PNG stores its integers with the high byte first: 13 becomes 00 00 00 0d.
void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

// A PNG whose header claims the given size and whose data is a single empty block.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // Nothing follows the header chunk, so such a file can test only what is decided from the
    // header.
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string ihdr = "IHDR";
    putBigEndian(ihdr, width);
    putBigEndian(ihdr, height);
    // The explicit length matters: the string holds zero bytes, and without it the constructor
    // would stop at the first.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    // The chunk length counts the data alone: 4 bytes of width, 4 of height and 5 of settings.
    putBigEndian(out, 13);
    out += ihdr;
    // The checksum covers the chunk type as well as the data, 4 + 13 = 17 bytes, but not the
    // length field.
    putBigEndian(
        out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(ihdr.data()), 17)));
    return out;
}

// The smallest GIF: one transparent pixel.
// `jpeg` with its frame header changed to state width x height.
std::string jpegStating(std::string jpeg, std::uint16_t width, std::uint16_t height) {
    // Finds the baseline frame header. After the 2 marker bytes come 2 of length and 1 of
    // precision, so height starts at offset 5 and width at 7, high byte first: 65000 is stored as
    // fd e8. Without the marker the result is empty, which the refusal test would report as a
    // different reason.
    const std::size_t sof = jpeg.find("\xff\xc0");
    if (sof == std::string::npos) return {};
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height & 0xff);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

// `jpeg` with its first Huffman table listing 16 x 32 = 512 codes, twice the most there can be.
std::string jpegWithOversizedHuffmanTable(std::string jpeg) {
    // The table segment has 2 marker bytes, 2 of length and 1 naming the table; then come 16
    // counts, one for each code length from 1 to 16 bits. Only the counts are overwritten, so the
    // segment keeps its size.
    const std::size_t dht = jpeg.find("\xff\xc4");
    if (dht == std::string::npos) return {};
    for (std::size_t i = 0; i < 16; ++i)
        jpeg[dht + 5 + i] = 32;
    return jpeg;
}

// Given with its length of 43 because the data contains zero bytes.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04"
                       "\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                       "\x44\x01\x00\x3b",
                       43);

// Gives each test its own logger and a sink that captures what is logged, so warnings can be
// counted and read.
class PictureDecoding : public ::testing::Test {
protected:
    PictureDecoding() { log.addSink(sink); }

    // Filters by level, so lines logged at other levels do not disturb the counts.
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const LogLine& line : sink->lines())
            if (line.level == LogLevel::Warning) out.push_back(line.text);
        return out;
    }

    Logger log;
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
};

// Checks how fewer channels widen to four: RGB gains an alpha of 255, and a single grey channel is
// copied to red, green and blue. PNG is lossless, so the comparison is exact.
TEST_F(PictureDecoding, PngFilesDecodeToExactRgbaPixels) {
    struct Case {
        int channels;
        // Turns one source pixel, of the given number of channels, into the four bytes expected
        // after decoding.
        std::function<std::array<unsigned char, 4>(const unsigned char*)> rgba;
    };
    const Case cases[] = {
        {4,
         [](const unsigned char* p) {
             return std::array{p[0], p[1], p[2], p[3]};
         }},
        {3,
         [](const unsigned char* p) {
             return std::array<unsigned char, 4>{p[0], p[1], p[2], 255};
         }},
        {1,
         [](const unsigned char* p) {
             return std::array<unsigned char, 4>{p[0], p[0], p[0], 255};
         }},
    };
    StbPictures pictures(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        // Unequal sides, so that swapping width and height would be noticed.
        const int w = 5;
        const int h = 3;
        const std::vector<unsigned char> source = pattern(w, h, c.channels);
        std::shared_ptr<Texture> t = pictures.decode(png(w, h, c.channels, source), "test.png");
        ASSERT_EQ(t->width, w);
        ASSERT_EQ(t->height, h);
        EXPECT_EQ(t->format, kTextureRGBA32);
        ASSERT_EQ(t->pixels.size(), std::size_t{w * h * 4});
        for (int i = 0; i < w * h; ++i) {
            const auto want = c.rgba(&source[static_cast<std::size_t>(i * c.channels)]);
            const auto* got = &t->pixels[static_cast<std::size_t>(i * 4)];
            ASSERT_EQ((std::array{got[0], got[1], got[2], got[3]}), want) << "pixel " << i;
        }
    }
    EXPECT_TRUE(warnings().empty());
}

// Colours may be off by up to 8 because JPEG is lossy. Alpha is not stored in the file and must be
// exactly 255.
TEST_F(PictureDecoding, JpegFilesDecodeToTheirSizeAndColour) {
    StbPictures pictures(log);
    std::shared_ptr<Texture> t = pictures.decode(solidJpeg(24, 16, 200, 40, 90), "test.jpg");
    ASSERT_EQ(t->width, 24);
    ASSERT_EQ(t->height, 16);
    ASSERT_EQ(t->pixels.size(), std::size_t{24 * 16 * 4});
    for (std::size_t i = 0; i < t->pixels.size(); i += 4) {
        EXPECT_NEAR(t->pixels[i], 200, 8);
        EXPECT_NEAR(t->pixels[i + 1], 40, 8);
        EXPECT_NEAR(t->pixels[i + 2], 90, 8);
        EXPECT_EQ(t->pixels[i + 3], 255);
    }
    EXPECT_TRUE(warnings().empty());
}

// The reason is the text expected straight after the picture's address in the warning.
struct Refusal {
    const char* name;
    std::string bytes;
    std::string reason;
};

TEST_F(PictureDecoding, WhatCannotBeShownBecomesThePlaceholderWithAWarning) {
    const std::string goodPng = png(16, 16);
    const std::string goodJpeg = solidJpeg(16, 16, 1, 2, 3);
    // Each cut lands in a chosen part. 20 bytes of PNG hold the signature (8), chunk length (4),
    // type (4) and width (4), but no height. The size limit is 64 MiB: 8000 x 8000 x 4 is
    // 256000000 bytes and over it, while 60000 x 60000 x 4 does not even fit in 32 bits. These
    // headers carry no pixels, so the size has to be judged before decoding.
    const Refusal cases[] = {
        {"empty", "", "empty file"},
        {"text", "{\"title\": \"not a picture\"}", "not a PNG or JPEG file"},
        {"gif", kGif, "GIF files are not supported, only PNG and JPEG"},
        {"bmp", bmp(), "BMP files are not supported, only PNG and JPEG"},
        {"png signature only", goodPng.substr(0, 8), "unreadable PNG header"},
        {"png cut in its header", goodPng.substr(0, 20), "unreadable PNG header"},
        {"png cut in its data", goodPng.substr(0, goodPng.size() / 2), "undecodable PNG"},
        {"jpeg cut in its header", goodJpeg.substr(0, 12), "unreadable JPEG header"},
        {"jpeg with an oversized Huffman table", jpegWithOversizedHuffmanTable(goodJpeg),
         "broken JPEG: a Huffman table lists 512 codes, more than 256"},
        {"huge png header", pngHeaderOnly(60000, 60000),
         "60000x60000 pixels are over the 67108864-byte limit for decoded pictures: too large"},
        {"png header over the decoder's sides", pngHeaderOnly(70000, 1),
         "70000x1 pixels are over the 67108864-byte limit for decoded pictures: too large"},
        {"huge jpeg header", jpegStating(goodJpeg, 65000, 65000),
         "65000x65000 pixels are over the 67108864-byte limit for decoded pictures: too large"},
        {"large png header", pngHeaderOnly(8000, 8000),
         "8000x8000 pixels are over the 67108864-byte limit for decoded pictures"},
        {"zero-sized png header", pngHeaderOnly(0, 16), "unreadable PNG header"},
    };
    StbPictures pictures(log);
    const Texture placeholder = placeholderTexture();
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count of one below belongs to this picture alone.
        sink->clear();
        std::shared_ptr<Texture> t = pictures.decode(c.bytes, "http://cdn/pic");
        EXPECT_EQ(t->width, placeholder.width);
        EXPECT_EQ(t->height, placeholder.height);
        EXPECT_EQ(t->pixels, placeholder.pixels);
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_THAT(warnings()[0], HasSubstr("picture http://cdn/pic: " + c.reason));
        EXPECT_THAT(warnings()[0], HasSubstr("; showing the placeholder"));
    }
}

// 32 x 32 x 4 is 4096 bytes. A cap of exactly that size still decodes, and one byte less refuses,
// so the limit is inclusive.
TEST_F(PictureDecoding, SizeCapCountsDecodedBytesBeforeDecoding) {
    struct Case {
        std::size_t cap;
        bool decoded;
    };
    const std::string file = png(32, 32); // 4096 bytes once decoded
    for (Case c : {Case{4096, true}, Case{4095, false}}) {
        SCOPED_TRACE(c.cap);
        sink->clear();
        StbPictures pictures(log, PictureOptions{c.cap});
        std::shared_ptr<Texture> t = pictures.decode(file, "p.png");
        // 8 is the width of the placeholder.
        EXPECT_EQ(t->width, c.decoded ? 32 : 8);
        EXPECT_EQ(warnings().empty(), c.decoded);
        if (!c.decoded) {
            EXPECT_THAT(
                warnings()[0],
                HasSubstr("32x32 pixels are over the 4095-byte limit for decoded pictures"));
        }
    }
}

// load() replaces the size and pixels of an existing texture but leaves its format name alone. The
// pixels are still 4 bytes each, 5 x 3 x 4 = 60, even though the name says ETC1.
TEST_F(PictureDecoding, LoadKeepsTheFormatTheTextureWasCreatedWith) {
    StbPictures pictures(log);
    Texture t{64, 64, std::string(kTextureETC1RGB4), {}};
    EXPECT_TRUE(pictures.load(t, png(5, 3), "p.png"));
    EXPECT_EQ(t.width, 5);
    EXPECT_EQ(t.height, 3);
    EXPECT_EQ(t.format, kTextureETC1RGB4);
    EXPECT_EQ(t.pixels.size(), std::size_t{5 * 3 * 4});

    // A failed load returns false, yet it still overwrites the texture: the earlier 5 x 3 picture
    // is replaced by the placeholder.
    EXPECT_FALSE(pictures.load(t, "garbage", "p.png"));
    EXPECT_EQ(t.width, 8);
    EXPECT_EQ(t.format, kTextureETC1RGB4);
    EXPECT_EQ(t.pixels, placeholderTexture().pixels);
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(PictureDecoding, FailedDownloadGivesThePlaceholderWithoutLookingAtItsBody) {
    StbPictures pictures(log);
    // The body is a valid 4 x 4 picture on purpose: a width of 8 proves that the error alone
    // decided the outcome.
    HttpResult failed{"GET http://cdn/a.png failed: HTTP 404", 404, png(4, 4), "http://cdn/a.png"};
    EXPECT_EQ(failed.texture(pictures)->width, 8);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0], "picture http://cdn/a.png: GET http://cdn/a.png failed: HTTP 404; "
                             "showing the placeholder");

    HttpResult good{"", 200, png(4, 4), "http://cdn/b.png"};
    EXPECT_EQ(good.texture(pictures)->width, 4);
    // Still the one warning from the failed download; a good one adds none.
    EXPECT_EQ(warnings().size(), 1u);
}

TEST(Placeholder, IsAnEightByEightMagentaAndGreyChecker) {
    const Texture t = placeholderTexture();
    ASSERT_EQ(t.width, 8);
    ASSERT_EQ(t.height, 8);
    ASSERT_EQ(t.pixels.size(), 8u * 8u * 4u);
    // Pixels are stored row by row from y = 0, 4 bytes each: (2, 1) starts at byte (8 + 2) * 4 =
    // 40.
    auto at = [&](int x, int y) {
        const auto* p = &t.pixels[static_cast<std::size_t>((y * 8 + x) * 4)];
        return std::array{p[0], p[1], p[2], p[3]};
    };
    const std::array<std::uint8_t, 4> magenta{255, 0, 255, 255};
    const std::array<std::uint8_t, 4> grey{128, 128, 128, 255};
    // The squares are 2 pixels wide, and a pixel is magenta when x / 2 + y / 2 is even. (1, 1)
    // gives 0 + 0, (2, 0) gives 1 + 0 and is grey, and (7, 7) gives 3 + 3.
    EXPECT_EQ(at(0, 0), magenta);
    EXPECT_EQ(at(1, 1), magenta);
    EXPECT_EQ(at(2, 0), grey);
    EXPECT_EQ(at(0, 2), grey);
    EXPECT_EQ(at(2, 2), magenta);
    EXPECT_EQ(at(7, 7), magenta);
}

} // namespace
} // namespace gs
