// Bad scene and template files: a clear message naming the file, the object path, the
// component and the field, and nothing of the bad scene left behind.

#include "platform/describe.h"
#include "runtime/content.h"
#include "runtime/world_impl.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace gs {
namespace {

using test::Journal;
using test::note;

// Drives content loading with bad scenes, templates and scene lists, then checks both the wording
// of the report and the state the world is left in. The probe components supply fields that the
// fixtures can get wrong, and their notes and counters show whether anything woke or kept running.
// The parameterised test starts a good scene, asks for a bad one and compares the world before and
// after. Other tests expect ContentError, either from starting a first scene or from constructing
// the app. Where content is generated, the files must be written and closed before the TestApp
// that reads them is constructed.
struct ErrorProbe : Behaviour {
    int count = 0;
    // Left out of describe(), so it is no scene field; the test reads it to count the frames the
    // kept scene ran through.
    int updates = 0;
    Ref<GameObject> target;
    // A component reference is written as an object path too, so it can fail in one more way: the
    // object exists but carries no ErrorProbe.
    Ref<ErrorProbe> peer;
    std::vector<Ref<GameObject>> targets;
    // Any object of a bad scene that woke with this component would leave an entry in the journal,
    // which the test expects to be empty.
    void Awake() { note(*this, "Awake"); }
    void Update() { ++updates; }
    static void describe(Describe<ErrorProbe>& d) {
        using C = ErrorProbe;
        d.fields<&C::count, &C::target, &C::peer, &C::targets>();
    }
};
GS_COMPONENT(ErrorProbe);

// Its one field is required: leaving it out and setting it to null are both expected to give
// "missing required field".
struct NeedsTarget : Behaviour {
    Ref<GameObject> target;
    static void describe(Describe<NeedsTarget>& d) { d.fields<required<&NeedsTarget::target>>(); }
};
GS_COMPONENT(NeedsTarget);

const char* const kContent = GS_SOURCE_DIR "/tests/fixtures/bad_scenes";

// One row per bad scene. Apart from `scene`, the strings are pieces of the expected message,
// copied with their punctuation.
struct BadScene {
    // Also becomes the name of the test case, so it must be unique and hold just letters, digits
    // and underscores.
    const char* scene;
    // Each of these appears in the one error line about the scene; nullptr when it does not
    // apply (a file that is not JSON has no object path).
    const char* file;
    // Must directly follow `file` in the message and be followed by ": ", which is why `file`
    // itself ends in ": ".
    const char* path;
    const char* component;
    // Written with its leading dot, because the message joins component and field as in
    // "ErrorProbe.count".
    const char* field;
    const char* problem;
};

// Counts from the world's object list instead of walking down from the roots, so a leftover that
// hangs under no root is counted too. Templates share that list and are skipped.
size_t liveObjects(const World& w) {
    size_t n = 0;
    for (const auto& o : worldImpl(w).objects)
        n += o->isTemplate() ? 0 : 1;
    return n;
}

class ContentErrors : public ::testing::TestWithParam<BadScene> {};

// The baseline is taken while "Good" runs, then journal and log are emptied, so whatever they hold
// afterwards comes from the failed load. A failed load in a running world is reported in the log
// and does not throw here.
TEST_P(ContentErrors, NameWhatIsWrongAndLeaveTheRunningSceneAlone) {
    const BadScene& c = GetParam();
    test::TestApp t{kContent};
    World& w = t.world();
    auto& journal = w.ensureSystem<Journal>();
    t.app->start("Good");
    // Held across the failed load, so the later reads of `updates` rely on the "Good" scene
    // staying in place.
    auto& keeper = *w.findByPath("Keeper")->getComponent<ErrorProbe>();
    // A copy of the list, so the later comparison checks for the same objects in the same order,
    // not just the same number.
    std::vector<GameObject*> roots = w.roots();
    size_t objects = liveObjects(w);
    t.frames(1);
    journal.take();
    t.log->clear();

    w.loadScene(c.scene);
    // The outcome is examined after a full frame, which also gives the keeper its second update.
    t.frames(1);

    const LogLine* report = nullptr;
    for (const LogLine& line : t.log->lines())
        if (line.level == LogLevel::Error) {
            // `report` is still null at the first error line; a second one fails here, since
            // several problems belong in one report.
            EXPECT_EQ(report, nullptr) << "one report per failed load: " << line.text;
            report = &line;
        }
    ASSERT_NE(report, nullptr);
    // Refers into the log's own lines, so it is read before the next frame can add to them.
    const std::string& text = report->text;
    // The heading names the requested scene even when the fault lies in a template; the faulty
    // file comes after it.
    EXPECT_TRUE(text.starts_with(std::string("scene load: \"") + c.scene + "\" not loaded:"))
        << text;
    // The object path follows the file name: it is the path within the scene or template.
    if (c.path) {
        // For WrongType this gives "scenes/WrongType.json: Stage/Prop: ", searched as one piece so
        // that file and path must be adjacent.
        std::string where = std::string(c.file) + c.path + ": ";
        EXPECT_NE(text.find(where), std::string::npos) << where << " in:\n" << text;
    }
    // Each part is looked for on its own, so this loop does not check their order; null parts are
    // skipped.
    for (const char* part : {c.file, c.component, c.field, c.problem}) {
        if (part) {
            EXPECT_NE(text.find(part), std::string::npos) << part << " in:\n" << text;
        }
    }

    EXPECT_EQ(w.sceneName(), "Good");
    EXPECT_EQ(w.roots(), roots);
    EXPECT_EQ(liveObjects(w), objects);
    EXPECT_EQ(w.findByPath("Stage"), nullptr);
    EXPECT_TRUE(w.findAllWithTag("Bad").empty());
    EXPECT_TRUE(journal.take().empty()) << "nothing of the bad scene woke";
    // One update came from the frame before the load and one from the frame of the load.
    EXPECT_EQ(keeper.updates, 2) << "the running scene ran through the frame";
    t.frames(1);
    EXPECT_EQ(keeper.updates, 3) << "and keeps running";
}

// `file` tells where the fault is expected to be reported. A bad value inside a template is
// charged to the template file, as in BrokenTemplate. A template that cannot be read or parsed is
// charged to the scene and the object placing it, with the template's file moved into the problem
// text, as in MissingTemplate and HugeNumberInTemplate.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ContentErrors,
    ::testing::Values(
        BadScene{"UnknownComponent", "scenes/UnknownComponent.json: ", "Stage/Prop", "\"Nope\"",
                 nullptr, "unknown component"},
        BadScene{"UnknownField", "scenes/UnknownField.json: ", "Stage/Prop", "ErrorProbe", ".nope",
                 "unknown field"},
        BadScene{"WrongType", "scenes/WrongType.json: ", "Stage/Prop", "ErrorProbe", ".count",
                 "expected a whole number"},
        BadScene{"WrongListElement", "scenes/WrongListElement.json: ", "Stage/Prop", "ErrorProbe",
                 ".targets", "element 1: expected an object path"},
        BadScene{"MissingObject", "scenes/MissingObject.json: ", "Stage/Prop", "ErrorProbe",
                 ".target", "no object \"Stage/Nowhere\""},
        BadScene{"MissingComponent", "scenes/MissingComponent.json: ", "Stage/Prop", "ErrorProbe",
                 ".peer", "object \"Stage/Empty\" has no ErrorProbe"},
        BadScene{"MissingRequired", "scenes/MissingRequired.json: ", "Stage/Prop", "NeedsTarget",
                 ".target", "missing required field"},
        BadScene{"RequiredNull", "scenes/RequiredNull.json: ", "Stage/Prop", "NeedsTarget",
                 ".target", "missing required field"},
        BadScene{"NameNotText", "scenes/NameNotText.json: ", "Stage/?", nullptr, nullptr,
                 "needs a \"name\""},
        BadScene{"TypeNotText", "scenes/TypeNotText.json: ", "Stage/Prop", nullptr, nullptr,
                 "a component needs a \"type\""},
        BadScene{"OverridesNotList", "scenes/OverridesNotList.json: ", "Box 1", nullptr, nullptr,
                 "\"overrides\" must be a list"},
        BadScene{"OverrideNotObject", "scenes/OverrideNotObject.json: ", "Box 1", nullptr, nullptr,
                 "an override must be a JSON object"},
        BadScene{"OverrideField", "scenes/OverrideField.json: ", "Box 1/Lid", "ErrorProbe", ".nope",
                 "unknown field"},
        BadScene{"BrokenTemplate", "templates/Broken.json: ", "Broken/Hinge", "ErrorProbe",
                 ".count", "expected a whole number"},
        BadScene{"MissingTemplate", "scenes/MissingTemplate.json: ", "Nowhere 1", nullptr, nullptr,
                 "templates/Nowhere.json: cannot be read"},
        BadScene{"BadJson", "scenes/BadJson.json: ", nullptr, nullptr, nullptr, "not valid JSON"},
        BadScene{"HugeNumber", "scenes/HugeNumber.json: ", nullptr, nullptr, nullptr,
                 "a number is out of range"},
        BadScene{"HugeNumberInTemplate", "scenes/HugeNumberInTemplate.json: ", "Stage/Huge 1",
                 nullptr, nullptr, "templates/Huge.json: a number is out of range"},
        BadScene{"HugeScale", "scenes/HugeScale.json: ", "Stage/Prop", nullptr, nullptr,
                 "\"scale\": 1e+39 is outside the scale range -10000 .. 10000"},
        BadScene{"HugeRotation", "scenes/HugeRotation.json: ", "Stage/Prop", nullptr, nullptr,
                 "\"rotation\": 1e+300 is outside the rotation range"},
        BadScene{"NegativeSize", "scenes/NegativeSize.json: ", "Stage/Prop", "BoxCollider", ".size",
                 "-1 is outside the size range 0 .. 100000"},
        BadScene{"UnknownLayer", "scenes/UnknownLayer.json: ", "Stage/Prop", "SphereCollider",
                 ".layer",
                 "\"Enemies\" is no collision layer; the layers are \"Default\", \"Enemy\" and "
                 "\"EnemyShot\""},
        BadScene{"ZeroFieldOfView", "scenes/ZeroFieldOfView.json: ", "Stage/Prop", "Camera",
                 ".fieldOfView", "0 is outside the field of view range 1 .. 179"},
        BadScene{"WideChaseView", "scenes/WideChaseView.json: ", "Stage/Chase",
                 "VehicleFollowCamera", ".fastFieldOfView",
                 "200 is outside the field of view range 1 .. 179"},
        BadScene{"NegativeFarPlane", "scenes/NegativeFarPlane.json: ", "Stage/Prop", "Camera",
                 ".farClipPlane", "-1 is outside the clip distance range"},
        BadScene{"SlashInName", "scenes/SlashInName.json: ", "Stage", nullptr, nullptr,
                 "object name \"Pro/p\" holds \"/\""},
        BadScene{"NulInName", "scenes/NulInName.json: ", "Stage", nullptr, nullptr,
                 "object name \"Pro\\x00p\" holds control characters"},
        BadScene{"NoFile", "scenes/NoFile.json: ", nullptr, nullptr, nullptr, "cannot be read"}),
    [](const auto& p) { return std::string(p.param.scene); });

