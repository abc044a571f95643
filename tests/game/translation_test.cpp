// Localisation: labels take entry `name` of the chosen language's table when the scene's
// component is created and when a language button is pressed.

#include "flow/translation_algorithm.h"
#include "runtime/content.h"
#include "support/test_app.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gs {
namespace {

const char* const kContent = GS_SOURCE_DIR "/tests/fixtures/i18n";
// The fixture's tables: 00_en for every index but 16, 16_af for 16.
const std::vector<std::string> kEnglish = {"Play", "Settings", "Exit", "Language"};
// Both lists keep the same order, so one key gives the same label in either language: key 3 is
// "Language" or "Taal".
const std::vector<std::string> kAfrikaans = {"Speel", "Instellings", "Verlaat", "Taal"};

// A missing object or label is recorded as a failure with its path and yields an empty string, so
// the test goes on instead of crashing.
std::string textAt(World& w, const char* path) {
    GameObject* o = w.findByPath(path);
    Text* label = o ? o->getComponent<Text>() : nullptr;
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text : std::string();
}

// Needs a loaded scene with a Localization object that carries the component; neither lookup is
// checked for null.
TranslationAlgorithm& translator(World& w) {
    return *w.findByPath("Localization")->getComponent<TranslationAlgorithm>();
}

TEST(Translation, TablesComeFromTheStringFilesThroughTheTemplate) {
    test::TestApp t{kContent};
    t.app->start("Menu");
    TranslationAlgorithm& c = translator(t.world());
    EXPECT_EQ(c.English_Lang, kEnglish);
    // French equals English only because the fixture uses the same file for every index but 16.
    EXPECT_EQ(c.French_Lang, kEnglish);
    EXPECT_EQ(c.SouthAfrica_Lang, kAfrikaans);
    // The scene set the label list through the template's overrides.
    ASSERT_EQ(c.LocalizeAbleText.size(), 3u);
    // The third entry is the label nested in the panel, which shares the name "3" with one
    // directly under the canvas.
    EXPECT_EQ(c.LocalizeAbleText[2]->gameObject().path(), "Canvas/Panel/3");
}

// With no language stored, index 0 applies, and each label's object name is the key into the
// table.
TEST(Translation, EmptyStoreAppliesEnglishByKey) {
    test::TestApp t{kContent};
    t.app->start("Menu");
    World& w = t.world();
    EXPECT_EQ(textAt(w, "Canvas/0"), "Play");
    // A label named "3" shows entry 3, and so does a second label of that name.
    EXPECT_EQ(textAt(w, "Canvas/3"), "Language");
    EXPECT_EQ(textAt(w, "Canvas/Panel/3"), "Language");
}

TEST(Translation, ChosenLanguageShowsAtOnceAndInTheNextScene) {
    test::TestApp t{kContent};
    t.app->start("Menu");
    World& w = t.world();
    // No frame is run before the checks: the button stores the index and rewrites the labels
    // within the call.
    translator(w).LocalizeButton(16);
    EXPECT_EQ(t.app->prefs().getInt("localvalue", 0), 16);
    EXPECT_EQ(textAt(w, "Canvas/0"), "Speel");
    EXPECT_EQ(textAt(w, "Canvas/Panel/3"), "Taal");

    w.loadScene("Other");
    // The new scene is in place after the next frame. Its own component then reads the stored 16,
    // so nobody has to press the button again.
    t.frames(1);
    ASSERT_EQ(w.sceneName(), "Other");
    EXPECT_EQ(textAt(w, "Canvas/1"), "Instellings");
    EXPECT_EQ(textAt(w, "Canvas/2"), "Verlaat");
}

// Valid indexes run from 0 to 16, so -1 and 17 lie just outside. With such an index stored at the
// start, the labels keep the scene's text.
TEST(Translation, IndexOutsideTheTablesChangesNoLabel) {
    for (int index : {-1, 17, 1000}) {
        SCOPED_TRACE(index);
        {
            test::TestApp t{kContent};
            t.app->prefs().setInt("localvalue", index);
            t.app->start("Menu");
            EXPECT_EQ(textAt(t.world(), "Canvas/0"), "scene 0");
            EXPECT_EQ(textAt(t.world(), "Canvas/Panel/3"), "panel scene 3");
        }
        {
            test::TestApp t{kContent};
            t.app->start("Menu");
            // Afrikaans is put up first, so that a bad index can be seen to leave the shown
            // language alone instead of going back to English or to the scene's text.
            translator(t.world()).LocalizeButton(16);
            translator(t.world()).LocalizeButton(index);
            // The bad index is stored all the same; only the labels are spared.
            EXPECT_EQ(t.app->prefs().getInt("localvalue", 0), index);
            EXPECT_EQ(textAt(t.world(), "Canvas/0"), "Speel");
            EXPECT_EQ(textAt(t.world(), "Canvas/3"), "Taal");
        }
    }
}

// Sets the table field of language `index` as a scene file would.
void setTable(TranslationAlgorithm& c, int index, const std::vector<std::string>& strings) {
    // Relies on the tables being the component's first fields, in index order, with the label list
    // after them; a test below checks that order. An index past the last field throws.
    const FieldInfo& f =
        componentType<TranslationAlgorithm>().fields.at(static_cast<size_t>(index));
    ASSERT_TRUE(f.set(c, Value(ValueList(strings.begin(), strings.end())))) << f.name;
}

// A component built in code with labels whose names the tables cannot serve.
struct BadLabels {
    test::TestApp t;
    GameObject& holder = t.world().createObject("Menu");
    TranslationAlgorithm* c = nullptr;
    std::vector<Text*> labels;

