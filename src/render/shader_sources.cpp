/*
 * GLSL text for five vertex and fragment pairs, handed to the driver as it stands apart from the
 * first line. Attributes enter the vertex stage, which passes values on through "out" variables;
 * the fragment stage must declare each one it reads with the same name and type or linking fails.
 * Attribute locations must match the constants in the header. Each literal starts with "#version"
 * right after the opening parenthesis: a newline there would make withVersionLine add a second
 * directive instead of replacing this one.
 */
#include "render/shader_sources.h"

namespace gs::render::shaders {

// Normals use their own matrix, since the world matrix would skew them under uneven scaling. The
// world position is computed once and feeds both the camera and the light projection.
const std::string_view kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColour;
layout(location = 11) in vec3 aEmissive;
layout(location = 12) in vec2 aSurface;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec3 vEmissive;
out vec2 vSurface;
out vec3 vWorld;
out vec4 vLightClip;
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec4 p = world * vec4(aPosition, 1.0);
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv;
    vColour = aColour;
    vEmissive = aEmissive;
    vSurface = aSurface;
    vWorld = p.xyz;
    vLightClip = uLightViewProjection * p;
    gl_Position = uViewProjection * p;
}
)";

// The shadow sampler needs its precision line because ES gives that type no default. Points
// outside the shadow map count as lit, and the depth bias grows from 0.0015 facing the sun to
// 0.0045 at grazing angles. Surfaces turned away skip the lookup. Roughness 0.5 gives a highlight
// exponent of 2^6 = 64 at half strength; roughness 1 has none. Fog is squared, so halfway between
// start and end it covers a quarter; the test before it also prevents division by zero.
const std::string_view kSceneFragment = R"(#version 300 es
precision mediump float;
precision mediump sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec3 vEmissive;
in vec2 vSurface;
in highp vec3 vWorld;
in highp vec4 vLightClip;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform highp vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColour;
uniform highp vec2 uFog;
out vec4 fragColour;

// 1 where the sun reaches the point, 0 in full shadow; four taps, each filtered.
float sunlight(float facing) {
    if (uShadows == 0) return 1.0;
    highp vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    highp float bias = 0.0015 + 0.003 * (1.0 - facing);
    highp vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + texel * vec2(-0.5, -0.5), p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + texel * vec2(0.5, -0.5), p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + texel * vec2(-0.5, 0.5), p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + texel * vec2(0.5, 0.5), p.z - bias));
    return lit * 0.25;
}

void main() {
    vec4 base = uColour * vColour * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    float metallic = vSurface.x;
    float roughness = vSurface.y;
    float facing = dot(n, uToLight);
    float sun = facing > 0.0 ? sunlight(facing) : 0.0;
    vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
    vec3 diffuse = base.rgb * (1.0 - 0.6 * metallic) * (ambient + uLightColour * max(facing, 0.0) * sun);
    vec3 colour = diffuse;
    if (roughness < 1.0) {
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 halfway = normalize(uToLight + toEye);
        float power = exp2(10.0 * (1.0 - roughness) + 1.0);
        float highlight = pow(max(dot(n, halfway), 0.0), power) * (1.0 - roughness);
        vec3 tint = mix(vec3(0.04), base.rgb, metallic);
        colour += tint * uLightColour * highlight * sun * step(0.0, facing);
    }
    colour += vEmissive;
    if (uFog.y > uFog.x) {
        highp float distanceToEye = length(uCameraPosition - vWorld);
        float fog = clamp((distanceToEye - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        colour = mix(colour, uFogColour, fog * fog);
    }
    fragColour = vec4(colour, base.a);
}
)";

// Keeps the scene program's locations, so the same vertex and instance data can feed both. Depths
// must come from the same transform as vLightClip, or the shadow comparison drifts.
const std::string_view kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    gl_Position = uLightViewProjection * world * vec4(aPosition, 1.0);
}
)";

// Empty because depth is written without it, yet ES needs a fragment stage to link.
const std::string_view kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {
}
)";

// Vertex ids 0, 1 and 2 give corners (-1,-1), (3,-1) and (-1,3), one triangle covering the screen
// without a vertex buffer. Depth lands exactly on the far plane, so against a buffer cleared to 1
// the depth test must accept equality.
const std::string_view kSkyVertex = R"(#version 300 es
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vDirection = uForward + uRight * corner.x + uUp * corner.y;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Both branches give uHorizon at y = 0, so no seam shows. Below it the ground colour is complete
// at y = -0.25. The branch also keeps pow from a negative base.
const std::string_view kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColour;
void main() {
    float y = normalize(vDirection).y;
    vec3 colour = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.55))
                           : mix(uHorizon, uGround, clamp(-y * 4.0, 0.0, 1.0));
    fragColour = vec4(colour, 1.0);
}
)";

// Corners span -1 to 1, hence the half: size 4 reaches 2 units each way along unit-length axes.
const std::string_view kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vec3 p = aCentre.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aCentre.w * 0.5);
    vCorner = aCorner;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Full alpha up to radius 0.15, none from 1 outwards, which hides the square's corners. Colour is
// not multiplied by alpha, so blending has to do that.
const std::string_view kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float r = length(vCorner);
    float soft = 1.0 - smoothstep(0.15, 1.0, r);
    fragColour = vec4(vColour.rgb, vColour.a * soft);
}
)";

// Pixels count from the top left with y downwards, so y is flipped: in a viewport 800 wide and 600
// high, pixel (200, 150) becomes (-0.5, 0.5). aRect holds an origin and a size, but aRegion two
// opposite corners.
const std::string_view kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aRegion;
layout(location = 3) in vec4 aTint;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vTint;
void main() {
    vec2 pixel = aRect.xy + aCorner * aRect.zw;
    vUv = mix(aRegion.xy, aRegion.zw, aCorner);
    vTint = aTint;
    gl_Position = vec4(pixel.x / uViewport.x * 2.0 - 1.0, 1.0 - pixel.y / uViewport.y * 2.0,
                       0.0, 1.0);
}
)";

// A white, opaque tint leaves the texture unchanged.
const std::string_view kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    fragColour = vTint * texture(uTexture, vUv);
}
)";

} // namespace gs::render::shaders