// Problems are collected across objects, not cut off at the first: two come from Stage/A and two
// from Stage/B. Their order is not checked.
TEST(ContentErrors, EveryProblemOfAFileIsListedOnItsOwnLine) {
    test::TestApp t{kContent};
    t.app->start("Good");
    t.world().loadScene("SeveralProblems");
    t.frames(1);
    ASSERT_FALSE(t.log->lines().empty());
    // The added newline lets the last problem match too, since each is searched together with the
    // line break that ends it.
    const std::string& text = t.log->lines().back().text + "\n";
    for (const char* line :
         {"Stage/A: ErrorProbe.nope: unknown field",
          "Stage/A: ErrorProbe.count: expected a whole number",
          "Stage/B: ErrorProbe.target: no object \"Gone\"", "Stage/B: unknown component \"Nope\""})
        EXPECT_NE(text.find(std::string("SeveralProblems.json: ") + line + "\n"), std::string::npos)
            << line << " in:\n"
            << text;
}

// With no running scene to keep, the failure reaches the caller as an exception instead of a log
// line. The same app is then started again to show that the failed start did not spoil it.
TEST(ContentErrors, BadFirstSceneFailsTheStartAndLeavesNothing) {
    test::TestApp t{kContent};
    EXPECT_THROW(t.app->start("MissingObject"), ContentError);
    EXPECT_TRUE(t.world().roots().empty());
    EXPECT_EQ(liveObjects(t.world()), 0u);
    t.app->start("Good");
    EXPECT_EQ(t.world().sceneName(), "Good");
}

