#pragma once
// An ordered list of font files tried in turn: a run of text is set in the first font that has
// every one of its characters. Opens SDL_ttf fonts per pixel size on first use and keeps them.

#include "render/script.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace gs::render {

// The font files of the installed system fonts that together cover the interface languages
// (Latin, Cyrillic, Devanagari, Thai, Tamil, Chinese, Japanese, Korean), in chain order;
// files that are missing are left out.
std::vector<std::string> defaultFontFiles();

// A piece of a line set in one font with one script.
struct FontRun {
    Script script;
    int font; // index into the chain
    std::size_t begin, end;
};

class FontChain {
public:
    // Opens every file of `files`; fails (null, `error` naming the file) if one cannot be
    // opened or the list is empty.
    static std::unique_ptr<FontChain> open(const std::vector<std::string>& files,
                                           std::string& error);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    int size() const { return static_cast<int>(files_.size()); }
    const std::string& file(int index) const { return files_[static_cast<std::size_t>(index)]; }
    bool provides(int index, char32_t cp) const;

    // The first font providing every character of `text` (ignorable ones aside), or -1.
    int fontFor(std::u32string_view text) const;
    // Code points of `text` that no font of the chain provides, each once, in order.
    std::vector<char32_t> missing(std::u32string_view text) const;
    // `line` split by script and then by font.
    std::vector<FontRun> plan(std::u32string_view line) const;

    // The font `index` at `pixelSize` pixels per em; null if it cannot be opened.
    TTF_Font* font(int index, int pixelSize);

private:
    FontChain() = default;
    struct CloseFont {
        void operator()(TTF_Font* f) const;
    };
    using FontPtr = std::unique_ptr<TTF_Font, CloseFont>;
    std::vector<std::string> files_;
    std::vector<FontPtr> probes_; // one instance per file for coverage queries
    std::map<std::pair<int, int>, FontPtr> sized_;
    bool ttfStarted_ = false;
};

} // namespace gs::render
