// The content check: a broken file is reported and the check goes on to every later scene and
// every template.

#include "app/core/scenario_runner.h"
#include "services/temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace gs {
namespace {

TEST(ContentCheck, ABrokenFileIsReportedAndEveryOtherFileStillChecked) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    // Unnamed is listed after the two files that can't be read, so its report below shows that the
    // check went on past them.
    test::writeFile(dir / "scenes.json", R"({"scenes": ["Huge", "Deep", "Fine", "Unnamed"]})");
    // 1e309 is well-formed JSON but above the largest double, about 1.8e308.
    test::writeFile(dir / "scenes/Huge.json",
                    R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})");
    // 3000 lists inside one another: the brackets match, but the nesting is past the depth the
    // reader accepts.
    test::writeFile(dir / "scenes/Deep.json",
                    "{\"objects\": " + std::string(3000, '[') + std::string(3000, ']') + "}");
    test::writeFile(dir / "scenes/Fine.json", R"({"objects": [{"name": "A"}]})");
    test::writeFile(dir / "scenes/Unnamed.json", R"({"objects": [{"tag": "A"}]})");
    test::writeFile(dir / "templates/Big.json", R"({"name": "Big", "scale": [1e309, 1, 1]})");
    test::writeFile(dir / "templates/Fine.json", R"({"name": "Fine"})");

    std::ostringstream out;
    // The four problems are Huge, Deep, Unnamed and Big; the two Fine files add none. The return
    // value is 1, not the number of problems.
    EXPECT_EQ(checkContent(dir.path(), out), 1);
    const std::string text = out.str();
    for (const std::string line :
         {"scenes/Huge.json: a number is out of range", "scenes/Deep.json: nested deeper than",
          "scenes/Unnamed.json: ?: needs a \"name\"",
          "templates/Big.json: a number is out of range",
          "content check: 4 scenes, 2 templates, 4 problems\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
}

} // namespace
} // namespace gs
