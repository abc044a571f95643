// Every scene of the content, as it stands once woken with an empty progress store: each
// button carries a readable label, and no label shows its own object's name (a placeholder
// left where a table entry belongs).

#include "platform/application.h"
#include "platform/button.h"
#include "platform/text.h"
#include "platform/world.h"
#include "services/memory_prefs.h"
#include "services/settings_loader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gs {
namespace {

// Points into the source tree through a path set by the build, so the tests read the real content
// and not a copy.
const std::filesystem::path kContent = std::filesystem::path(GS_SOURCE_DIR) / "content";

// A missing or malformed file makes the parser throw, so it cannot pass for an empty list.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

std::vector<std::string> sceneNames() {
    return readJson(kContent / "scenes.json")["scenes"].get<std::vector<std::string>>();
}

std::vector<std::string> englishTable() {
    return readJson(kContent / "strings" / "00_en.json")["strings"].get<std::vector<std::string>>();
}

// A Text named by a key may show that key's entry even when the entry reads like the name.
bool isKeyShowingItsEntry(const std::string& name, const std::string& text,
                          const std::vector<std::string>& table) {
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) return false;
    // At most three digits keeps std::stoul far from overflow, and the digit check above keeps it
    // from throwing on other text.
    if (name.size() > 3) return false;
    size_t key = std::stoul(name);
    // The range check comes first, since a name such as 7 may lie past the end of the table.
    return key < table.size() && table[key] == text;
}

// Looks at direct children only; a text nested deeper does not count as the button's label.
bool hasReadableLabel(const GameObject& button) {
    for (const GameObject* child : button.children())
        if (const Text* label = child->getComponent<Text>(); label && !label->text.empty())
            return true;
    return false;
}

// Walks the whole tree below an object, parents before children, and gathers messages so that one
// run can report all problems of a scene.
void collectProblems(const GameObject& o, const std::vector<std::string>& table,
                     std::vector<std::string>& out) {
    if (o.getComponent<Button>() && !hasReadableLabel(o))
        out.push_back("button " + o.path() + " has no Text child with a text");
    if (const Text* label = o.getComponent<Text>();
        label && label->text == o.name() && !isKeyShowingItsEntry(o.name(), label->text, table))
        out.push_back("label " + o.path() + " shows its object's name \"" + o.name() + "\"");
    for (const GameObject* child : o.children())
        collectProblems(*child, table, out);
}

class SceneLabels : public ::testing::TestWithParam<std::string> {};

// Starts the whole application on one scene with in-memory progress, so saved data on the machine
// cannot change a label.
TEST_P(SceneLabels, EveryButtonIsLabelledAndNoLabelShowsItsObjectName) {
    ApplicationConfig config;
    config.contentDir = kContent;
    config.prefs = std::make_unique<MemoryPrefs>();
    config.settings = std::make_shared<const Settings>(loadSettings(kContent / "settings.json"));
    Application app(std::move(config));
    app.start(GetParam());
    // Without this check, a start that ended in another scene could pass under the wrong name.
    ASSERT_EQ(app.world().sceneName(), GetParam());

    std::vector<std::string> table = englishTable();
    std::vector<std::string> problems;
    for (const GameObject* root : app.world().roots())
        collectProblems(*root, table, problems);
    for (const std::string& problem : problems)
        ADD_FAILURE() << GetParam() << ": " << problem;
}

// Test names may hold only letters, digits and underscores and must be unique, so scene names have
// to meet the same rule.
std::string sceneTestName(const ::testing::TestParamInfo<std::string>& scene) {
    return scene.param;
}

// The scene list is read while tests are being registered, before a test body runs. A new entry in
// the list gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Content, SceneLabels, ::testing::ValuesIn(sceneNames()), sceneTestName);

// Key 1 holds "1", so that name may show. Key 0 holds "Play", 7 is past the three entries, and
// Score is no key at all.
TEST(SceneLabelRules, AKeyMayShowItsOwnEntryButNoOtherNameMay) {
    const std::vector<std::string> table = {"Play", "1", "Exit"};
    EXPECT_TRUE(isKeyShowingItsEntry("1", "1", table));
    EXPECT_FALSE(isKeyShowingItsEntry("0", "0", table));
    EXPECT_FALSE(isKeyShowingItsEntry("7", "7", table));
    EXPECT_FALSE(isKeyShowingItsEntry("Score", "Score", table));
}

} // namespace
} // namespace gs
