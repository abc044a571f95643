#include "render/shader_sources.h"

namespace gs::render::shaders {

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
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world * vec4(aPosition, 1.0);
}
)";

const std::string_view kSceneFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
out vec4 fragColour;
void main() {
    vec4 base = uColour * texture(uTexture, vUv);
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    fragColour = vec4(base.rgb * (uAmbient + uLightColour * diffuse), base.a);
}
)";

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
