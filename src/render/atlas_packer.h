#pragma once
// Shelf packing of rectangles into a fixed-size page: rectangles fill rows left to right, a
// new row opens below when one does not fit. No removal; a full page is reset as a whole.

#include <optional>

namespace gs::render {

struct AtlasSlot {
    int x = 0, y = 0;
};

class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding = 1);
    // A free place for a w x h rectangle (padding kept around it), or none if the page is full.
    std::optional<AtlasSlot> insert(int w, int h);
    void reset();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_, padding_;
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
};

} // namespace gs::render
