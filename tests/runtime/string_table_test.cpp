// A list-of-texts field written {"strings": "NAME"} takes the "strings" list of
// content/strings/NAME.json; a bad reference or table names the scene file, the object path,
// the component, the field and the table file.

#include "platform/describe.h"
#include "runtime/content.h"
#include "support/test_app.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace gs {
namespace {

// Gives the scenes a component with two list fields. A table reference must be taken by the list
// of texts and refused by the list of object references.
struct TableProbe : Behaviour {
    std::vector<std::string> lines;
    std::vector<Ref<GameObject>> targets;
    static void describe(Describe<TableProbe>& d) {
        d.fields<&TableProbe::lines, &TableProbe::targets>();
    }
};
GS_COMPONENT(TableProbe);

// Makes the parent folders first, because an ofstream does not create them and would write
// nothing. The stream closes on return, so the text is on disk before an app reads it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::trunc);
    out << text;
}

// A content folder with one scene "Menu" whose object Stage/Prop carries a TableProbe with
// `fields`, and one table strings/t.json holding `table`.
std::filesystem::path contentWith(const std::string& name, const std::string& fields,
                                  const std::string& table) {
    // Each name gets its own folder in the build tree, so two cases that share a name would wipe
    // each other's files.
    auto dir = std::filesystem::path(GS_BINARY_DIR) / "tests" / "string_tables" / name;
    // Leftovers of an earlier run go first; an old table file could hide a reference that should
    // fail.
    std::filesystem::remove_all(dir);
    write(dir / "scenes.json", R"({"scenes": ["Menu", "Again"]})");
    // The text of fields is pasted in as it stands, so it must be a complete JSON object.
    std::string scene = R"({"objects": [{"name": "Stage", "children": [{"name": "Prop",
        "components": [{"type": "TableProbe", "fields": )" +
                        fields + "}]}]}]}";
    write(dir / "scenes" / "Menu.json", scene);
    // Both scenes are the same, so loading "Again" asks for table t a second time.
    write(dir / "scenes" / "Again.json", scene);
    write(dir / "strings" / "t.json", table);
    return dir;
}

// Neither lookup is checked, so Stage/Prop must exist and carry a TableProbe. Ask again after a
// scene change instead of keeping the reference.
TableProbe& probe(World& w) {
    return *w.findByPath("Stage/Prop")->getComponent<TableProbe>();
}

TEST(StringTables, FieldTakesTheTablesStringsReadOncePerWorld) {
    // The empty middle text must keep its place in the list, and the keys beside "strings" must
    // not disturb the reading.
    auto dir = contentWith("good", R"({"lines": {"strings": "t"}})",
                           R"({"index": 0, "code": "en", "strings": ["Play", "", "Exit"]})");
    test::TestApp t{dir};
    t.app->start("Menu");
    EXPECT_EQ(probe(t.world()).lines, (std::vector<std::string>{"Play", "", "Exit"}));

    // The next scene takes the table this world read, even with the file gone ...
    std::filesystem::remove(dir / "strings" / "t.json");
    t.world().loadScene("Again");
    t.frames(1);
    // Both scenes give the same lines, so without this check a scene change that never happened
    // would pass.
    ASSERT_EQ(t.world().sceneName(), "Again");
    EXPECT_EQ(probe(t.world()).lines, (std::vector<std::string>{"Play", "", "Exit"}));
    // ... and a new world reads the folder again.
    test::TestApp fresh{dir};
    // This app has read no table yet and the file is gone, so the start has to fail.
    EXPECT_THROW(fresh.app->start("Menu"), ContentError);
}

TEST(StringTables, BadReferencesAndTablesNameEverything) {
    const std::string plainTable = R"({"strings": ["Play"]})";
    struct Case {
        const char* name;
        const char* fields;
        std::string table;
        const char* problem;
        // True where the reference is well formed and the trouble lies in the table; false where
        // the reference is refused before a file matters.
        bool namesTableFile;
    } cases[] = {
        {"missing-file", R"({"lines": {"strings": "nope"}})", plainTable, "string table ", true},
        {"not-json", R"({"lines": {"strings": "t"}})", "{\"strings\": [", "not valid JSON", true},
        {"no-strings", R"({"lines": {"strings": "t"}})", R"({"index": 0})",
         ": needs \"strings\": a list of texts", true},
        {"strings-not-list", R"({"lines": {"strings": "t"}})", R"({"strings": "Play"})",
         ": needs \"strings\": a list of texts", true},
        {"table-not-object", R"({"lines": {"strings": "t"}})", R"(["Play"])",
         ": needs \"strings\": a list of texts", true},
        {"entry-not-text", R"({"lines": {"strings": "t"}})", R"({"strings": ["a", "b", 3]})",
         ": entry 2 of \"strings\" is not a text", true},
        {"name-not-text", R"({"lines": {"strings": 3}})", plainTable,
         "expected a list of texts or {\"strings\": \"table name\"}", false},
        {"extra-key", R"({"lines": {"strings": "t", "lang": "en"}})", plainTable,
         "expected a list of texts or {\"strings\": \"table name\"}", false},
        {"name-not-plain", R"({"lines": {"strings": "../strings/t"}})", plainTable,
         "string table name \"../strings/t\" is not a plain name", false},
        {"only-for-texts", R"({"targets": {"strings": "t"}})", plainTable, "expected a list of",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = contentWith(c.name, c.fields, c.table);
        test::TestApp t{dir};
        // Stays empty when start() does not throw, and then the searches below fail.
        std::string text;
        try {
            t.app->start("Menu");
        } catch (const ContentError& e) {
            text = e.what();
        }
        // The expected field comes from the JSON text of the case: only the row that fills
        // "targets" expects ".targets".
        std::string field =
            std::string(c.fields).find("targets") != std::string::npos ? ".targets" : ".lines";
        // For the case "not-json" this ends in "not-json/scenes/Menu.json: Stage/Prop:
        // TableProbe.lines: ", which is file, object path, component and field in that order.
        std::string where =
            (dir / "scenes" / "Menu.json").string() + ": Stage/Prop: TableProbe" + field + ": ";
        EXPECT_NE(text.find(where), std::string::npos) << where << " in:\n" << text;
        // Entries count from zero: in ["a", "b", 3] the number is entry 2.
        EXPECT_NE(text.find(c.problem), std::string::npos) << c.problem << " in:\n" << text;
        if (c.namesTableFile) {
            // The file named is the one the reference asks for, so "missing-file" expects
            // nope.json although the folder holds t.json.
            std::string table = (dir / "strings").string() + "/" +
                                (std::string(c.name) == "missing-file" ? "nope" : "t") + ".json";
            EXPECT_NE(text.find(table), std::string::npos) << table << " in:\n" << text;
        }
    }
}

} // namespace
} // namespace gs
