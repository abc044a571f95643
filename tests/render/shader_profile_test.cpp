// Every built-in shader compiles as OpenGL ES 3.0 (the phone and browser profile), checked by
// the reference compiler rather than by whatever desktop driver runs the other tests.

#include "render/shader_sources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace gs::render {
namespace {

struct Stage {
    const char* name;
    const char* stage; // glslangValidator's -S argument
    std::string_view source;
};

// Runs the validator on `file`; returns its exit status with its output in `log`.
int validate(const std::filesystem::path& file, const char* stage, std::string& log) {
    std::string command =
        "glslangValidator -S " + std::string(stage) + " \"" + file.string() + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        log += buffer;
    return pclose(pipe);
}

TEST(ShaderProfile, EveryShaderCompilesAsOpenGlEs300) {
    const Stage stages[] = {
        {"scene", "vert", shaders::kSceneVertex},
        {"scene", "frag", shaders::kSceneFragment},
        {"shadow", "vert", shaders::kShadowVertex},
        {"shadow", "frag", shaders::kShadowFragment},
        {"sky", "vert", shaders::kSkyVertex},
        {"sky", "frag", shaders::kSkyFragment},
        {"particle", "vert", shaders::kParticleVertex},
        {"particle", "frag", shaders::kParticleFragment},
        {"ui", "vert", shaders::kUiVertex},
        {"ui", "frag", shaders::kUiFragment},
    };
    auto dir = std::filesystem::path(GS_BINARY_DIR) / "test-data" / "shaders";
    std::filesystem::create_directories(dir);
    for (const Stage& s : stages) {
        SCOPED_TRACE(std::string(s.name) + "." + s.stage);
        ASSERT_TRUE(s.source.starts_with("#version 300 es\n")) << "written for the ES profile";
        auto file = dir / (std::string(s.name) + "." + s.stage);
        std::ofstream(file) << s.source;
        std::string log;
        int status = validate(file, s.stage, log);
        ASSERT_NE(log.find("not found"), 0u) << "glslangValidator (glslang-tools) is missing";
        EXPECT_EQ(status, 0) << log;
    }
}

// The validator itself catches what the profile forbids, so a pass above means something.
TEST(ShaderProfile, TheValidatorRejectsWhatOpenGlEs300Lacks) {
    auto dir = std::filesystem::path(GS_BINARY_DIR) / "test-data" / "shaders";
    std::filesystem::create_directories(dir);
    const struct {
        const char* name;
        const char* source;
    } bad[] = {
        {"no-precision.frag", "#version 300 es\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"},
        {"geometry-builtin.frag", "#version 300 es\nprecision mediump float;\nout vec4 c;\n"
                                  "void main() { c = vec4(float(gl_PrimitiveID)); }\n"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        auto file = dir / b.name;
        std::ofstream(file) << b.source;
        std::string log;
        EXPECT_NE(validate(file, "frag", log), 0) << log;
    }
}

} // namespace
} // namespace gs::render
