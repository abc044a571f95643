/*
 * Checks that text in every listed interface language finds fonts that can draw it and is shaped
 * properly. The TextFonts tests go through a FontChain, which splits decoded text into runs, each
 * with a font index, and feeds renderText. The TextShaping tests leave the chain out: apart from a
 * check of the SDL_ttf build, they open one font file with Shaper and look at the glyphs it
 * returns. The last test joins the two paths by comparing a width from SDL_ttf with the advances
 * from Shaper.
 */
#include "render/font_chain.h"
#include "render/shaper.h"
#include "render/text_render.h"
#include "render/utf8.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace gs::render {
namespace {

// Fonts are compared by file name alone, so the expectations hold wherever the font folders are.
std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

class TextFonts : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, which is why the tests use chain_
    // without checking it for null.
    void SetUp() override {
        std::string error;
        chain_ = FontChain::open(defaultFontFiles(), error);
        ASSERT_TRUE(chain_) << error;
    }
    std::unique_ptr<FontChain> chain_;
};

// One line of each interface language, with the font file the chain must pick for it.
// Singapore's table may hold English, Chinese, Malay or Tamil; South Africa's English,
// Afrikaans or Zulu: every one of those is checked.
struct LanguageLine {
    const char* language;
    const char* text;
    // File name without its folder, to be matched by fileName().
    const char* font;
};

const LanguageLine kLines[] = {
    {"English", "Level complete! Tap to continue.", "NotoSans-Regular.ttf"},
    {"French", "Niveau terminé ! Paramètres, « Rejouer »", "NotoSans-Regular.ttf"},
    {"Spanish", "¡Nivel completado! Configuración", "NotoSans-Regular.ttf"},
    {"Dutch", "Niveau voltooid. Instellingen, geïnstalleerd", "NotoSans-Regular.ttf"},
    {"Italian", "Livello completato! Perché è così?", "NotoSans-Regular.ttf"},
    {"Chinese", "关卡完成！点击继续。设置", "DroidSansFallbackFull.ttf"},
    {"Japanese", "レベルクリア！タップして続ける。", "DroidSansFallbackFull.ttf"},
    {"Korean", "레벨 완료! 계속하려면 탭하세요.", "NanumGothic.ttf"},
    {"German", "Level geschafft! Größe, Einstellungen, Übung", "NotoSans-Regular.ttf"},
    {"Russian", "Уровень пройден! Нажмите, чтобы продолжить.", "NotoSans-Regular.ttf"},
    {"Portuguese", "Nível concluído! Configurações, ação", "NotoSans-Regular.ttf"},
    {"Hindi", "स्तर पूरा हुआ! जारी रखने के लिए टैप करें।", "NotoSansDevanagari-Regular.ttf"},
    {"Indonesian", "Level selesai! Ketuk untuk melanjutkan.", "NotoSans-Regular.ttf"},
    {"Turkish", "Bölüm tamamlandı! Ayarlar, İlerle, ğüşçö", "NotoSans-Regular.ttf"},
    {"Thai", "ผ่านด่านแล้ว! แตะที่นี่เพื่อเล่นต่อ", "NotoSansThai-Regular.ttf"},
    {"Singapore (Chinese)", "过关了！", "DroidSansFallbackFull.ttf"},
    {"Singapore (Malay)", "Tahap selesai! Ketik untuk teruskan.", "NotoSans-Regular.ttf"},
    {"Singapore (Tamil)", "நிலை முடிந்தது! தொடர தட்டவும்.", "NotoSansTamil-Regular.ttf"},
    {"South Africa (Afrikaans)", "Vlak voltooi! Tik om voort te gaan, ê ë", "NotoSans-Regular.ttf"},
    {"South Africa (Zulu)", "Izinga liqediwe! Thepha ukuze uqhubeke.", "NotoSans-Regular.ttf"},
};