TEST(ContentErrors, BrokenScenesFileStopsTheApplication) {
    // A list entry that is not text, an object without "scenes", and JSON that breaks off.
    for (const char* text : {"{\"scenes\": [\"A\", 3]}", "{\"levels\": []}", "[1,"}) {
        SCOPED_TRACE(text);
        auto dir = std::filesystem::path(GS_BINARY_DIR) / "tests" / "broken_scene_list";
        std::filesystem::create_directories(dir);
        {
            // The inner scope closes the stream, so the text is on disk before the app opens the
            // file; truncating drops the text of the previous round.
            std::ofstream out(dir / "scenes.json", std::ios::trunc);
            out << text;
        }
        // The scene list is read while the app is constructed, so no start() is needed to get the
        // error.
        EXPECT_THROW(test::TestApp{dir}, ContentError);
    }
}

// Content written by the test: deep nesting is generated rather than kept as fixtures.
class DeepContent : public ::testing::Test {
protected:
    // One folder per test: ctest runs the tests of this fixture side by side.
    std::filesystem::path dir = std::filesystem::path(GS_BINARY_DIR) / "tests" / "deep_content" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();

    // Clears what an earlier run left, then creates the folders first, because opening a file for
    // writing does not create them.
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        write("scenes.json", R"({"scenes": ["Deep5000", "Deep65", "Deep64", "Chained"]})");
        write("scenes/Deep5000.json", scene(nested(5000, "")));
        write("scenes/Deep65.json", scene(nested(65, "")));
        write("scenes/Deep64.json", scene(nested(64, "")));
        // 40 levels of objects, the innermost placing a template 40 levels deep: each file
        // is within the limit, the built tree is not.
        write("templates/Tall.json", nested(40, ""));
        write("scenes/Chained.json",
              scene(nested(40, R"({"template": "Tall", "name": "Tall 1"})")));
    }

    void write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file.
        std::ofstream(dir / name, std::ios::trunc) << text;
    }
    static std::string scene(const std::string& root) { return "{\"objects\": [" + root + "]}"; }
    // `levels` objects each the only child of the one above; `innermost` (if any) below them.
    static std::string nested(int levels, const std::string& innermost) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += "{\"name\": \"L" + std::to_string(i) + "\", \"children\": [";
            close += "]}";
        }
        return open + innermost + close;
    }
};

