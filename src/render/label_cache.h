#pragma once
// Rendered text labels kept in atlas textures, keyed by text, pixel size, colour and the box
// they are set for: a label is laid out, set and uploaded once, then every frame only looks it
// up. When every page is full the
// whole cache starts over (labels fetched before that must be fetched again).

#include "render/atlas_packer.h"
#include "render/draw_list.h"
#include "render/font_chain.h"
#include "render/text_render.h"
#include "render/texture_store.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gs::render {

struct Label {
    TextureId texture; // none for empty text
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0; // pixels
    int baseline = 0;          // pixels from the top to the first line's baseline
    int pixelSize = 0;         // the size it was set at, smaller than asked when shrunk to fit
};

// The box a label is set for. Lines wrap to `width`; when `height` is set and the wrapped text
// is taller, the size steps down to `smallestSize` until it fits. Zero means no limit.
struct LabelBox {
    int width = 0, height = 0;
    int smallestSize = 0;
    TextAlign align = TextAlign::Left; // of lines narrower than the label
    friend bool operator==(const LabelBox&, const LabelBox&) = default;
};

struct LabelCacheOptions {
    int pageSize = 1024;
    int maxPages = 4;
};

class LabelCache {
public:
    LabelCache(FontChain& fonts, TextureStore& textures, LabelCacheOptions options = {});
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // The label for `utf8` at `pixelSize` in `colour` set for `box`, rendered on first request.
    Label get(std::string_view utf8, int pixelSize, Pixel colour, LabelBox box = {});
    // A UiRect showing `label` with its top-left corner at (x, y), one texel per pixel.
    static UiRect rectFor(const Label& label, float x, float y);

    // Drops every label and frees the textures.
    void clear();
    // Labels rendered so far (cache misses), for tests and statistics.
    std::size_t renderedCount() const { return rendered_; }
    std::size_t size() const { return labels_.size(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Key {
        std::string text;
        int size;
        std::uint32_t colour;
        LabelBox box;
        bool operator==(const Key&) const = default;
    };
    struct KeyView {
        std::string_view text;
        int size;
        std::uint32_t colour;
        LabelBox box;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.text, k.size, k.colour, k.box});
        }
        std::size_t operator()(const KeyView& k) const;
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a == b; }
        bool operator()(const KeyView& a, const Key& b) const {
            return a.text == b.text && a.size == b.size && a.colour == b.colour && a.box == b.box;
        }
        bool operator()(const Key& a, const KeyView& b) const { return (*this)(b, a); }
    };
    struct Page {
        TextureId texture;
        AtlasPacker packer;
    };

    Label place(const Image& image, int baseline);

    FontChain& fonts_;
    TextureStore& textures_;
    LabelCacheOptions options_;
    std::unordered_map<Key, Label, Hash, Equal> labels_;
    std::vector<Page> pages_;
    std::vector<TextureId> ownTextures_; // labels larger than a page
    std::size_t rendered_ = 0;
};

} // namespace gs::render
