#pragma once
// Shader programs. Sources are written in the OpenGL ES 3.0 shading language subset; their
// "#version" line is replaced at load by the one the context speaks.

#include "render/gl_handle.h"

#include <string>
#include <string_view>

namespace gs::render {

enum class GlslDialect { Desktop330, Es300 };

// The "#version ..." line for `dialect`, without a newline.
std::string_view versionLine(GlslDialect dialect);

// `source` with its first line replaced by the dialect's version line when that line is a
// "#version" directive, or with the version line put in front otherwise.
std::string withVersionLine(std::string_view source, GlslDialect dialect);

// Compiles and links a program; on failure returns an empty handle and sets `error` to the
// compiler's or linker's log prefixed by `name`.
GlProgram compileProgram(std::string_view name, std::string_view vertexSource,
                         std::string_view fragmentSource, GlslDialect dialect, std::string& error);

} // namespace gs::render
