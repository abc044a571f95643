#pragma once
// Sources of the built-in programs (OpenGL ES 3.0 shading language) and their vertex layout.
//
// Scene program: per-vertex position (0), normal (1), uv (2); per-instance world matrix
// columns (3..6) and normal matrix columns (7..9). Uniforms: uViewProjection, uColour,
// uTexture, uToLight (unit vector towards the light), uLightColour, uAmbient.
//
// UI program: per-vertex unit-square corner (0); per-instance pixel rectangle x, y, w, h (1),
// texture region u0, v0, u1, v1 (2), colour (3). Uniforms: uViewport (pixels), uTexture.

#include <string_view>

namespace gs::render::shaders {

inline constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kWorld = 3, kNormalMatrix = 7;
inline constexpr unsigned kCorner = 0, kRect = 1, kRegion = 2, kTint = 3;

extern const std::string_view kSceneVertex;
extern const std::string_view kSceneFragment;
extern const std::string_view kUiVertex;
extern const std::string_view kUiFragment;

} // namespace gs::render::shaders
