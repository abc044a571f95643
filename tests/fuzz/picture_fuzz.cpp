// The picture decoder: any bytes give a texture, the placeholder included, and never read or
// allocate past what the header allows.
#include "fuzz_support.h"
#include "platform/log.h"
#include "services/stb_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static gs::Logger log; // no sinks: the warnings go nowhere
    // A smaller cap than the game's keeps every decode quick; the checks are the same.
    gs::PictureOptions options;
    options.maxDecodedBytes = std::size_t{1024} * 1024 * 4;
    gs::StbPictures pictures(log, options);
    std::string_view bytes = gs::fuzz::asText(data, size);
    auto texture = pictures.decode(bytes, "fuzz.png");
    if (!texture) __builtin_trap();
    const auto expected =
        static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    if (texture->format == gs::kTextureRGBA32 && texture->pixels.size() != expected)
        __builtin_trap();
    gs::Texture reused;
    (void)pictures.load(reused, bytes, "fuzz.jpg");
    return 0;
}
