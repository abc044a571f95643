#pragma once
// Sources of the built-in programs (OpenGL ES 3.0 shading language) and their vertex layout.
//
// Scene program: per-vertex position (0), normal (1), uv (2), colour (10), emissive (11),
// metallic and roughness (12); per-instance world matrix columns (3..6) and normal matrix
// columns (7..9). Uniforms: uViewProjection, uLightViewProjection, uCameraPosition, uColour,
// uTexture, uShadowMap (depth with comparison), uShadows (0 or 1), uToLight (unit vector
// towards the light), uLightColour, uAmbient (sky side), uGroundAmbient, uFogColour, uFog
// (start, end; no fog unless end > start). Shading is per pixel: hemisphere ambient, the
// sun's diffuse and a specular highlight that rough surfaces lose, the sun's part dimmed in
// shadow, emitted light on top, then fog by distance.
//
// Shadow program: the scene program's position and instance world matrix; writes depth only.
// Uniform: uLightViewProjection.
//
// Sky program: a full-screen triangle from gl_VertexID; the colour by view direction between
// uZenith, uHorizon and uGround. Uniforms: uRight, uUp, uForward (camera axes already scaled
// by the half extents of the view at distance 1).
//
// Particle program: per-vertex corner of a square from -1 to 1 (0); per-instance centre and
// size (1), colour (2). Uniforms: uViewProjection, uRight, uUp (the camera's axes). A soft
// round spot, brightest at its centre.
//
// UI program: per-vertex unit-square corner (0); per-instance pixel rectangle x, y, w, h (1),
// texture region u0, v0, u1, v1 (2), colour (3). Uniforms: uViewport (pixels), uTexture.

#include <string_view>

namespace gs::render::shaders {

inline constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kWorld = 3, kNormalMatrix = 7,
                          kColour = 10, kEmissive = 11, kSurface = 12;
inline constexpr unsigned kCorner = 0, kRect = 1, kRegion = 2, kTint = 3;
inline constexpr unsigned kSpotCorner = 0, kSpotCentre = 1, kSpotColour = 2;

extern const std::string_view kSceneVertex;
extern const std::string_view kSceneFragment;
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
extern const std::string_view kUiVertex;
extern const std::string_view kUiFragment;

} // namespace gs::render::shaders
