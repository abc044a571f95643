#pragma once
// Reading back what was drawn and saving it as PNG.

#include "render/image.h"

#include <string>

namespace gs::render {

// The current GL framebuffer's colour, `width` x `height` pixels from the bottom-left, rows
// returned top first. Call after drawing and before the swap (the back buffer is undefined
// after it).
Image readFramebuffer(int width, int height);

// Writes `image` as a PNG file at `path`; on failure returns false and sets `error`.
bool writePng(const std::string& path, const Image& image, std::string& error);

} // namespace gs::render
