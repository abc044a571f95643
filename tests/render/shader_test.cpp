/*
 * Runs a table of shader sources through withVersionLine: a version line is swapped to suit the
 * dialect or kept when it already does, one is added where none stands, and a lone version line
 * without a newline gains one.
 */
#include "render/shader.h"

#include <gtest/gtest.h>

namespace gs::render {
namespace {

TEST(RenderShader, VersionLineIsSwitchedForTheContext) {
    struct Case {
        std::string source;
        GlslDialect dialect;
        std::string want;
    };
    const Case cases[] = {
        {"#version 300 es\nvoid main() {}\n", GlslDialect::Desktop330,
         "#version 330 core\nvoid main() {}\n"},
        {"#version 300 es\nvoid main() {}\n", GlslDialect::Es300,
         "#version 300 es\nvoid main() {}\n"},
        {"void main() {}\n", GlslDialect::Desktop330, "#version 330 core\nvoid main() {}\n"},
        {"#version 300 es", GlslDialect::Desktop330, "#version 330 core\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withVersionLine(c.source, c.dialect), c.want);
}

} // namespace
} // namespace gs::render