    // Makes one label per name, in the order given, so labels[i] is also entry i in the reported
    // problems. The tables repeat the fixture: English everywhere but Afrikaans at 16.
    explicit BadLabels(std::vector<std::string> names) {
        // Keeps the component from translating while tables and labels are still being filled; a
        // test switches the holder on when it is ready.
        holder.setActive(false);
        c = &t.world().createObject("Localization", &holder).addComponent<TranslationAlgorithm>();
        for (const std::string& name : names) {
            Text& label = t.world().createObject(name, &holder).addComponent<Text>();
            label.text = "scene " + name;
            labels.push_back(&label);
            c->LocalizeAbleText.push_back(&label);
        }
        for (int i = 0; i < 16; ++i)
            setTable(*c, i, kEnglish);
        setTable(*c, 16, kAfrikaans);
    }
    // Runs the content check directly, which works with the holder still off, and gives one
    // "field: what" line per problem in the order reported.
    std::string problems() const {
        std::vector<ContentProblem> out;
        TranslationAlgorithm::checkContent(*c, out);
        std::string text;
        for (const ContentProblem& p : out)
            text += p.field + ": " + p.what + "\n";
        return text;
    }
};

// A name must be plain digits: a sign, a space or a letter rules it out, and so does a number too
// long to hold. The name "4" is well formed, but four strings give only keys 0 to 3.
TEST(Translation, LabelsTheTableCannotServeKeepTheirTextAndAreReported) {
    struct Case {
        const char* name;
        const char* reported;
    } cases[] = {
        {"Title", "LocalizeAbleText: entry 0 (Menu/Title): the name \"Title\" is not a decimal"},
        {"", "the name \"\" is not a decimal"},
        {"-1", "the name \"-1\" is not a decimal"},
        {"2a", "the name \"2a\" is not a decimal"},
        {" 2", "the name \" 2\" is not a decimal"},
        {"99999999999999999999999", "is not a decimal"},
        {"4", "LocalizeAbleText: entry 0 (Menu/4): key 4 lies beyond the end of every table (the "
              "longest, English_Lang, holds 4 strings); the label keeps its scene text there"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The unusable label comes first and a good one second, so giving up at the first bad name
        // would leave "1" untranslated.
        BadLabels b({k.name, "1"});
        b.holder.setActive(true);
        EXPECT_EQ(b.labels[0]->text, std::string("scene ") + k.name);
        EXPECT_EQ(b.labels[1]->text, "Settings") << "the other labels are still translated";
        // The same must hold when the language changes later, not only when the component starts.
        b.c->LocalizeButton(16);
        EXPECT_EQ(b.labels[0]->text, std::string("scene ") + k.name);
        EXPECT_EQ(b.labels[1]->text, "Instellings");
        EXPECT_NE(b.problems().find(k.reported), std::string::npos) << b.problems();
    }
}

TEST(Translation, EachIndexSelectsTheFieldNamedForIt) {
    const char* const names[] = {
        "English_Lang",    "French_Lang",     "Spanish_Lang",    "Dutch_Lang",  "Italian_Lang",
        "Chinese_lang",    "Japan_Lang",      "Korean_Lang",     "German_Lang", "Russian_Lang",
        "Portuguese_Lang", "Hindi_Lang",      "Indonesian_Lang", "Turkey_Lang", "Thai_Lang",
        "Singapore_Lang",  "SouthAfrica_Lang"};
    const auto& fields = componentType<TranslationAlgorithm>().fields;
    // Seventeen tables and, last, the label list. A field added or moved among them would shift
    // which language an index stands for.
    ASSERT_EQ(fields.size(), 18u);
    EXPECT_EQ(fields[17].name, "LocalizeAbleText");
    // Each table gets its own field's name as entry 1, so the label named "1" shows which table
    // was really used.
    BadLabels b({"1"});
    for (int i = 0; i < 17; ++i)
        setTable(*b.c, i, {"-", names[i]});
    b.holder.setActive(true);
    // Runs downwards because switching the holder on has already applied index 0. Starting at 16
    // makes every press change the label, the last one included.
    for (int i = 16; i >= 0; --i) {
        EXPECT_EQ(fields[static_cast<size_t>(i)].name, names[i]);
        b.c->LocalizeButton(i);
        EXPECT_EQ(b.labels[0]->text, names[i]);
    }
}

TEST(Translation, ReportsOnlyRealProblems) {
    // Leading zeros are allowed: "03" is key 3, so with full tables none of the three names is a
    // problem.
    BadLabels b({"0", "3", "03"});
    EXPECT_EQ(b.problems(), "");
    // Thai now ends at key 2 and Dutch has no keys. Key 0 is therefore missing only in Dutch, and
    // key 3 in both. Short tables are reported first, in index order, then the labels in list
    // order.
    b.c->Thai_Lang.pop_back();
    b.c->Dutch_Lang.clear();
    EXPECT_EQ(b.problems(), "Dutch_Lang: holds 0 strings; English_Lang holds 4\n"
                            "Thai_Lang: holds 3 strings; English_Lang holds 4\n"
                            "LocalizeAbleText: entry 0 (Menu/0): key 0 lies beyond the end of "
                            "Dutch_Lang (0 strings); the label keeps its scene text there\n"
                            "LocalizeAbleText: entry 1 (Menu/3): key 3 lies beyond the end of "
                            "Dutch_Lang (0 strings), Thai_Lang (3 strings); the label keeps its "
                            "scene text there\n"
                            "LocalizeAbleText: entry 2 (Menu/03): key 3 lies beyond the end of "
                            "Dutch_Lang (0 strings), Thai_Lang (3 strings); the label keeps its "
                            "scene text there\n");
}

TEST(Translation, SceneLoadReportsBadLabelsWithTheirPaths) {
    test::TestApp t{kContent};
    try {
        t.app->start("BadLabels");
        // Reached only if no exception was thrown; a scene with such labels must not load at all.
        FAIL() << "the scene loaded";
    } catch (const ContentError& e) {
        std::string text = e.what();
        // The message is matched in parts, which leaves open what stands between the bracket and
        // "Canvas/Title" in the path.
        for (const char* part :
             {"BadLabels.json: Localization: TranslationAlgorithm.LocalizeAbleText: entry 0 "
              "(",
              "Canvas/Title): the name \"Title\" is not a decimal text key",
              "Canvas/9): key 9 lies beyond the end of every table (the longest, English_Lang, "
              "holds 4 strings)"})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in:\n" << text;
    }
}

TEST(Translation, ContentTemplateHoldsTheSeventeenTablesInIndexOrder) {
    test::TestApp t{GS_SOURCE_DIR "/content"};
    Template localization = t.world().findTemplate("Localization");
    // On failure the last log line is shown, as that is where the reason is likely to be.
    ASSERT_TRUE(localization) << t.log->lines().back().text;
    auto* c = localization.root->getComponent<TranslationAlgorithm>();
    ASSERT_NE(c, nullptr);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(GS_SOURCE_DIR "/content/strings"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // A directory is listed in no fixed order. File names start with a two-digit index, as in
    // 00_en and 16_af, so sorting by name puts file i at position i.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 17u);
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(files[static_cast<size_t>(i)]);
        std::ifstream in(files[static_cast<size_t>(i)]);
        nlohmann::json doc = nlohmann::json::parse(in);
        // The index written inside the file must agree with its place in the sorted list, and the
        // table at that index must hold exactly the file's strings.
        EXPECT_EQ(doc["index"].get<int>(), i);
        EXPECT_EQ(*c->table(i), doc["strings"].get<std::vector<std::string>>());
    }
    std::vector<ContentProblem> problems;
    TranslationAlgorithm::checkContent(*c, problems);
    // The shipped tables must also pass the content check, which reports any table whose length
    // differs from the English one.
    EXPECT_TRUE(problems.empty());
}

} // namespace
} // namespace gs
