/*
 * Turns text into textured rectangles, rendering a given combination of text, size, colour and box
 * once and reusing the result. On a miss, get fits and renders the text, place puts the picture on
 * an atlas page or in its own texture, and the label is stored under the values asked for. rectFor
 * then makes a label drawable. The font chain and texture store are held by reference and must
 * outlive the cache.
 */
#include "render/label_cache.h"

#include "render/text_layout.h"
#include "render/utf8.h"

#include <functional>

namespace gs::render {

namespace {

// The result depends on the order of the calls, so swapping two fields gives a different hash in
// general.
std::size_t combine(std::size_t h, std::size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

} // namespace

std::size_t LabelCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h = combine(h, static_cast<std::size_t>(k.size) << 32 | k.colour);
    // Width goes in the upper 32 bits and height in the lower. Going through uint32_t keeps a
    // negative height from spreading its sign bits over the width.
    h = combine(h, static_cast<std::size_t>(static_cast<std::uint32_t>(k.box.width)) << 32 |
                       static_cast<std::uint32_t>(k.box.height));
    h = combine(h, static_cast<std::size_t>(k.box.smallestSize) << 8 |
                       static_cast<std::size_t>(k.box.align));
    return h;
}

LabelCache::LabelCache(FontChain& fonts, TextureStore& textures, LabelCacheOptions options)
    : fonts_(fonts), textures_(textures), options_(options) {}

LabelCache::~LabelCache() {
    clear();
}

// Labels handed out earlier still name the destroyed textures afterwards. The count of rendered
// labels is kept.
void LabelCache::clear() {
    for (Page& p : pages_)
        textures_.destroyTexture(p.texture);
    for (TextureId t : ownTextures_)
        textures_.destroyTexture(t);
    pages_.clear();
    ownTextures_.clear();
    labels_.clear();
}

Label LabelCache::get(std::string_view utf8, int pixelSize, Pixel colour, LabelBox box) {
    std::uint32_t packed = static_cast<std::uint32_t>(colour.r) << 24 |
                           static_cast<std::uint32_t>(colour.g) << 16 |
                           static_cast<std::uint32_t>(colour.b) << 8 | colour.a;
    // Looking up by view avoids building a std::string when the label is already there.
    auto it = labels_.find(KeyView{utf8, pixelSize, packed, box});
    if (it != labels_.end()) return it->second;
    FittedText fitted =
        fitText(fonts_, decodeUtf8(utf8), pixelSize,
                box.smallestSize > 0 ? box.smallestSize : pixelSize, box.width, box.height);
    TextPicture picture = renderLines(fonts_, fitted.lines, fitted.pixelSize, colour, box.align);
    ++rendered_;
    // Text with no picture gets an empty label, which is cached too.
    Label label = picture.image.empty() ? Label{} : place(picture.image, picture.baseline);
    label.pixelSize = fitted.pixelSize;
    // Stored after place, because place may clear the whole cache. The key holds the asked size,
    // not the fitted one, so the same request finds it again.
    labels_.emplace(Key{std::string(utf8), pixelSize, packed, box}, label);
    return label;
}

Label LabelCache::place(const Image& image, int baseline) {
    Label label;
    label.width = image.width;
    label.height = image.height;
    label.baseline = baseline;
    const int page = options_.pageSize;
    // One texel is kept spare each way: on a 1024 page the largest picture is 1023, and anything
    // bigger gets its own texture, which does not count towards maxPages.
    if (image.width + 1 > page || image.height + 1 > page) {
        label.texture = textures_.createTexture(image);
        ownTextures_.push_back(label.texture);
        label.u1 = label.v1 = 1;
        return label;
    }
    std::optional<AtlasSlot> slot;
    Page* target = nullptr;
    for (Page& p : pages_) {
        slot = p.packer.insert(image.width, image.height);
        if (slot) {
            target = &p;
            break;
        }
    }
    if (!slot) {
        if (static_cast<int>(pages_.size()) >= options_.maxPages) {
            // Every page is full: start over rather than grow without bound.
            clear();
        }
        pages_.push_back({textures_.createTexture(Image(page, page)), AtlasPacker(page, page)});
        // Taken after push_back, which may move the pages in memory.
        target = &pages_.back();
        slot = target->packer.insert(image.width, image.height);
    }
    textures_.updateTexture(target->texture, slot->x, slot->y, image);
    label.texture = target->texture;
    // Texels become fractions of the page: a slot at x 256 that is 128 wide on a 1024 page spans u
    // 0.25 to 0.375.
    const float inv = 1.0f / static_cast<float>(page);
    label.u0 = static_cast<float>(slot->x) * inv;
    label.v0 = static_cast<float>(slot->y) * inv;
    label.u1 = static_cast<float>(slot->x + image.width) * inv;
    label.v1 = static_cast<float>(slot->y + image.height) * inv;
    return label;
}

UiRect LabelCache::rectFor(const Label& label, float x, float y) {
    UiRect r;
    r.rect = {x, y, static_cast<float>(label.width), static_cast<float>(label.height)};
    r.texture = label.texture;
    r.u0 = label.u0;
    r.v0 = label.v0;
    r.u1 = label.u1;
    r.v1 = label.v1;
    return r;
}

} // namespace gs::render
