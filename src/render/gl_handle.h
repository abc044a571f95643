/*
 * Gives each OpenGL object a single owner. GlHandle holds one name and calls a deleter type chosen
 * per kind of object, which also makes a buffer handle and a texture handle different types. The
 * make functions generate a name and wrap it at once, while programs and shaders are wrapped
 * through the explicit constructor. Name 0 means empty throughout.
 */
#pragma once
// Move-only owners of OpenGL object names; each deletes its object when destroyed. They must
// be destroyed while the context that made them is current.

#include "render/gl.h"

#include <utility>

namespace gs::render {

template <typename Deleter>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    // Zeroing the source leaves one owner, so the name is deleted once.
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this check a self-move would delete the object it should keep.
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    ~GlHandle() { reset(); }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset() {
        if (name_ != 0) Deleter{}(name_);
        // Makes a second reset, or the destructor after one, do nothing.
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

struct DeleteBuffer {
    void operator()(GLuint n) const { glDeleteBuffers(1, &n); }
};
struct DeleteVertexArray {
    void operator()(GLuint n) const { glDeleteVertexArrays(1, &n); }
};
struct DeleteTexture {
    void operator()(GLuint n) const { glDeleteTextures(1, &n); }
};
struct DeleteProgram {
    void operator()(GLuint n) const { glDeleteProgram(n); }
};
struct DeleteShader {
    void operator()(GLuint n) const { glDeleteShader(n); }
};

struct DeleteFramebuffer {
    void operator()(GLuint n) const { glDeleteFramebuffers(1, &n); }
};

using GlBuffer = GlHandle<DeleteBuffer>;
using GlFramebuffer = GlHandle<DeleteFramebuffer>;
using GlVertexArray = GlHandle<DeleteVertexArray>;
using GlTexture = GlHandle<DeleteTexture>;
using GlProgram = GlHandle<DeleteProgram>;
using GlShader = GlHandle<DeleteShader>;

inline GlBuffer makeBuffer() {
    GLuint n = 0;
    // This reserves a name; the buffer itself is created when first bound.
    glGenBuffers(1, &n);
    return GlBuffer(n);
}
inline GlVertexArray makeVertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return GlVertexArray(n);
}
inline GlFramebuffer makeFramebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return GlFramebuffer(n);
}
inline GlTexture makeTexture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return GlTexture(n);
}

} // namespace gs::render
