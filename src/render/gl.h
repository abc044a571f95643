#pragma once
// The OpenGL entry points the renderer uses: desktop GL 3.3 core or OpenGL ES 3.0, chosen at
// build time (GS_RENDER_GLES). Only functions of the ES 3.0 subset are called, so the same
// code runs on both.

#if defined(GS_RENDER_GLES)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
