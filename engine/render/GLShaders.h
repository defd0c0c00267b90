/*
 * GLSL sources for two shader pairs, one for flat window-space quads and text, one for lit,
 * fogged, instanced meshes. The stages of a pair meet through their in and out variables, which
 * must keep the same names and types on both sides or the program does not link. Attribute
 * locations are fixed here, so vertex array setup has to use the same numbers. Each body starts
 * without a version line, and GLSL ES gives fragment floats no default precision, so both must
 * come from the text put in front.
 */
#pragma once

namespace engine::glshaders {

// Shader bodies kept inside the GLSL ES 3.00 subset; only the version line differs between
// desktop OpenGL 3.3 core and OpenGL ES 3.0.

// UI and background: window-pixel positions, premultiplied textures, straight vertex colours.
inline constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec2 ndc = vec2(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
    vUV = aUV;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";

// Both factors are already premultiplied, so a plain product stays premultiplied: a half-opaque
// white texel (0.5, 0.5, 0.5, 0.5) times half-opaque red (0.5, 0, 0, 0.5) gives (0.25, 0, 0,
// 0.25).
inline constexpr const char* kUIFragment = R"(
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

// World meshes, instanced: each instance carries its model matrix, normal matrix, colour and
// emissive colour (w = 1 for unlit).
inline constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmissive;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vEmissive;
out vec3 vWorld;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUV = aUV;
    vColor = aColor * iColor;
    vEmissive = iEmissive;
    vWorld = world.xyz;
}
)";

// Emissive w of 0.5 or more skips both light and fog. The wrap gives a surface edge-on to the
// light 0.15 / 1.15, about 0.13, and reaches zero at a dot product of -0.15; uLightDirection must
// be unit length and point away from the light. Emissive and fog colours are scaled by base.a to
// stay premultiplied. uFogColor.a is only a switch; with a range of 10 to 50, a distance of 30
// mixes in half the fog.
inline constexpr const char* kWorldFragment = R"(
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vEmissive;
// The world position, not the distance, is interpolated: a distance interpolated across a large
// triangle (a long road, the ground) comes out far too big in its middle.
in vec3 vWorld;
layout(location = 0) out vec4 fragColor;
void main() {
    // Premultiplied throughout, like the UI pass: textures are stored premultiplied.
    vec4 base = texture(uTexture, vUV) * vec4(vColor.rgb * vColor.a, vColor.a);
    vec3 color = base.rgb;
    if (vEmissive.w < 0.5) {
        vec3 n = normalize(vNormal);
        // A small wrap keeps the shadow side from going flat black.
        float lambert = max((dot(n, -uLightDirection) + 0.15) / 1.15, 0.0);
        color = base.rgb * (uAmbientColor + uLightColor * lambert) + vEmissive.rgb * base.a;
        if (uFogColor.a > 0.5) {
            float fog = clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
            color = mix(color, uFogColor.rgb * base.a, fog);
        }
    }
    fragColor = vec4(color, base.a);
}
)";

}  // namespace engine::glshaders
