/*
 * Covers the path from a string to a placed label: breaking it into lines, shrinking it to a box,
 * caching the result and aligning the lines in a picture. The break rules are tested with a
 * made-up measure of fixed width, so those results depend on no font. The TextLayoutFonts tests
 * then use real fonts, where exact breaks could shift with the font, and so check properties
 * instead: lines fit, no character is lost, sizes stay within their limits. LabelCache gets a
 * texture store that only hands out ids, so no graphics context is needed.
 */
#include "render/label_cache.h"
#include "render/text_layout.h"
#include "render/text_render.h"
#include "render/utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace gs::render {
namespace {

// Every code point ten pixels wide: breaks land where the rules put them, whatever the fonts.
int tenEach(std::u32string_view text) {
    // Counts code points, not clusters: an "e" with a combining accent is 20 wide.
    return static_cast<int>(text.size()) * 10;
}

// Converts the lines back to UTF-8 so that a failed comparison prints readable text.
std::vector<std::string> wrapped(std::string_view utf8, int maxWidth) {
    std::vector<std::string> out;
    for (const std::u32string& line : wrapText(decodeUtf8(utf8), maxWidth, tenEach))
        out.push_back(encodeUtf8(line));
    return out;
}

struct BreakCase {
    const char* what;
    const char* text;
    // In pixels of the measure in use; 0 stands for no limit.
    int maxWidth;
    std::vector<std::string> lines;
};

TEST(TextLayout, LinesBreakAtSpacesBetweenCjkCharactersAndBetweenClustersOfLongWords) {
    // At width 30 "あいう。えお" has room for three characters, but the full stop may not begin a line,
    // so う moves down with it and the lines are あい, う。え and お. A long word starts on a fresh line
    // before it is cut: "ab cdefgh" at 40 gives "ab", "cdef", "gh", not "ab c". The Devanagari
    // conjunct is three code points, so 30 wide, and at width 20 it sticks out because a cluster
    // is never split.
    const BreakCase cases[] = {
        {"words", "the quick brown fox", 100, {"the quick", "brown fox"}},
        {"a text that fits keeps its spaces", "ab  cd", 60, {"ab  cd"}},
        {"spaces at a break are dropped", "ab   cd", 30, {"ab", "cd"}},
        {"no limit", "the quick brown fox", 0, {"the quick brown fox"}},
        {"paragraphs", "ab cd\nef", 30, {"ab", "cd", "ef"}},
        {"a word wider than the line", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        {"a long word after a short one", "ab cdefgh", 40, {"ab", "cdef", "gh"}},
        {"kana and closing punctuation", "あいう。えお", 30, {"あい", "う。え", "お"}},
        {"opening punctuation stays with what follows",
         "あい「うえ」",
         30,
         {"あい", "「う", "え」"}},
        {"Han then a Latin word", "关卡OK", 30, {"关卡", "OK"}},
        {"combining accents", "e\u0301e\u0301e\u0301", 20, {"e\u0301", "e\u0301", "e\u0301"}},
        {"Devanagari conjuncts", "क्षक्षक्ष", 20, {"क्ष", "क्ष", "क्ष"}},
        {"Devanagari vowel signs", "कीकीकी", 30, {"की", "की", "की"}},
        {"Thai leading vowel and tone marks", "เก่เก่", 30, {"เก่", "เก่"}},
        {"zero-width space as a break hint", "กขค\u200Bงจฉ", 40, {"กขค", "งจฉ"}},
        {"empty", "", 50, {""}},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(wrapped(c.text, c.maxWidth), c.lines) << c.what;
}

class TextLayoutFonts : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts_ = FontChain::open(defaultFontFiles(), error);
        ASSERT_TRUE(fonts_) << error;
    }
    int width(std::u32string_view line, int size) { return measureLine(*fonts_, line, size).width; }
    std::unique_ptr<FontChain> fonts_;
};

struct LanguageCase {
    const char* language;
    const char* text;
    int maxWidth;
    // A lower bound only, since the exact number of lines depends on the widths in the fonts. It
    // keeps a case from passing without having wrapped.
    std::size_t leastLines;
};

TEST_F(TextLayoutFonts, EveryLanguageWrapsIntoLinesNoWiderThanTheBoxLosingNothing) {
    const LanguageCase cases[] = {
        {"English", "Welcome, pilot! Move with the left stick and tap to transform.", 200, 3},
        {"German word", "Donaudampfschifffahrtsgesellschaftskapitänsmütze", 150, 3},
        {"Russian", "Уровень пройден! Нажмите, чтобы продолжить.", 160, 2},
        {"Thai without spaces", "แตะที่นี่เพื่อเล่นต่อและผ่านด่านทั้งหมดให้ได้", 120, 3},
        {"Japanese", "レベルクリア！タップして続ける。次のレベルへ進もう。", 120, 3},
        {"Hindi", "स्तर पूरा हुआ! जारी रखने के लिए टैप करें।", 150, 2},
    };
    const int size = 20;
    // The same measure is used for wrapping and for checking, so a line that is too wide points at
    // the wrapping and not at two ways of measuring.
    auto measure = [&](std::u32string_view s) { return width(s, size); };
    for (const LanguageCase& c : cases) {
        std::u32string text = decodeUtf8(c.text);
        std::vector<TextSpan> lines = wrapParagraph(text, c.maxWidth, measure);
        EXPECT_GE(lines.size(), c.leastLines) << c.language;
        // The binary search below relies on these positions being in ascending order.
        std::vector<std::size_t> starts = clusterStarts(text);
        std::u32string kept;
        for (const TextSpan& line : lines) {
            // Spans are half-open positions in code points of the decoded text, not bytes of the
            // UTF-8 string.
            std::u32string_view piece =
                std::u32string_view(text).substr(line.begin, line.end - line.begin);
            EXPECT_LE(width(piece, size), c.maxWidth) << c.language << ": " << encodeUtf8(piece);
            EXPECT_TRUE(std::binary_search(starts.begin(), starts.end(), line.begin))
                << c.language << ": a line starts inside a cluster: " << encodeUtf8(piece);
            kept += piece;
        }
        std::u32string all = text;
        // Spaces at a break are dropped, so they are taken out of both sides. What remains must
        // match in content and in order, which also catches a character that was repeated.
        std::erase(all, U' ');
        std::erase(kept, U' ');
        EXPECT_EQ(encodeUtf8(kept), encodeUtf8(all)) << c.language;
    }
}

TEST_F(TextLayoutFonts, ShrinkToFitStepsDownUntilTheTextFitsButNotBelowTheSmallestSize) {
    std::u32string text =
        decodeUtf8("Defeat every enemy of the level. Turn into your car or your bus at a press.");
    // The numbers are the wanted size, the smallest size allowed, the greatest width and the
    // greatest height.
    FittedText roomy = fitText(*fonts_, text, 24, 14, 400, 300);
    EXPECT_EQ(roomy.pixelSize, 24) << "a text that fits keeps its size";
    EXPECT_LE(roomy.width, 400);

    FittedText tight = fitText(*fonts_, text, 24, 14, 400, 60);
    EXPECT_LT(tight.pixelSize, 24);
    EXPECT_GE(tight.pixelSize, 14);
    EXPECT_LE(tight.height, 60);
    EXPECT_LE(tight.width, 400);
    // A height of 0 lifts the height limit, so this sets the text at exactly one size above the
    // fitted one. That it is then taller than 60 shows the search didn't stop a step too low.
    FittedText oneBigger = fitText(*fonts_, text, tight.pixelSize + 1, 1, 400, 0);
    EXPECT_GT(oneBigger.height, 60) << "the largest size that fits is taken";

    // Nothing of size 14 fits into 10 pixels, so the smallest size is kept and the text overflows;
    // callers have to expect a height above the one they asked for.
    FittedText hopeless = fitText(*fonts_, text, 24, 14, 400, 10);
    EXPECT_EQ(hopeless.pixelSize, 14);
    EXPECT_GT(hopeless.height, 10);

    FittedText empty = fitText(*fonts_, U"", 24, 14, 400, 60);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
}

// Counts uploads; keeps no pixels.
class CountingTextures final : public TextureStore {
public:
    // Ids count up from 1, so no created texture has the value 0.
    TextureId createTexture(const Image&) override { return TextureId{next_++}; }
    bool updateTexture(TextureId, int, int, const Image&) override { return true; }
    void destroyTexture(TextureId) override {}

private:
    std::uint32_t next_ = 1;
};

TEST_F(TextLayoutFonts, WrappedLabelsAreKeyedByTheirBoxAndSetOnce) {
    // Declared before the cache, so it is destroyed after the cache that was given it.
    CountingTextures textures;
    LabelCache cache(*fonts_, textures);
    const Pixel white{255, 255, 255, 255};
    const std::string text = "Move with the left stick, jump and fire with the buttons.";
    Label line = cache.get(text, 20, white);
    LabelBox box{200, 0, 0, TextAlign::Centre};
    Label wrapped = cache.get(text, 20, white, box);
    // Repeats the request as successive frames would. The unchanged count below shows that the
    // label wasn't set again, and the equal u0 that it is still at the same place in its texture.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(cache.get(text, 20, white, box).u0, wrapped.u0);
    // One for the unwrapped line and one for the wrapped label: the same text, size and colour
    // with another box is a separate entry.
    EXPECT_EQ(cache.renderedCount(), 2u);
    EXPECT_GT(line.width, 200);
    EXPECT_LE(wrapped.width, 200);
    // More than twice the height of one line, so the text takes at least three.
    EXPECT_GT(wrapped.height, 2 * line.height);
    EXPECT_EQ(wrapped.pixelSize, 20);

    // Ten pixels less than the label needs at size 20 forces a smaller size, with 12 as the lowest
    // allowed. The new box also makes a third entry.
    Label shrunk = cache.get(text, 20, white, {200, wrapped.height - 10, 12, TextAlign::Centre});
    EXPECT_EQ(cache.renderedCount(), 3u);
    EXPECT_LT(shrunk.pixelSize, 20);
    EXPECT_LE(shrunk.height, wrapped.height - 10);

    EXPECT_FALSE(cache.get("", 20, white, box).texture);
}

TEST_F(TextLayoutFonts, ShortLinesSitByTheAlignment) {
    const std::vector<std::u32string> lines{U"Wide line of text", U"i"};
    const Pixel white{255, 255, 255, 255};
    // Returns the first and last column with clearly visible ink in rows row0 up to, not
    // including, row1. Without ink it returns the image width and -1.
    auto inkColumns = [](const Image& image, int row0, int row1) {
        int first = image.width, last = -1;
        for (int y = row0; y < row1; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y).a > 100) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    // Rows above one line skip belong to the wide first line; starting below them leaves only the
    // "i" to be measured.
    int skip = measureLine(*fonts_, lines[0], 20).skip;
    std::map<TextAlign, std::pair<int, int>> ink;
    for (TextAlign a : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
        TextPicture p = renderLines(*fonts_, lines, 20, white, a);
        ASSERT_FALSE(p.image.empty());
        ink[a] = inkColumns(p.image, skip, p.image.height);
    }
    // The wide line sets the picture width, so the limits scale with the font. At a width of 160
    // the "i" must end before column 40 on the left, lie between 53 and 106 in the centre, and
    // start after 120 on the right.
    int w = renderLines(*fonts_, lines, 20, white, TextAlign::Left).image.width;
    EXPECT_LT(ink[TextAlign::Left].second, w / 4);
    EXPECT_GT(ink[TextAlign::Centre].first, w / 3);
    EXPECT_LT(ink[TextAlign::Centre].second, 2 * w / 3);
    EXPECT_GT(ink[TextAlign::Right].first, 3 * w / 4);
}

} // namespace
} // namespace gs::render
