#include "render/screenshot.h"

#include "render/gl.h"

#include <cstring>

// The PNG writer is compiled here with internal linkage, so it can never clash with another
// copy of the stb libraries linked into the same program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace gs::render {

Image readFramebuffer(int width, int height) {
    Image image(width, height);
    if (image.empty()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom-up; flip them so row 0 is the top of the window.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &image.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &image.rgba[static_cast<std::size_t>(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return image;
}

bool writePng(const std::string& path, const Image& image, std::string& error) {
    if (image.empty() ||
        image.rgba.size() != static_cast<std::size_t>(image.width * image.height * 4)) {
        error = "cannot write " + path + ": the picture is empty or malformed";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace gs::render