TEST_F(TextFonts, EveryCharacterOfEveryLanguageComesFromAFontThatHasIt) {
    for (const LanguageLine& l : kLines) {
        SCOPED_TRACE(l.language);
        std::u32string text = decodeUtf8(l.text);
        // Asked before planning, so a gap in the fonts shows up as such and not as a wrong choice
        // of run.
        EXPECT_TRUE(chain_->missing(text).empty());
        auto runs = chain_->plan(text);
        ASSERT_FALSE(runs.empty());
        // One run in the expected font is enough, because spaces and punctuation in a line may be
        // planned into another font.
        bool usesExpected = false;
        for (const FontRun& run : runs) {
            for (std::size_t i = run.begin; i < run.end; ++i) {
                // Ignorable characters such as joiners are let through, as a font needn't hold a
                // glyph for something that is never drawn. Every other character must be in the
                // font of its own run; being somewhere in the chain isn't enough.
                EXPECT_TRUE(isIgnorable(text[i]) || chain_->provides(run.font, text[i]))
                    << "U+" << std::hex << static_cast<unsigned>(text[i]) << " in "
                    << fileName(chain_->file(run.font));
            }
            usesExpected |= fileName(chain_->file(run.font)) == l.font;
        }
        EXPECT_TRUE(usesExpected) << "expected " << l.font;
        // And it sets into a picture with ink in it.
        TextPicture pic = renderText(*chain_, l.text, 24, {255, 255, 255, 255});
        ASSERT_FALSE(pic.image.empty());
        // Counts the pixels that are more than half opaque. A picture of the right size but left
        // blank would pass the emptiness check above and fail here.
        int ink = 0;
        for (int y = 0; y < pic.image.height; ++y) {
            for (int x = 0; x < pic.image.width; ++x)
                ink += pic.image.at(x, y).a > 128;
        }
        EXPECT_GT(ink, 50);
    }
}

TEST_F(TextFonts, CoverageReportsEachMissingCodePointOnce) {
    // U+E000 is private use; U+10FFFD is the last private-use code point: no font has them.
    std::u32string text = U"ok \uE000 \U0010FFFD \uE000 क";
    // U+E000 stands twice in the text but is expected once. The comparison also fixes the order,
    // though first appearance and numeric order agree for these two values.
    EXPECT_EQ(chain_->missing(text), (std::vector<char32_t>{0xE000, 0x10FFFD}));
    // Joiners and controls are never reported: the shaper hides them.
    EXPECT_TRUE(chain_->missing(U"क्\u200Dष\n\t").empty());
}

TEST_F(TextFonts, ARunNoSingleFontCoversIsSplitBetweenFonts) {
    // A made-up label mixing Devanagari with a Thai character inside one word is not a run any
    // one font holds; each part goes to a font that has it.
    std::u32string text = U"कख\u0E01ग";
    auto runs = chain_->plan(text);
    // At least two, not exactly two: the Thai letter sits in the middle, so the Devanagari on
    // either side of it may well form separate runs.
    ASSERT_GE(runs.size(), 2u);
    for (const FontRun& run : runs) {
        for (std::size_t i = run.begin; i < run.end; ++i) {
            // No exception for ignorable characters is needed here, since the text holds only
            // letters.
            EXPECT_TRUE(chain_->provides(run.font, text[i])) << i;
        }
    }
}

TEST_F(TextFonts, MultiLineTextStacksLinesByTheLineSkip) {
    TextPicture one = renderText(*chain_, "Play", 20, {255, 0, 0, 255});
    TextPicture two = renderText(*chain_, "Play\nPlay", 20, {255, 0, 0, 255});
    ASSERT_FALSE(one.image.empty());
    EXPECT_EQ(two.image.width, one.image.width);
    // Half as much again leaves room for a line skip that differs from the picture height of one
    // line. If one line is 30 pixels high, two must exceed 45, which a newline drawn as a
    // character on the same line would not reach.
    EXPECT_GT(two.image.height, one.image.height * 3 / 2);
    EXPECT_TRUE(renderText(*chain_, "", 20, {255, 255, 255, 255}).image.empty());
}

TEST(TextShaping, SdlTtfIsBuiltWithHarfBuzz) {
    int major = 0, minor = 0, patch = 0;
    // SDL_ttf reports version 0.0.0 when it was built without HarfBuzz, so the major number alone
    // tells the two builds apart.
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    EXPECT_GT(major, 0) << "SDL_ttf without HarfBuzz cannot shape Devanagari or Thai";
}

struct ShapedCase {
    const char* name;
    const char* font;
    std::u32string text;
    Script script;
};

