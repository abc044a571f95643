#pragma once
// Picture decoding with stb_image, for PNG and JPEG files only.

#include "platform/log.h"
#include "platform/picture.h"

#include <cstddef>

namespace gs {

struct PictureOptions {
    // Largest decoded picture accepted, in bytes of RGBA pixels: 4096 x 4096 by default. The
    // file's header is read and checked against it before any pixel memory is allocated.
    std::size_t maxDecodedBytes = std::size_t{4096} * 4096 * 4;
};

// The built-in placeholder: an 8 x 8 magenta and grey checker board.
Texture placeholderTexture();

class StbPictures final : public Pictures {
public:
    explicit StbPictures(Logger& log, PictureOptions options = {}) : log_(log), options_(options) {}

    std::shared_ptr<Texture> decode(std::string_view bytes, std::string_view origin) override;
    bool load(Texture& texture, std::string_view bytes, std::string_view origin) override;
    std::shared_ptr<Texture> placeholder(std::string_view origin, std::string_view why) override;

private:
    Logger& log_;
    PictureOptions options_;
};

} // namespace gs
