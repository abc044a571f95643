/*
 * Hands out places in a fixed page row by row, remembering only the open row's top, its tallest
 * entry and the next free x.
 */
#include "render/atlas_packer.h"

#include <algorithm>

namespace gs::render {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding) {}

std::optional<AtlasSlot> AtlasPacker::insert(int w, int h) {
    // Padding is added right and below only: a 64-wide rectangle with padding 1 needs a page 65
    // wide.
    int pw = w + padding_, ph = h + padding_;
    if (w <= 0 || h <= 0 || pw > width_ || ph > height_) return std::nullopt;
    if (cursorX_ + pw > width_) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + ph > height_) return std::nullopt;
    AtlasSlot slot{cursorX_, shelfY_};
    cursorX_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return slot;
}

void AtlasPacker::reset() {
    shelfY_ = 0;
    shelfHeight_ = 0;
    cursorX_ = 0;
}

} // namespace gs::render
