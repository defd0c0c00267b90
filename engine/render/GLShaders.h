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
// emissive colour (w = 1 for unlit). Built twice: with TEXTURED defined for draws that sample a
// texture, and without for the plain-coloured ones (most of a race), which then skip the texture
// unit altogether.
//
// The light is worked out per vertex: the meshes are low-poly with a normal per face, so the
// light is the same at every corner of a face and across it, and the software driver shades a
// pixel with a third of the work. Only the fog stays per pixel, as the distance to the camera is
// not linear across a triangle: the camera-to-point vector, which is, is interpolated instead of
// the distance (a distance interpolated across a long road or the ground comes out far too big
// in its middle).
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
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
// Premultiplied, lit; without a texture the emissive light is in it too.
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUV;
out vec3 vGlow;  // the emissive light, which the texture's alpha scales
#endif
out vec4 vEye;  // xyz: from the camera to the point; w: 1 where the fog applies
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec4 color = aColor * iColor;
    vec3 shaded = color.rgb * color.a;
    vec3 glow = vec3(0.0);
    float fogged = 0.0;
    if (iEmissive.w < 0.5) {
        vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
        // A small wrap keeps the shadow side from going flat black.
        float lambert = max((dot(n, -uLightDirection) + 0.15) / 1.15, 0.0);
        shaded *= uAmbientColor + uLightColor * lambert;
        glow = iEmissive.rgb * color.a;
        fogged = uFogColor.a > 0.5 ? 1.0 : 0.0;
    }
#ifdef TEXTURED
    vColor = vec4(shaded, color.a);
    vGlow = glow;
    vUV = aUV;
#else
    vColor = vec4(shaded + glow, color.a);
#endif
    vEye = vec4(world.xyz - uCameraPosition, fogged);
}
)";

inline constexpr const char* kWorldFragment = R"(
#ifdef TEXTURED
uniform sampler2D uTexture;
in vec2 vUV;
in vec3 vGlow;
#endif
uniform vec4 uFogColor;
uniform vec2 uFogRange;  // the fog's start and 1 / its length
in vec4 vColor;
in vec4 vEye;
layout(location = 0) out vec4 fragColor;
void main() {
    // Premultiplied throughout, like the UI pass: textures are stored premultiplied.
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUV);
    vec3 color = texel.rgb * vColor.rgb + vGlow * texel.a;
    float alpha = texel.a * vColor.a;
#else
    vec3 color = vColor.rgb;
    float alpha = vColor.a;
#endif
    if (vEye.w > 0.5) {
        float fog = clamp((length(vEye.xyz) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
        color = mix(color, uFogColor.rgb * alpha, fog);
    }
    fragColor = vec4(color, alpha);
}
)";

}  // namespace engine::glshaders
