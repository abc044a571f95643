/*
 * Sets text in two passes: each line's runs are first rasterised into separate surfaces while
 * their metrics accumulate, then a picture sized from those metrics receives them left to right on
 * shared baselines. Measuring goes through the same planning and font preparation but only asks
 * for sizes, so a layout can be tried without drawing. A run whose font cannot be opened is left
 * out of both paths.
 */
#include "render/text_render.h"

#include "render/utf8.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <memory>

namespace gs::render {
namespace {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

struct RunPicture {
    // Four bytes per pixel in R, G, B, A order, which composite relies on when it reads them by
    // offset.
    SurfacePtr surface; // RGBA32
    int ascent = 0;
};

struct LinePicture {
    std::vector<RunPicture> runs;
    LineMetrics m;
};

// The run's font at `pixelSize`, told the run's script, its metrics taken into `line`; null
// if the font cannot be opened.
TTF_Font* prepareRun(FontChain& fonts, const FontRun& run, int pixelSize, LineMetrics& line) {
    TTF_Font* font = fonts.font(run.font, pixelSize);
    if (!font) return nullptr;
    // Script and direction are state of the font object, so they are set before each run is sized
    // or rendered.
    TTF_SetFontScriptName(font, isoTag(run.script));
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    // SDL_ttf gives the descent as a negative offset below the baseline; -5 becomes a depth of 5
    // here, so that heights can be summed.
    line.descent = std::max(line.descent, -TTF_FontDescent(font));
    line.skip = std::max(line.skip, TTF_FontLineSkip(font));
    return font;
}

// The line's height metrics come from every run whose font opens, even one that yields no picture,
// while the width grows only with the surfaces kept.
LinePicture setLine(FontChain& fonts, std::u32string_view line, int pixelSize, Pixel colour) {
    LinePicture out;
    SDL_Color c{colour.r, colour.g, colour.b, colour.a};
    for (const FontRun& run : fonts.plan(line)) {
        TTF_Font* font = prepareRun(fonts, run, pixelSize, out.m);
        if (!font) continue;
        std::string text = encodeUtf8(line.substr(run.begin, run.end - run.begin));
        SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), c));
        if (!rendered) continue; // zero-width text
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) continue;
        out.m.width += rgba->w;
        // The run keeps its own ascent because its surface has the baseline that far below its top
        // edge, whatever the other fonts in the line need.
        out.runs.push_back({std::move(rgba), TTF_FontAscent(font)});
    }
    return out;
}

// Copies `src` into `dst` at (x, y), keeping the more opaque pixel where runs overlap, so
// neighbouring runs never erase each other's edges.
void composite(Image& dst, const SDL_Surface& src, int x, int y) {
    for (int row = 0; row < src.h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst.height) continue;
        // Rows lie pitch bytes apart, which can be more than w * 4.
        const auto* line = static_cast<const std::uint8_t*>(src.pixels) + row * src.pitch;
        for (int col = 0; col < src.w; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint8_t* p = line + col * 4;
            // The comparison is strict, so on equal alpha the earlier run's pixel stays, and fully
            // transparent source pixels are never written.
            if (p[3] > dst.at(dx, dy).a) dst.set(dx, dy, {p[0], p[1], p[2], p[3]});
        }
    }
}

} // namespace

LineMetrics measureLine(FontChain& fonts, std::u32string_view line, int pixelSize) {
    LineMetrics out;
    for (const FontRun& run : fonts.plan(line)) {
        TTF_Font* font = prepareRun(fonts, run, pixelSize, out);
        if (!font) continue;
        std::string text = encodeUtf8(line.substr(run.begin, run.end - run.begin));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) out.width += w;
    }
    return out;
}

// Uses the largest ascent, descent and skip of the whole block: two lines with ascent 12, descent
// 4 and skip 18 give 12 + 18 + 4 = 34.
int blockHeight(const std::vector<LineMetrics>& lines) {
    int ascent = 0, descent = 0, skip = 0;
    for (const LineMetrics& l : lines) {
        ascent = std::max(ascent, l.ascent);
        descent = std::max(descent, l.descent);
        skip = std::max(skip, l.skip);
    }
    // The empty case must leave before size() - 1, which would wrap around for an unsigned zero.
    if (lines.empty() || skip == 0) return 0;
    return ascent + skip * static_cast<int>(lines.size() - 1) + descent;
}

TextPicture renderText(FontChain& fonts, std::string_view utf8, int pixelSize, Pixel colour) {
    std::u32string text = decodeUtf8(utf8);
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing newline yields a last empty line: "a\n" becomes
    // "a" and "". Empty text likewise gives one empty line.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return renderLines(fonts, lines, pixelSize, colour, TextAlign::Left);
}

TextPicture renderLines(FontChain& fonts, const std::vector<std::u32string>& text, int pixelSize,
                        Pixel colour, TextAlign align) {
    TextPicture out;
    std::vector<LinePicture> lines;
    for (const std::u32string& line : text)
        lines.push_back(setLine(fonts, line, pixelSize, colour));
    int width = 0, ascent = 0, skip = 0;
    std::vector<LineMetrics> metrics;
    for (const LinePicture& l : lines) {
        width = std::max(width, l.m.width);
        ascent = std::max(ascent, l.m.ascent);
        skip = std::max(skip, l.m.skip);
        metrics.push_back(l.m);
    }
    // With nothing to draw, the picture goes back with an empty image and baseline 0.
    if (width == 0 || skip == 0) return out;
    // Every line advances by the same line skip so mixed-script lines keep an even rhythm.
    out.image = Image(width, blockHeight(metrics));
    out.baseline = ascent;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int baseline = ascent + skip * static_cast<int>(i);
        int spare = width - lines[i].m.width;
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? spare : spare / 2;
        for (const RunPicture& run : lines[i].runs) {
            // Lowers smaller fonts onto the common baseline: with a baseline at 20, a run of
            // ascent 15 starts at row 5.
            composite(out.image, *run.surface, x, baseline - run.ascent);
            x += run.surface->w;
        }
    }
    return out;
}

} // namespace gs::render