// Two limits are at work. Each object adds two JSON levels, its braces and its children list, so
// Deep65 has about 132 and gets past the 256-level JSON limit to fail at its 65th object, L64.
// Deep5000 has about 10000 and fails on the JSON limit. Chained would reach 40 + 40 = 80 objects.
TEST_F(DeepContent, NestingBeyondTheLimitIsAContentErrorNotACrash) {
    const std::pair<const char*, const char*> cases[] = {
        {"Deep5000", "scenes/Deep5000.json: nested deeper than 256 levels"},
        {"Deep65", "L63/L64: objects nest deeper than 64 levels"},
        {"Chained", "L39/Tall 1: objects nest deeper than 64 levels"},
    };
    for (const auto& [scene, problem] : cases) {
        SCOPED_TRACE(scene);
        test::TestApp t{dir};
        try {
            t.app->start(scene);
            // Reached when start() returns normally; it records the failure without throwing, so
            // the check after the handler still runs.
            ADD_FAILURE() << "expected a ContentError";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
        EXPECT_EQ(liveObjects(t.world()), 0u);
    }
}

// 64 levels are L0 to L63. Finding the innermost by its full path shows that the whole chain was
// built.
TEST_F(DeepContent, NestingAtTheLimitLoads) {
    test::TestApp t{dir};
    t.app->start("Deep64");
    std::string path = "L0";
    for (int i = 1; i < 64; ++i)
        path += "/L" + std::to_string(i);
    EXPECT_NE(t.world().findByPath(path), nullptr);
}

TEST(ContentErrors, SceneNamesThatLeaveTheContentFolderAreRefused) {
    // The last name is a\\\\b in this source, a\\b in the written file and a\b once the JSON is
    // decoded, so it tests a single backslash.
    for (const char* name : {"../outside", "sub/inner", "..", ".hidden", "a\\\\b"}) {
        SCOPED_TRACE(name);
        auto dir = std::filesystem::path(GS_BINARY_DIR) / "tests" / "escaping_scene_list";
        std::filesystem::create_directories(dir);
        // "Good" is a plain name, so the refusal has to come from the second entry.
        std::ofstream(dir / "scenes.json", std::ios::trunc)
            << "{\"scenes\": [\"Good\", \"" << name << "\"]}";
        try {
            test::TestApp t{dir};
            ADD_FAILURE() << "expected a ContentError";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a plain name"), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
} // namespace gs
