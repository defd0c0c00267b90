#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

// Texture 0 is always a 1x1 white texture, so untextured quads and meshes need no special case.
using TextureId = uint32_t;
using MeshId = uint32_t;

// An RGBA8 picture in memory, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// ---- 2D: the UI, drawn on top of the world in submission order ----

struct UIVertex {
    glm::vec2 position;  // window pixels, origin top-left, y down
    glm::vec2 uv;
    glm::vec4 color;  // straight (non-premultiplied) RGBA multiplied with the texture
};

struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0;  // window pixels, origin top-left
    bool enabled = false;
};

// A run of triangles sharing one texture and one clip rectangle.
struct UIDrawCommand {
    TextureId texture = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    ScissorRect scissor;
};

class UIDrawList {
public:
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Appends a quad given its four corners (top-left, top-right, bottom-right, bottom-left);
    // consecutive quads with the same texture and scissor share one command.
    void AddQuad(TextureId texture, const glm::vec2 corners[4], const glm::vec2 uvs[4],
                 const glm::vec4& color, const ScissorRect& scissor = {});
    // Appends a triangle fan around vertex 0 (radial fills).
    void AddFan(TextureId texture, const std::vector<UIVertex>& fan,
                const ScissorRect& scissor = {});

private:
    UIDrawCommand& CommandFor(TextureId texture, const ScissorRect& scissor, uint32_t indexCount);
};

// ---- 3D: the world ----

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color{1.0f};  // per-vertex tint, multiplied with the material colour
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise front faces
};

struct Material {
    glm::vec4 color{1.0f};
    TextureId texture = 0;
    glm::vec3 emissive{0.0f};
    bool unlit = false;        // ignores the light (sky domes, glowing strips, particles)
    bool transparent = false;  // drawn after opaque meshes, blended, without depth writes
};

struct MeshDraw {
    MeshId mesh = 0;
    glm::mat4 model{1.0f};
    Material material;
};

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along its local -z, up is local +y
    float fieldOfViewDegrees = 60.0f;            // vertical
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    // The game's world is left-handed (+z forward, +x right, +y up): the camera then looks along
    // its local +z with +x on the right of the picture. The view mirrors z into OpenGL's
    // right-handed eye space, which turns front faces clockwise on screen.
    bool leftHanded = false;

    // The matrices the renderer draws with (OpenGL clip conventions).
    glm::mat4 ViewMatrix() const {
        const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
        const glm::mat4 view = glm::inverse(pose);
        return leftHanded ? glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * view : view;
    }
    glm::mat4 ProjectionMatrix(float aspect) const {
        return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
    }
};

struct SceneLighting {
    glm::vec3 lightDirection{-0.3f, -1.0f, -0.4f};  // direction the light travels
    glm::vec3 lightColor{1.0f};
    glm::vec3 ambientColor{0.35f};
    bool fog = false;
    glm::vec3 fogColor{0.7f, 0.8f, 0.9f};
    float fogStart = 50.0f;
    float fogEnd = 200.0f;
};

struct WorldDrawList {
    bool enabled = false;  // false: no 3D world this frame (menus)
    CameraView camera;
    SceneLighting lighting;
    std::vector<MeshDraw> draws;
    void Clear() {
        enabled = false;
        draws.clear();
    }
};

// The smallest share of the window's width and height the world is drawn at: below it the road's
// edges and the cars blur.
constexpr float kLeastWorldScale = 0.5f;

// Everything one frame shows, back to front: clear colour, background image, world, UI.
struct FrameDrawData {
    int viewportWidth = 0;
    int viewportHeight = 0;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    TextureId background = 0;  // 0: none; drawn stretched over the viewport behind the world
    WorldDrawList world;
    UIDrawList ui;
    // When not empty: only these rectangles differ from the frame the renderer drew last, whose
    // pixels it still holds, so only they are drawn again (sparkles on a still menu, a coin
    // spinning behind a popup). Empty: the whole frame is drawn.
    std::vector<ScissorRect> damage;
    // The clear colour, background and world show what the last frame drawn showed (a paused
    // race under a popup): the renderer may take them from the picture it kept of that frame's
    // world instead of drawing the world again.
    bool worldUnchanged = false;
    // The share of the viewport's width and height the world is drawn at, between
    // kLeastWorldScale and 1: a smaller world is stretched over the viewport, and the UI is
    // drawn at the viewport's full density on top.
    float worldScale = 1.0f;
};

}  // namespace engine
