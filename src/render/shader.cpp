/*
 * Builds a linked GL program from vertex and fragment source text. compileProgram gives each
 * source the dialect's version line, compiles the stages in turn and links them, stopping at the
 * first failure with an empty program and a message. A GL context must be current.
 */
#include "render/shader.h"

#include <vector>

namespace gs::render {
namespace {

// Writes log only on failure, and then returns an empty shader.
GlShader compileStage(GLenum stage, const std::string& source, std::string& log) {
    GlShader shader(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 when there is no log; at least one zero
    // byte keeps the buffer a valid C string.
    std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader.get(), static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
    log = buffer.data();
    return {};
}

} // namespace

std::string_view versionLine(GlslDialect dialect) {
    return dialect == GlslDialect::Es300 ? "#version 300 es" : "#version 330 core";
}

// Replaces a version line only at the very start of the source. For Es300, "#version 330 core"
// becomes "#version 300 es" and later lines keep their numbers in compile logs; a source without
// one shifts down by one.
std::string withVersionLine(std::string_view source, GlslDialect dialect) {
    std::string out(versionLine(dialect));
    out += '\n';
    if (source.starts_with("#version")) {
        auto end = source.find('\n');
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    }
    out += source;
    return out;
}

GlProgram compileProgram(std::string_view name, std::string_view vertexSource,
                         std::string_view fragmentSource, GlslDialect dialect, std::string& error) {
    std::string log;
    GlShader vs = compileStage(GL_VERTEX_SHADER, withVersionLine(vertexSource, dialect), log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return {};
    }
    GlShader fs = compileStage(GL_FRAGMENT_SHADER, withVersionLine(fragmentSource, dialect), log);
    if (!fs) {
        error = std::string(name) + " fragment shader: " + log;
        return {};
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program.get(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program.get(), static_cast<GLsizei>(buffer.size()), nullptr,
                            buffer.data());
        error = std::string(name) + " link: " + buffer.data();
        return {};
    }
    // GL keeps an attached shader alive even after its deletion, and the linked program no longer
    // needs either stage.
    glDetachShader(program.get(), vs.get());
    glDetachShader(program.get(), fs.get());
    return program;
}

} // namespace gs::render
