// Every text the game can show is set by some font of the label chain: the language tables
// of the content (the `*_Lang` string lists of its components), every Text of the content
// and of the fixture scene, which carries lines in the scripts that need fonts of their own.

#include "render/font_chain.h"
#include "render/script.h"
#include "render/text_render.h"
#include "render/utf8.h"
#include "window_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace gs {
namespace {

namespace fs = std::filesystem;

// Gathers the displayed strings of JSON documents and checks them against the font chain.
// linesOf() walks the scene and template folders, and collect() descends each parsed document and
// records every text with the place it came from. The coverage test then decodes the texts to code
// points, asks the chain for a font for each and renders the text; the place serves only to name a
// text that fails.
struct Line {
    std::string where;
    std::string text;
};

// Both spellings of the suffix are accepted; a field such as LocalizeAbleText matches neither and
// is passed over.
bool isLanguageTable(std::string_view field) {
    return field.ends_with("_Lang") || field.ends_with("_lang");
}

// Texts of components anywhere in a scene or template document.
void collect(const nlohmann::json& j, const std::string& where, std::vector<Line>& out) {
    if (j.is_object()) {
        // The contains() checks must come first, since operator[] on a const json may not be given
        // an absent key.
        if (j.contains("type") && j.contains("fields") && j["fields"].is_object()) {
            std::string type = j["type"].is_string() ? j["type"].get<std::string>() : "";
            for (const auto& [field, value] : j["fields"].items()) {
                std::string at = where + " " + type + "." + field;
                if (type == "Text" && field == "text" && value.is_string())
                    out.push_back({at, value.get<std::string>()});
                // The index goes into the place: the second English_Lang string of menu.json is
                // reported as "menu.json TranslationAlgorithm.English_Lang[1]".
                if (isLanguageTable(field) && value.is_array())
                    for (std::size_t i = 0; i < value.size(); ++i)
                        if (value[i].is_string())
                            out.push_back(
                                {at + "[" + std::to_string(i) + "]", value[i].get<std::string>()});
            }
        }
        // Descends into every member, fields included, so components are found at any depth.
        // `where` is passed on unchanged: it names the file, not the path within it.
        for (const auto& [key, value] : j.items())
            collect(value, where, out);
    } else if (j.is_array()) {
        for (const auto& value : j)
            collect(value, where, out);
    }
}

std::vector<Line> linesOf(const fs::path& content) {
    std::vector<Line> out;
    for (const char* folder : {"scenes", "templates"}) {
        // The directory iterator throws on a folder that does not exist, so content with only one
        // of the two is accepted here.
        if (!fs::is_directory(content / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            collect(nlohmann::json::parse(in), entry.path().filename().string(), out);
        }
    }
    return out;
}

class TextCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts_ = render::FontChain::open(render::defaultFontFiles(), error);
        // A fatal failure here keeps the test body from running, so the body can use fonts_
        // without a null check.
        ASSERT_TRUE(fonts_) << error;
    }
    std::unique_ptr<render::FontChain> fonts_;
};

TEST_F(TextCoverage, EveryCharacterOfEveryTextComesFromSomeFontOfTheChain) {
    std::vector<Line> lines = linesOf(fs::path(GS_SOURCE_DIR) / "content");
    std::vector<Line> fixture = linesOf(testing::fixtureContent());
    lines.insert(lines.end(), fixture.begin(), fixture.end());

    // The fixture holds every script that needs a font of its own.
    std::set<render::Script> scripts;
    // Only the fixture's lines are counted: a script found in the game's content does not make up
    // for one the fixture lacks.
    for (const Line& l : fixture)
        for (char32_t cp : render::decodeUtf8(l.text))
            scripts.insert(render::scriptOf(cp));
    for (render::Script s :
         {render::Script::Devanagari, render::Script::Thai, render::Script::Han,
          render::Script::Katakana, render::Script::Hangul, render::Script::Cyrillic})
        EXPECT_TRUE(scripts.contains(s)) << "the fixture lacks " << render::isoTag(s);

    for (const Line& l : lines) {
        SCOPED_TRACE(l.where + ": " + l.text);
        std::u32string text = render::decodeUtf8(l.text);
        for (char32_t cp : fonts_->missing(text))
            ADD_FAILURE() << "no font of the chain has U+" << std::hex << static_cast<unsigned>(cp);
        // missing() tells whether some font has the character; this checks the font actually
        // chosen for it. A run goes from begin up to, but not including, end.
        for (const render::FontRun& run : fonts_->plan(text))
            for (std::size_t i = run.begin; i < run.end; ++i)
                EXPECT_TRUE(render::isIgnorable(text[i]) || fonts_->provides(run.font, text[i]))
                    << "U+" << std::hex << static_cast<unsigned>(text[i]) << " set in "
                    << fonts_->file(run.font);
        // An empty text has nothing to draw, so only the others must give an image.
        EXPECT_TRUE(l.text.empty() ||
                    !render::renderText(*fonts_, l.text, 20, {255, 255, 255, 255}).image.empty());
    }
}

TEST_F(TextCoverage, LanguageTablesAreFoundWhereverTheyAreInADocument) {
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Menu", "children": [
        {"name": "Translator", "components": [{"type": "TranslationAlgorithm", "fields": {
            "English_Lang": ["Play", "Exit"], "Chinese_lang": ["开始"], "LocalizeAbleText": ["0"]}}]},
        {"name": "0", "components": [{"type": "Text", "fields": {"text": "Play"}}]}]}]})");
    std::vector<Line> lines;
    collect(doc, "menu.json", lines);
    std::vector<std::string> texts;
    for (const Line& l : lines)
        texts.push_back(l.text);
    // nlohmann::json keeps object keys sorted, so Chinese_lang comes before English_Lang although
    // it is written after it. Arrays keep their order, which puts the Text component last.
    EXPECT_EQ(texts, (std::vector<std::string>{"开始", "Play", "Exit", "Play"}));
}

} // namespace
} // namespace gs
