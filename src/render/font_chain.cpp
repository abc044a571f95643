/*
 * Chooses fonts for text from an ordered list of files, where an earlier file wins. open loads one
 * probe instance per file, and the coverage queries look only at those probes; font opens and
 * caches separate instances at the sizes asked for. plan splits a line by script, sets each run in
 * a single font if one covers it, and otherwise chooses character by character. Font indices
 * everywhere are positions in the chain.
 */
#include "render/font_chain.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>

namespace gs::render {

std::vector<std::string> defaultFontFiles() {
    static const char* const kFiles[] = {
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansTamil-Regular.ttf",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
    };
    std::vector<std::string> out;
    std::error_code ec;
    for (const char* f : kFiles) {
        // The error_code overload makes a path that cannot be examined count as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(f, ec)) out.emplace_back(f);
    }
    return out;
}

void FontChain::CloseFont::operator()(TTF_Font* f) const {
    TTF_CloseFont(f);
}

std::unique_ptr<FontChain> FontChain::open(const std::vector<std::string>& files,
                                           std::string& error) {
    if (files.empty()) {
        error = "no font files given";
        return nullptr;
    }
    std::unique_ptr<FontChain> chain(new FontChain());
    // TTF_Init and TTF_Quit are reference-counted.
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    // Set only after TTF_Init succeeds, so a chain dropped by a failure below still makes exactly
    // one matching TTF_Quit.
    chain->ttfStarted_ = true;
    for (const std::string& f : files) {
        FontPtr probe(TTF_OpenFont(f.c_str(), 16));
        if (!probe) {
            error = "cannot open font " + f + ": " + TTF_GetError();
            return nullptr;
        }
        chain->files_.push_back(f);
        chain->probes_.push_back(std::move(probe));
    }
    return chain;
}

FontChain::~FontChain() {
    // Members are destroyed after this body, so the fonts must be closed by hand before TTF_Quit
    // shuts the library down.
    sized_.clear();
    probes_.clear();
    if (ttfStarted_) TTF_Quit();
}

bool FontChain::provides(int index, char32_t cp) const {
    return TTF_GlyphIsProvided32(probes_[static_cast<std::size_t>(index)].get(), cp) != 0;
}

int FontChain::fontFor(std::u32string_view text) const {
    for (int f = 0; f < size(); ++f) {
        // Empty or wholly ignorable text passes for the first font, giving 0 rather than -1.
        bool all = std::all_of(text.begin(), text.end(),
                               [&](char32_t cp) { return isIgnorable(cp) || provides(f, cp); });
        if (all) return f;
    }
    return -1;
}

std::vector<char32_t> FontChain::missing(std::u32string_view text) const {
    std::vector<char32_t> out;
    for (char32_t cp : text) {
        if (isIgnorable(cp) || std::find(out.begin(), out.end(), cp) != out.end()) continue;
        bool found = false;
        for (int f = 0; f < size() && !found; ++f)
            found = provides(f, cp);
        if (!found) out.push_back(cp);
    }
    return out;
}

std::vector<FontRun> FontChain::plan(std::u32string_view line) const {
    std::vector<FontRun> out;
    for (const ScriptRun& run : splitByScript(line)) {
        std::u32string_view text = line.substr(run.begin, run.end - run.begin);
        int whole = fontFor(text);
        if (whole >= 0) {
            out.push_back({run.script, whole, run.begin, run.end});
            continue;
        }
        // No single font has the whole run: give each character the first font that has it,
        // keeping a character in the current piece whenever that piece's font has it too.
        for (std::size_t i = run.begin; i < run.end; ++i) {
            char32_t cp = line[i];
            // Only a piece that ends right here in the same script may grow. If font 0 has a and b
            // and font 1 has b and c, "abc" becomes "ab" in font 0 and "c" in font 1.
            if (!out.empty() && out.back().end == i && out.back().script == run.script &&
                (isIgnorable(cp) || provides(out.back().font, cp))) {
                out.back().end = i + 1;
                continue;
            }
            int f = 0;
            while (f < size() && !provides(f, cp))
                ++f;
            // No font has this character: it stays with the piece it adjoins, or takes font 0 when
            // there is none.
            if (f == size()) f = out.empty() || out.back().end != i ? 0 : out.back().font;
            if (!out.empty() && out.back().end == i && out.back().font == f &&
                out.back().script == run.script) {
                out.back().end = i + 1;
            } else {
                out.push_back({run.script, f, i, i + 1});
            }
        }
    }
    return out;
}

TTF_Font* FontChain::font(int index, int pixelSize) {
    if (index < 0 || index >= size() || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(index, pixelSize);
    auto it = sized_.find(key);
    if (it != sized_.end()) return it->second.get();
    FontPtr f(TTF_OpenFont(files_[static_cast<std::size_t>(index)].c_str(), pixelSize));
    // Read before the move empties f. The chain keeps ownership, so callers must not close the
    // font; a failed open is not cached and is tried again next time.
    TTF_Font* raw = f.get();
    if (f) sized_.emplace(key, std::move(f));
    return raw;
}

} // namespace gs::render