// Finds the full path of a default font from its bare file name. A name not in the list gives an
// empty path, and the callers then stop at their assertion that the shaper opened.
std::string fontPath(const char* name) {
    for (const std::string& f : defaultFontFiles()) {
        if (fileName(f) == name) return f;
    }
    return {};
}

TEST(TextShaping, DevanagariConjunctsBecomeFewerGlyphsThanCodePoints) {
    const ShapedCase cases[] = {
        {"ksha", "NotoSansDevanagari-Regular.ttf", U"क्ष", Script::Devanagari},
        {"stra", "NotoSansDevanagari-Regular.ttf", U"स्त्र", Script::Devanagari},
    };
    for (const ShapedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto shaper = Shaper::open(fontPath(c.font), error);
        ASSERT_TRUE(shaper) << error;
        auto glyphs = shaper->shape(c.text, c.script);
        ASSERT_FALSE(glyphs.empty());
        // Each case is a single conjunct: the first is three code points, consonant, virama,
        // consonant, so it must come out as two glyphs or fewer. An equal count would mean the
        // letters were only set side by side.
        EXPECT_LT(glyphs.size(), c.text.size());
        for (const ShapedGlyph& g : glyphs)
            EXPECT_NE(g.glyph, 0u) << "missing glyph";
    }
}

TEST(TextShaping, ThaiToneMarksArePlacedOverTheirBase) {
    std::string error;
    auto shaper = Shaper::open(fontPath("NotoSansThai-Regular.ttf"), error);
    ASSERT_TRUE(shaper) << error;
    auto glyphs = shaper->shape(U"ที่นี่", Script::Thai);
    // The text is two syllables of consonant, vowel sign and tone mark, so six code points, and
    // each is expected to keep a glyph of its own.
    ASSERT_EQ(glyphs.size(), 6u);
    int placedMarks = 0;
    for (const ShapedGlyph& g : glyphs) {
        EXPECT_NE(g.glyph, 0u);
        // A mark takes no advance of its own and is moved onto its base.
        if (g.xAdvance == 0 && (g.xOffset != 0 || g.yOffset != 0)) ++placedMarks;
    }
    // Of the six glyphs four are marks, two above each consonant. Only two need an offset, because
    // a font can draw a mark in place with neither advance nor offset.
    EXPECT_GE(placedMarks, 2);
}

TEST_F(TextFonts, RenderedConjunctIsNarrowerThanItsLettersSetApart) {
    // The renderer's own shaping: SDL_ttf given the script sets the conjunct as HarfBuzz does,
    // and narrower than its three code points side by side.
    int index = -1;
    for (int i = 0; i < chain_->size(); ++i) {
        if (fileName(chain_->file(i)) == "NotoSansDevanagari-Regular.ttf") index = i;
    }
    ASSERT_GE(index, 0);
    TTF_Font* font = chain_->font(index, 64);
    ASSERT_NE(font, nullptr);
    // Sets the script by its four-letter ISO 15924 tag before measuring, so that the width below
    // comes from Devanagari shaping.
    TTF_SetFontScriptName(font, "Deva");
    int shaped = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, "क्ष", &shaped, &h), 0);
    int apart = 0;
    // Each code point is measured in a call of its own, which leaves the shaper no neighbour to
    // join it with.
    for (const char* part : {"क", "्", "ष"}) {
        int w = 0;
        TTF_SizeUTF8(font, part, &w, &h);
        apart += w;
    }
    EXPECT_LT(shaped, apart);
    std::string error;
    auto shaper = Shaper::open(chain_->file(index), error);
    ASSERT_TRUE(shaper);
    int units = 0;
    for (const ShapedGlyph& g : shaper->shape(U"क्ष", Script::Devanagari))
        units += g.xAdvance;
    // Advances are in font units, so they are scaled by pixel size over units per em: 1500 units
    // in a font of 1000 units per em are 96 pixels at size 64. The tolerance of 3 pixels leaves
    // room for rounding and hinting in SDL_ttf.
    double expected = units * 64.0 / shaper->unitsPerEm();
    EXPECT_NEAR(shaped, expected, 3.0);
}

} // namespace
} // namespace gs::render
