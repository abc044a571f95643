/*
 * Opens a font file as a chain of HarfBuzz objects, blob to face to font, which the Shaper keeps
 * for its lifetime. Each shape call runs text through a temporary buffer and copies the resulting
 * glyphs out, so results outlive the buffer.
 */
#include "render/shaper.h"

#include <hb.h>

namespace gs::render {

struct Shaper::Impl {
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    // Members may still be null when open gives up halfway.
    ~Impl() {
        if (font) hb_font_destroy(font);
        if (face) hb_face_destroy(face);
        if (blob) hb_blob_destroy(blob);
    }
};

std::unique_ptr<Shaper> Shaper::open(const std::string& fontFile, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->blob = hb_blob_create_from_file_or_fail(fontFile.c_str());
    if (!impl->blob) {
        error = "cannot read font " + fontFile;
        return nullptr;
    }
    impl->face = hb_face_create(impl->blob, 0);
    // HarfBuzz returns an empty face rather than null for data it cannot parse, so the glyph count
    // is the test.
    if (hb_face_get_glyph_count(impl->face) == 0) {
        error = "not a font: " + fontFile;
        return nullptr;
    }
    // No scale is set: the default is the face's units per em, which keeps positions in font
    // units.
    impl->font = hb_font_create(impl->face);
    std::unique_ptr<Shaper> shaper(new Shaper());
    shaper->impl_ = std::move(impl);
    return shaper;
}

Shaper::~Shaper() = default;

int Shaper::unitsPerEm() const {
    return static_cast<int>(hb_face_get_upem(impl_->face));
}

std::vector<ShapedGlyph> Shaper::shape(std::u32string_view text, Script script) const {
    hb_buffer_t* buffer = hb_buffer_create();
    static_assert(sizeof(char32_t) == sizeof(std::uint32_t));
    std::vector<std::uint32_t> codes(text.begin(), text.end());
    hb_buffer_add_utf32(buffer, codes.data(), static_cast<int>(codes.size()), 0,
                        static_cast<int>(codes.size()));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(isoTag(script), -1));
    // Fills in only what is still unset, here the language, so it must follow the explicit
    // direction and script.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(impl_->font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> out;
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph index, no longer a character.
        out.push_back({info[i].codepoint, info[i].cluster, pos[i].x_advance, pos[i].y_advance,
                       pos[i].x_offset, pos[i].y_offset});
    }
    hb_buffer_destroy(buffer);
    return out;
}

} // namespace gs::render
