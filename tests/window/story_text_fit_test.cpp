// The typed texts of the story, in every language table, fit the labels they are typed into at
// the level's reference size (1280 x 720: one pixel per canvas unit), at their full font size:
// the mission statements the level scene's MissonStatements types, the story panel's texts
// and the robot showcase's hint. A text that needs more lines than its label holds would run
// out of its panel; a character no font sets would show as a gap.

#include "render/font_chain.h"
#include "render/text_layout.h"
#include "render/utf8.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gs {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(GS_SOURCE_DIR) / "content";
// The story panel's texts follow the mission statements of the 40 levels.
constexpr int kFirstStoryKey = 112, kStoryTexts = 10;

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

const json* componentOf(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object.at("components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The object at `path` ("Canvas/Story_Canvas/Text") of a scene document.
const json* objectAt(const json& scene, const std::string& path) {
    const json* list = &scene.at("objects");
    const json* found = nullptr;
    for (size_t at = 0; at <= path.size();) {
        size_t end = std::min(path.find('/', at), path.size());
        std::string name = path.substr(at, end - at);
        found = nullptr;
        for (const json& o : *list)
            if (!found && o.value("name", "") == name) found = &o;
        if (!found || end == path.size()) return found;
        if (!found->contains("children")) return nullptr;
        list = &found->at("children");
        at = end + 1;
    }
    return found;
}

// The first object of `objects` (and their children) with a component of `type`, and its path.
const json* findWith(const json& objects, const std::string& type, std::string& path,
                     const std::string& parent = "") {
    for (const json& o : objects) {
        std::string here =
            parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
        if (componentOf(o, type)) return path = here, &o;
        if (o.contains("children"))
            if (const json* inner = findWith(o.at("children"), type, path, here)) return inner;
    }
    return nullptr;
}

struct Label {
    std::string where;
    int width = 0, height = 0, fontSize = 0;
};

Label labelOf(const json& object, const std::string& where) {
    const json* rect = componentOf(object, "RectTransform");
    const json* text = componentOf(object, "Text");
    EXPECT_TRUE(rect && text) << where << " is not a text label";
    if (!rect || !text) return {};
    const json& size = rect->at("fields").at("sizeDelta");
    return {where, size[0].get<int>(), size[1].get<int>(),
            text->at("fields").value("fontSize", 14)};
}

struct Table {
    std::string file;
    std::vector<std::string> strings;
};

std::vector<Table> tables() {
    std::vector<Table> out;
    for (const auto& entry : fs::directory_iterator(kContent / "strings"))
        if (entry.path().extension() == ".json")
            out.push_back({entry.path().filename().string(),
                           readJson(entry.path())["strings"].get<std::vector<std::string>>()});
    std::sort(out.begin(), out.end(),
              [](const Table& a, const Table& b) { return a.file < b.file; });
    return out;
}

class StoryTextFit : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts_ = render::FontChain::open(render::defaultFontFiles(), error);
        ASSERT_TRUE(fonts_) << error;
    }
    // Every table's entries `first` ... `first + count - 1` fit `label`.
    void expectFits(const Label& label, int first, int count) {
        std::vector<Table> all = tables();
        ASSERT_EQ(all.size(), 17u);
        for (const Table& t : all) {
            for (int key = first; key < first + count; ++key) {
                SCOPED_TRACE(t.file + " key " + std::to_string(key) + " in " + label.where);
                ASSERT_LT(key, static_cast<int>(t.strings.size()));
                const std::string& text = t.strings[static_cast<size_t>(key)];
                EXPECT_FALSE(text.empty());
                std::u32string letters = render::decodeUtf8(text);
                EXPECT_TRUE(fonts_->missing(letters).empty()) << text;
                render::FittedText set = render::fitText(*fonts_, letters, label.fontSize,
                                                         label.fontSize, label.width, 0);
                EXPECT_LE(set.width, label.width) << text;
                EXPECT_LE(set.height, label.height) << text << "\n  needs " << set.lines.size()
                                                    << " lines at " << label.fontSize << " px";
            }
        }
    }
    std::unique_ptr<render::FontChain> fonts_;
};

TEST_F(StoryTextFit, MissionStatementsFitTheLevelsMissionLabel) {
    json level = readJson(kContent / "scenes" / "Level.json");
    std::string path;
    const json* mission = findWith(level.at("objects"), "MissonStatements", path);
    ASSERT_NE(mission, nullptr) << "the level scene has no MissonStatements";
    const json& fields = componentOf(*mission, "MissonStatements")->at("fields");
    int firstKey = fields.value("firstKey", -1), levels = fields.value("levels", 40);
    EXPECT_EQ(firstKey, 72);
    EXPECT_EQ(levels, 40);
    expectFits(labelOf(*mission, path), firstKey, levels);
}

// Labels that show a run of keys, each key's text in every language.
TEST_F(StoryTextFit, StoryTextsAndTheShowcaseHintFitTheirLabels) {
    struct Case {
        const char* scene;
        const char* path;
        int firstKey, count;
    };
    for (const Case& c :
         {Case{"Level.json", "Canvas/Story_Canvas/Text", kFirstStoryKey, kStoryTexts},
          Case{"RobotSelection.json", "Canvas/Showcase/122", 122, 1}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.path);
        json scene = readJson(kContent / "scenes" / c.scene);
        const json* text = objectAt(scene, c.path);
        ASSERT_NE(text, nullptr) << c.path;
        expectFits(labelOf(*text, c.path), c.firstKey, c.count);
    }
}

} // namespace
} // namespace gs
