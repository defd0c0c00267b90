#include "engine/render/GLRenderer.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Frustum.h"
#include "engine/render/GLShaders.h"
#include "engine/render/UICommandBounds.h"

namespace engine {
namespace {

// What one instanced world draw needs per instance (matches the world shader's i* attributes).
struct InstanceData {
    // The field order matters to the braced initialiser in drawWorld, while pointInstances finds
    // each field by offsetof. A new field needs both places changed, plus an attribute location
    // enabled in CreateMesh.
    glm::mat4 model;
    // The columns of the inverse transposed model matrix, worked out once per instance on the CPU
    // so that the vertex shader has no matrix to invert.
    glm::vec3 normal0, normal1, normal2;
    glm::vec4 color;
    glm::vec4 emissive;  // w = 1: unlit
};

struct GLTexture {
    GLuint name = 0;
    glm::ivec2 size{1, 1};
    bool coverage = false;  // one channel: white with that alpha
    bool smooth = true;
    std::function<Bitmap()> pending;  // pixels not read yet: the texture is made when first drawn
};

struct GLMesh {
    // The vertex array object remembers the index buffer and the vertex layout, so a draw only
    // binds vao. The two buffer names are kept for deleteMesh.
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    glm::vec3 center{0.0f};  // of the bounding box, for culling and sorting transparent draws
    float radius = 0.0f;     // of the bounding sphere around center
};

// The world's shader, one build of it, and where its uniforms are.
struct WorldProgram {
    GLuint id = 0;
    GLint viewProjection = -1, camera = -1, lightDirection = -1, lightColor = -1, ambient = -1,
          fogColor = -1, fogRange = -1;
};

// One run of instances sharing mesh, texture and blending.
struct Batch {
    // The instances are a contiguous range of instances_, from firstInstance for count entries,
    // which is what lets one instanced call draw them all.
    MeshId mesh;
    TextureId texture;
    bool transparent;
    size_t firstInstance;
    size_t count;
};

// Textures are kept premultiplied so that linear filtering never bleeds the colour of
// transparent texels into edges; PNGs and glyphs arrive straight.
void premultiply(std::vector<uint8_t>& rgba) {
    // Works on whole RGBA texels in place; a trailing partial texel is left alone.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Adding 127 before the division rounds to nearest: 200 at alpha 128 gives (25600 + 127) /
        // 255 = 100. Alpha 255 leaves a channel unchanged and alpha 0 makes it 0. Running this
        // twice on the same data would darken it.
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

// Works on a copy because the caller's bitmap is const and stays straight.
std::vector<uint8_t> premultiplied(const Bitmap& image) {
    std::vector<uint8_t> out(image.rgba);
    premultiply(out);
    return out;
}

// Returns 0 after logging the driver's message when the source does not compile. Otherwise the
// caller owns the shader and must delete it.
GLuint compileShader(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        engine::LogError(std::string("GLRenderer: shader compile failed: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The header goes in front of both stages because GLSL wants its #version line before any other
// code. Returns 0 on failure with nothing left allocated, whichever stage failed.
GLuint linkProgram(const std::string& header, const char* vertex, const char* fragment) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, header + vertex);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, header + fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; OpenGL frees it together with the program, so the
    // program is the one object left to own.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        engine::LogError(std::string("GLRenderer: shader link failed: ") + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

class GLRenderer final : public Renderer {
public:
    // Makes no OpenGL calls: it only picks the GLSL header and the target, and leaves whatever can
    // fail to Init.
    GLRenderer(bool gles, FrameTarget target) : target_(target) {
        header_ = gles ? "#version 300 es\nprecision highp float;\n"
                       : "#version 330 core\nprecision highp float;\n";
    }

    ~GLRenderer() override {
        releasePicture();
        for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.name);
        for (auto& [id, mesh] : meshes_) deleteMesh(mesh);
        glDeleteProgram(uiProgram_);
        for (const WorldProgram& program : worldPrograms_) glDeleteProgram(program.id);
        glDeleteBuffers(1, &uiVbo_);
        glDeleteBuffers(1, &uiIbo_);
        glDeleteBuffers(1, &instanceVbo_);
        glDeleteVertexArrays(1, &uiVao_);
        releaseTarget();
    }

    bool Init() {
        uiProgram_ = linkProgram(header_, glshaders::kUIVertex, glshaders::kUIFragment);
        if (!uiProgram_) return false;
        uiViewport_ = glGetUniformLocation(uiProgram_, "uViewport");
        glUseProgram(uiProgram_);
        glUniform1i(glGetUniformLocation(uiProgram_, "uTexture"), 0);
        for (bool textured : {false, true}) {
            WorldProgram& program = worldPrograms_[textured ? 1 : 0];
            const std::string header = textured ? header_ + "#define TEXTURED 1\n" : header_;
            program.id = linkProgram(header, glshaders::kWorldVertex, glshaders::kWorldFragment);
            if (!program.id) return false;
            program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
            program.camera = glGetUniformLocation(program.id, "uCameraPosition");
            program.lightDirection = glGetUniformLocation(program.id, "uLightDirection");
            program.lightColor = glGetUniformLocation(program.id, "uLightColor");
            program.ambient = glGetUniformLocation(program.id, "uAmbientColor");
            program.fogColor = glGetUniformLocation(program.id, "uFogColor");
            program.fogRange = glGetUniformLocation(program.id, "uFogRange");
            glUseProgram(program.id);
            if (textured) glUniform1i(glGetUniformLocation(program.id, "uTexture"), 0);
        }

        glGenVertexArrays(1, &uiVao_);
        glGenBuffers(1, &uiVbo_);
        glGenBuffers(1, &uiIbo_);
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
        const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UIVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UIVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UIVertex, color)));
        glBindVertexArray(0);
        glGenBuffers(1, &instanceVbo_);

        Bitmap white{1, 1, {255, 255, 255, 255}};
        textures_[0] = makeTexture(white, false);
        return true;
    }

    // Returns 0, the white texture's id, for an empty image or one with fewer bytes than its size
    // calls for; makeTexture copies rows without checking that itself. Ids are not handed out
    // twice, so FrameChange, which compares ids, sees a replaced texture as a change.
    TextureId CreateTexture(const Bitmap& image, bool smooth) override {
        if (image.Empty() ||
            image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
            engine::LogError("GLRenderer: CreateTexture given an empty or short image");
            return 0;
        }
        const TextureId id = nextTexture_++;
        textures_[id] = makeTexture(image, smooth);
        return id;
    }

    TextureId CreateTextureOnFirstDraw(glm::ivec2 size, std::function<Bitmap()> pixels,
                                       bool smooth) override {
        if (size.x <= 0 || size.y <= 0 || !pixels) return 0;
        const TextureId id = nextTexture_++;
        GLTexture& texture = textures_[id];
        texture.size = size;
        texture.smooth = smooth;
        texture.pending = std::move(pixels);
        return id;
    }

    void UpdateTexture(TextureId id, int x, int y, const Bitmap& pixels) override {
        auto it = textures_.find(id);
        if (it == textures_.end() || id == 0 || pixels.Empty()) return;
        makePending(it->second);
        const glm::ivec2 size = it->second.size;
        if (x < 0 || y < 0 || x + pixels.width > size.x || y + pixels.height > size.y ||
            pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4) {
            engine::LogError("GLRenderer: UpdateTexture rectangle outside texture " +
                             std::to_string(id));
            return;
        }
        ++contentRevision_;
        glBindTexture(GL_TEXTURE_2D, it->second.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (it->second.coverage) {
#ifdef __EMSCRIPTEN__
            // WebGL has no swizzle: the coverage is written to every channel.
            std::vector<uint8_t> coverage(static_cast<size_t>(pixels.width) * pixels.height * 4);
            for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = pixels.rgba[(i / 4) * 4 + 3];
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width, pixels.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, coverage.data());
#else
            std::vector<uint8_t> alpha(static_cast<size_t>(pixels.width) * pixels.height);
            for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = pixels.rgba[i * 4 + 3];
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width, pixels.height, GL_RED,
                            GL_UNSIGNED_BYTE, alpha.data());
#endif
            return;
        }
        const std::vector<uint8_t> data = premultiplied(pixels);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width, pixels.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, data.data());
    }

    // Makes a texture that starts out fully transparent, to be filled piece by piece through
    // UpdateTexture. Returns 0 for a size that is not positive.
    TextureId CreateCoverageTexture(int width, int height) override {
        if (width <= 0 || height <= 0) return 0;
        GLTexture texture;
        texture.size = {width, height};
        texture.coverage = true;
        glGenTextures(1, &texture.name);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
        // Premultiplied white, four channels of the coverage (WebGL has no swizzle).
        const std::vector<uint8_t> zeros(static_cast<size_t>(width) * height * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     zeros.data());
#else
        // Premultiplied white: every channel reads the coverage.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        // The storage is filled with zeros because OpenGL leaves the contents undefined when given
        // no data, and texels not yet updated would show as noise.
        const std::vector<uint8_t> zeros(static_cast<size_t>(width) * height, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     zeros.data());
#endif
        const TextureId id = nextTexture_++;
        textures_[id] = texture;
        return id;
    }

    void DestroyTexture(TextureId id) override {
        // Id 0 stays for the renderer's whole life, because bindTexture has nothing else to fall
        // back to.
        if (id == 0) return;
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        glDeleteTextures(1, &it->second.name);
        textures_.erase(it);
    }

    glm::ivec2 TextureSize(TextureId id) const override {
        auto it = textures_.find(id);
        // An unknown id reports 1 by 1, the size of the white texture drawn in its place, so a
        // caller can divide by the result.
        return it == textures_.end() ? glm::ivec2(1, 1) : it->second.size;
    }

    // Uploads a mesh that does not change afterwards. Returns 0, which stands for no mesh, when
    // there are no vertices or no indices.
    MeshId CreateMesh(const MeshData& data) override {
        if (data.vertices.empty() || data.indices.empty()) return 0;
        GLMesh mesh;
        // The box starts at the first vertex rather than at the origin, which may lie outside the
        // mesh and would stretch the bounds.
        glm::vec3 lo(data.vertices[0].position), hi(lo);
        for (const MeshVertex& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        mesh.center = (lo + hi) * 0.5f;
        // A second pass, since the centre is known only once the box is complete. A box from
        // (0,0,0) to (4,2,0) has its centre at (2,1,0), and a vertex in its corner gives a radius
        // of about 2.24.
        for (const MeshVertex& v : data.vertices)
            mesh.radius = std::max(mesh.radius, glm::length(v.position - mesh.center));
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glGenBuffers(1, &mesh.ibo);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        const struct {
            GLuint location;
            GLint size;
            size_t offset;
        } attributes[] = {{0, 3, offsetof(MeshVertex, position)},
                          {1, 3, offsetof(MeshVertex, normal)},
                          {2, 2, offsetof(MeshVertex, uv)},
                          {3, 4, offsetof(MeshVertex, color)}};
        for (const auto& a : attributes) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(a.offset));
        }
        // The nine instance attributes: four for the model matrix, three for the normals, then
        // colour and emissive. A divisor of 1 moves them on once per instance instead of once per
        // vertex. Their pointers are set by pointInstances, which has to run before the mesh is
        // drawn.
        for (GLuint location = 4; location <= 12; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glBindVertexArray(0);
        const MeshId id = nextMesh_++;
        meshes_[id] = mesh;
        return id;
    }

    // An unknown id is ignored. Draws that still name the mesh are skipped by drawWorld, which
    // looks each one up.
    void DestroyMesh(MeshId id) override {
        auto it = meshes_.find(id);
        if (it == meshes_.end()) return;
        deleteMesh(it->second);
        meshes_.erase(it);
    }

    size_t LiveTextureCount() const override { return textures_.size(); }
    size_t LiveMeshCount() const override { return meshes_.size(); }
    uint64_t ContentRevision() const override { return contentRevision_; }
    size_t LastFrameDrawCalls() const override { return drawCalls_; }
    size_t LastFrameTriangles() const override { return triangles_; }
    float LastWorldScale() const override { return worldScale_; }

    bool MeshBounds(MeshId id, glm::vec3& center, float& radius) const override {
        auto it = meshes_.find(id);
        if (it == meshes_.end()) return false;
        center = it->second.center;
        radius = it->second.radius;
        return true;
    }

    void Render(const FrameDrawData& frame) override {
        if (frame.viewportWidth <= 0 || frame.viewportHeight <= 0) return;
        // Damaged rectangles are drawn alone only over the previous frame at the same size.
        const bool kept = rendered_ && width_ == frame.viewportWidth &&
                          height_ == frame.viewportHeight &&
                          (fbo_ || target_ == FrameTarget::KeptWindow);
        prepareTarget(frame.viewportWidth, frame.viewportHeight);
        const glm::ivec2 worldSize = WorldPictureSize(frame);
        // The world goes through its kept picture when it is drawn smaller than the window, and
        // when it stands still or changes in a few places (a paused race under a popup, coins
        // spinning behind the revive offer): the next frames then take it from there instead of
        // drawing it again. A race that moves everywhere is drawn straight into the window.
        const bool throughPicture =
            frame.world.enabled && (worldSize != glm::ivec2(width_, height_) ||
                                    frame.worldUnchanged || !frame.damage.empty());
        if (!throughPicture) releasePicture();
        const bool pictureHolds = throughPicture && pictureValid_ && pictureSize_ == worldSize;
        // Only a frame drawn whole makes the picture, so a damaged frame needs one already made.
        const bool partial =
            kept && !frame.damage.empty() && (!frame.world.enabled || pictureHolds);
        const std::vector<ScissorRect> wholeFrame{ScissorRect{}};
        const std::vector<ScissorRect>& areas = partial ? frame.damage : wholeFrame;
        // The world is drawn (into the picture) unless the picture already shows it.
        const bool drawsWorld = frame.world.enabled && !(pictureHolds && frame.worldUnchanged);
        if (throughPicture) preparePicture(worldSize);
        if (frame.world.enabled)
            worldScale_ = static_cast<float>(worldSize.x) / static_cast<float>(width_);

        uiUploaded_ = false;
        drawCalls_ = 0;
        triangles_ = 0;
        // A pass over one changed area submits only the UI commands that can touch it. The
        // others would be clipped away to nothing, yet a software driver still keeps data of
        // each for the frame: a menu of a dozen cars and six changed areas grew its frame data
        // by 30 MB, kept from one frame to the next.
        if (areas.front().enabled) uiBounds_ = CommandBounds(frame.ui);
        // Each damaged rectangle is drawn over from the clear up, so where two overlap the
        // second only paints the same pixels again.
        for (const ScissorRect& area : areas) {
            if (area.enabled && (area.width <= 0 || area.height <= 0)) continue;
            damage_ = area;
            if (throughPicture) {
                if (drawsWorld) {
                    bindSurface(pictureFbo_, worldSize);
                    drawBackdropAndWorld(frame);
                }
                bindSurface(fbo_, {width_, height_});
                showPicture(worldSize);
            } else {
                bindSurface(fbo_, {width_, height_});
                drawBackdropAndWorld(frame);
            }
            drawUI(frame.ui, area.enabled ? &uiBounds_ : nullptr);
        }
        damage_ = ScissorRect{};
        glDisable(GL_SCISSOR_TEST);
        if (throughPicture) pictureValid_ = true;

        if (target_ == FrameTarget::SwappedWindow) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        } else if (target_ == FrameTarget::Offscreen) {
            // Nothing swaps an offscreen frame, so nothing tells the driver the frame is over: a
            // software driver then keeps queuing frame after frame, with a copy of every buffer
            // each one changed. A flush only sends the frame on; finishing it, as a window's swap
            // does, lets the driver free each frame's buffers before the next one.
            glFinish();
        }
        rendered_ = true;
    }

    bool ReadPixels(Bitmap& out) override {
        if (!rendered_ ||
            (!fbo_ && target_ != FrameTarget::KeptWindow && target_ != FrameTarget::CanvasWindow))
            return false;
        out.width = width_;
        out.height = height_;
        out.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        std::vector<uint8_t> rows(out.rgba.size());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        if (!fbo_) glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // OpenGL's row 0 is the bottom one; the picture is opaque whatever alpha the blending left.
        const size_t rowBytes = static_cast<size_t>(width_) * 4;
        for (int y = 0; y < height_; ++y) {
            uint8_t* dst = out.rgba.data() + rowBytes * y;
            std::copy_n(rows.data() + rowBytes * (height_ - 1 - y), rowBytes, dst);
            for (size_t i = 3; i < rowBytes; i += 4) dst[i] = 255;
        }
        return true;
    }

private:
    // Expects at least width * height * 4 bytes of straight RGBA, which CreateTexture has checked.
    // No mipmaps are made, so the minifying filter has to be one that does not ask for them.
    GLTexture makeTexture(const Bitmap& image, bool smooth) {
        GLTexture texture;
        texture.size = {image.width, image.height};
        glGenTextures(1, &texture.name);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Only reserves the storage; the bands below cover every row, so nothing undefined is
        // left. An image 150 rows high goes up as 64, 64 and 22 rows.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        // Premultiplied and sent a band of rows at a time: a full-screen picture does not need a
        // second whole copy of itself on the way to the driver.
        constexpr int kBandRows = 64;
        const size_t rowBytes = static_cast<size_t>(image.width) * 4;
        std::vector<uint8_t> band;
        for (int y = 0; y < image.height; y += kBandRows) {
            const int rows = std::min(kBandRows, image.height - y);
            const auto first = image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
            // Copies the rows first because premultiply works in place and the source is const.
            // The vector keeps its memory, so later bands allocate nothing.
            band.assign(first, first + static_cast<std::ptrdiff_t>(rowBytes * rows));
            premultiply(band);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, image.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                            band.data());
        }
        return texture;
    }

    // Frees the OpenGL objects only. The entry in meshes_ is the caller's to remove, or a later
    // draw would use dead names.
    static void deleteMesh(GLMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }

    void prepareTarget(int width, int height) {
        if (target_ == FrameTarget::KeptWindow || target_ == FrameTarget::CanvasWindow) {
            width_ = width;  // the window's own buffers follow its size
            height_ = height;
            return;
        }
        if (fbo_ && width == width_ && height == height_) return;
        releaseTarget();
        width_ = width;
        height_ = height;
        makeFramebuffer({width, height}, fbo_, colorBuffer_, depthBuffer_, "offscreen framebuffer");
    }

    // A framebuffer with a colour and a depth renderbuffer of `size`; `what` names it in the
    // log line when the driver cannot complete it.
    // `colorTexture`: the colour is a texture (to be drawn from), else a renderbuffer.
    static void makeFramebuffer(glm::ivec2 size, GLuint& fbo, GLuint& color, GLuint& depth,
                                const char* what, bool colorTexture = false) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &depth);
        if (colorTexture) {
            glGenTextures(1, &color);
            glBindTexture(GL_TEXTURE_2D, color);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        } else {
            glGenRenderbuffers(1, &color);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (colorTexture)
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        else
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            engine::LogError(std::string("GLRenderer: ") + what + " " + std::to_string(size.x) +
                             "x" + std::to_string(size.y) + " incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The world's picture at the frame's scale (the scale is kept within what stays sharp).
    static glm::ivec2 WorldPictureSize(const FrameDrawData& frame) {
        const float scale = std::clamp(frame.worldScale, kLeastWorldScale, 1.0f);
        if (scale >= 1.0f) return {frame.viewportWidth, frame.viewportHeight};
        return {std::max(1, static_cast<int>(std::lround(frame.viewportWidth * scale))),
                std::max(1, static_cast<int>(std::lround(frame.viewportHeight * scale)))};
    }

    void preparePicture(glm::ivec2 size) {
        if (pictureFbo_ && size == pictureSize_) return;
        releasePicture();
        pictureSize_ = size;
        makeFramebuffer(size, pictureFbo_, pictureColor_, pictureDepth_, "world picture", true);
    }

    // A race that moves everywhere has no use for the picture: its memory goes back.
    void releasePicture() {
        if (pictureFbo_) glDeleteFramebuffers(1, &pictureFbo_);
        if (pictureColor_) glDeleteTextures(1, &pictureColor_);
        if (pictureDepth_) glDeleteRenderbuffers(1, &pictureDepth_);
        pictureFbo_ = pictureColor_ = pictureDepth_ = 0;
        pictureValid_ = false;
    }

    void bindSurface(GLuint fbo, glm::ivec2 size) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size.x, size.y);
        surface_ = size;
    }

    // The clear colour, the background and the world, over the damaged rectangle of the bound
    // surface.
    void drawBackdropAndWorld(const FrameDrawData& frame) {
        const glm::vec4& clear = frame.clearColor;
        glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
        applyScissor(ScissorRect{});
        // Depth matters to the world alone, which each pass that draws it clears first.
        glDepthMask(GL_TRUE);
        glClear(frame.world.enabled ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                    : GL_COLOR_BUFFER_BIT);
        if (frame.world.enabled) {
            drawWorld(frame.world, frame.background);
        } else if (frame.background != 0) {
            drawBackground(frame.background);
        }
    }

    // The background where the world's opaque draws left the clear: drawn after them at the
    // far end of the depth range, it shades only the pixels it shows instead of the whole
    // window under the road. The same pixels as drawing it first, for less fill.
    void drawBackgroundBehind(TextureId background) {
        backgroundBehind_ = true;
#ifdef __EMSCRIPTEN__
        glDepthRangef(1.0f, 1.0f);
#else
        glDepthRange(1.0, 1.0);
#endif
        drawBackground(background);
#ifdef __EMSCRIPTEN__
        glDepthRangef(0.0f, 1.0f);
#else
        glDepthRange(0.0, 1.0);
#endif
        backgroundBehind_ = false;
    }

    // The world's picture over the damaged rectangle of the window, stretched when it is
    // smaller. A blit keeps to the scissor rectangle and computes each pixel as a whole one
    // would, so a rectangle shows what the whole frame shows there.
    // The picture over the bound surface (within the damaged rectangle), its pixels as they
    // are: a quad drawn from its texture without blending rather than a framebuffer blit, which
    // the browser's software WebGL (SwiftShader) runs at a fraction of a draw's speed (a blit
    // of a phone's 1170x2079 canvas cost about as much as three such quads). Like the blit it
    // replaces it counts as no draw call: it draws nothing of the frame's own.
    void showPicture(glm::ivec2 size) {
        applyScissor(ScissorRect{});
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(uiProgram_);
        glUniform2f(uiViewport_, static_cast<float>(surface_.x), static_cast<float>(surface_.y));
        glBindVertexArray(uiVao_);
        // Window pixels from the top-left; the texture's rows from the bottom up.
        const glm::vec2 view(surface_);
        const glm::vec2 corners[4] = {{0, 0}, {view.x, 0}, {view.x, view.y}, {0, view.y}};
        const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        UIDrawList quad;
        quad.AddQuad(0, corners, uvs, glm::vec4(1.0f));
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        stream(GL_ARRAY_BUFFER, uiVboBytes_, quad.vertices.data(),
               quad.vertices.size() * sizeof(UIVertex));
        stream(GL_ELEMENT_ARRAY_BUFFER, uiIboBytes_, quad.indices.data(),
               quad.indices.size() * sizeof(uint32_t));
        uiUploaded_ = false;  // the frame's UI goes up again after it
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, pictureColor_);
        // Drawn at its own size, each pixel is its texel's; stretched, it is smoothed.
        const GLint filter = size != surface_ ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quad.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        glBindVertexArray(0);
    }

    void releaseTarget() {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
        // Zeroed names make a second call harmless and make prepareTarget build a new set. The
        // pixels are gone with them, so rendered_ is cleared too.
        fbo_ = colorBuffer_ = depthBuffer_ = 0;
        rendered_ = false;
    }

    // A texture whose pixels were not read yet gets them now; pixels that cannot be had, or
    // are not of the promised size, draw as nothing.
    void makePending(GLTexture& texture) {
        if (!texture.pending) return;
        const Bitmap image = texture.pending();
        texture.pending = nullptr;
        const bool whole = image.width == texture.size.x && image.height == texture.size.y &&
                           image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4;
        if (!whole)
            engine::LogError("GLRenderer: a texture's pixels are missing or not of its size");
        texture.name = makeTexture(whole ? image : Bitmap{1, 1, {0, 0, 0, 0}}, texture.smooth).name;
    }

    void bindTexture(TextureId id) {
        auto it = textures_.find(id);
        if (it == textures_.end()) it = textures_.find(0);
        makePending(it->second);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, it->second.name);
    }

    // Premultiplied "over": every texture is premultiplied and the shaders premultiply colours.
    static void enableBlending() {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Stretched to cover the viewport, keeping its aspect (the overflow is cut off evenly).
    void drawBackground(TextureId texture) {
        const glm::vec2 size = TextureSize(texture);
        const glm::vec2 view(surface_);
        const float scale = std::max(view.x / size.x, view.y / size.y);
        const glm::vec2 span = view / (size * scale);
        const glm::vec2 uv0 = glm::vec2(0.5f) - span * 0.5f, uv1 = glm::vec2(0.5f) + span * 0.5f;
        UIDrawList list;
        const glm::vec2 corners[4] = {{0, 0}, {view.x, 0}, {view.x, view.y}, {0, view.y}};
        const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
        list.AddQuad(texture, corners, uvs, glm::vec4(1.0f));
        // Its quad takes the UI's buffers: the frame's UI goes up again after it.
        uiUploaded_ = false;
        drawUI(list, nullptr);
        uiUploaded_ = false;
    }

    // `bounds`: the commands' boxes (CommandBounds), to pass over those outside the damaged
    // rectangle; none: every command is drawn.
    void drawUI(const UIDrawList& list, const std::vector<PixelBox>* bounds) {
        if (list.commands.empty() || list.vertices.empty()) return;
        if (backgroundBehind_) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDisable(GL_CULL_FACE);
        enableBlending();
        glUseProgram(uiProgram_);
        glUniform2f(uiViewport_, static_cast<float>(surface_.x), static_cast<float>(surface_.y));
        glBindVertexArray(uiVao_);
        if (!uiUploaded_) {  // once a frame, however many rectangles it draws
            glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
            stream(GL_ARRAY_BUFFER, uiVboBytes_, list.vertices.data(),
                   list.vertices.size() * sizeof(UIVertex));
            stream(GL_ELEMENT_ARRAY_BUFFER, uiIboBytes_, list.indices.data(),
                   list.indices.size() * sizeof(uint32_t));
            uiUploaded_ = true;
        }
        for (size_t c = 0; c < list.commands.size(); ++c) {
            const UIDrawCommand& command = list.commands[c];
            if (command.indexCount == 0) continue;
            if (bounds && c < bounds->size() && !Touches((*bounds)[c], damage_)) continue;
            applyScissor(command.scissor);
            bindTexture(command.texture);
            ++drawCalls_;
            triangles_ += command.indexCount / 3;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(command.firstIndex) *
                                                   sizeof(uint32_t)));
        }
        applyScissor(ScissorRect{});
        glBindVertexArray(0);
    }

    // Each frame's vertices go into the bound buffer's storage, made anew only when it is too
    // small (it keeps the size of the largest frame's, well under a megabyte). New storage
    // every frame left the old one to the driver, which frees it only once a swap ends the
    // frame: a window that shows its frames by copying them (Window::KeepsBackBuffer) never
    // swaps, and the driver held tens of megabytes of them after a few races.
    static void stream(GLenum target, size_t& capacity, const void* data, size_t bytes) {
        if (bytes > capacity) {
            // Half as much again leaves room to grow: 10000 bytes reserve 15000, so 12000 in the
            // next frame fit without new storage. The floor of 4096 keeps tiny lists from growing
            // step by step. capacity must be the one that belongs to the bound buffer, or the
            // write below could overrun its storage.
            capacity = std::max<size_t>(bytes + bytes / 2, 4096);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        // OpenGL runs commands in order, so draws already issued still use the old contents. That
        // is why the background's quad and the frame's UI can share one buffer.
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    // A clip rectangle (window pixels, top-left origin), within the damaged one when only that
    // is drawn this frame.
    void applyScissor(ScissorRect s) const {
        if (damage_.enabled) {
            const ScissorRect damage = damageOnSurface();
            if (!s.enabled) {
                s = damage;
            } else {
                const int x0 = std::max(s.x, damage.x), y0 = std::max(s.y, damage.y);
                const int x1 = std::min(s.x + s.width, damage.x + damage.width);
                const int y1 = std::min(s.y + s.height, damage.y + damage.height);
                s = ScissorRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
            }
        }
        if (!s.enabled) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(s.x, surface_.y - (s.y + s.height), std::max(s.width, 0), std::max(s.height, 0));
    }

    // The damaged rectangle in the bound surface's pixels. On a smaller world picture it grows
    // by two of them each way: a stretched pixel blends the picture's pixels around it.
    ScissorRect damageOnSurface() const {
        if (surface_ == glm::ivec2(width_, height_)) return damage_;
        const float sx = static_cast<float>(surface_.x) / static_cast<float>(width_);
        const float sy = static_cast<float>(surface_.y) / static_cast<float>(height_);
        const int x0 = std::max(0, static_cast<int>(std::floor(damage_.x * sx)) - 2);
        const int y0 = std::max(0, static_cast<int>(std::floor(damage_.y * sy)) - 2);
        const int x1 =
            std::min(surface_.x, static_cast<int>(std::ceil((damage_.x + damage_.width) * sx)) + 2);
        const int y1 = std::min(surface_.y,
                                static_cast<int>(std::ceil((damage_.y + damage_.height) * sy)) + 2);
        return ScissorRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
    }

    void drawWorld(const WorldDrawList& world, TextureId background) {
        const CameraView& camera = world.camera;
        const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
        const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();

        // Draws outside the view, or wholly beyond the end of the fog (where they would be flat
        // fog colour), are skipped. Opaque draws are grouped by mesh and texture; transparent
        // ones go far to near.
        // A pass over one damaged rectangle culls to the part of the view behind it: the
        // rectangle's corner stretched to the whole clip space, so that only the draws that can
        // reach it are submitted (a coin turning behind a popup redraws the road around it, not
        // the course).
        const Frustum frustum(damage_.enabled ? areaClip() * viewProjection : viewProjection);
        const SceneLighting& lighting = world.lighting;
        const float fogLimit = lighting.fog ? std::max(lighting.fogEnd, lighting.fogStart) : -1.0f;
        order_.clear();
        for (size_t i = 0; i < world.draws.size(); ++i) {
            const MeshDraw& draw = world.draws[i];
            auto mesh = meshes_.find(draw.mesh);
            if (mesh == meshes_.end()) continue;
            const glm::vec3 center = glm::vec3(draw.model * glm::vec4(mesh->second.center, 1.0f));
            const float scale = std::max({glm::length(glm::vec3(draw.model[0])),
                                          glm::length(glm::vec3(draw.model[1])),
                                          glm::length(glm::vec3(draw.model[2]))});
            const float radius = mesh->second.radius * scale;
            if (frustum.Outside(center, radius)) continue;
            const float distance = glm::length(center - camera.position);
            if (fogLimit >= 0.0f && distance - radius > fogLimit) continue;
            order_.push_back({i, distance});
        }
        std::sort(order_.begin(), order_.end(), [&](const Ordered& a, const Ordered& b) {
            const Material& ma = world.draws[a.index].material;
            const Material& mb = world.draws[b.index].material;
            if (ma.transparent != mb.transparent) return !ma.transparent;
            if (ma.transparent) return a.depth > b.depth;
            if (world.draws[a.index].mesh != world.draws[b.index].mesh)
                return world.draws[a.index].mesh < world.draws[b.index].mesh;
            return ma.texture < mb.texture;
        });

        instances_.clear();
        batches_.clear();
        for (const Ordered& entry : order_) {
            const MeshDraw& draw = world.draws[entry.index];
            const Material& m = draw.material;
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(draw.model)));
            instances_.push_back({draw.model, normal[0], normal[1], normal[2], m.color,
                                  glm::vec4(m.emissive, m.unlit ? 1.0f : 0.0f)});
            if (!batches_.empty() && batches_.back().mesh == draw.mesh &&
                batches_.back().texture == m.texture &&
                batches_.back().transparent == m.transparent) {
                ++batches_.back().count;
            } else {
                batches_.push_back({draw.mesh, m.texture, m.transparent, instances_.size() - 1, 1});
            }
        }
        if (instances_.empty()) {
            if (background != 0) drawBackground(background);
            return;
        }

        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        stream(GL_ARRAY_BUFFER, instanceVboBytes_, instances_.data(),
               instances_.size() * sizeof(InstanceData));

        const SceneLighting& light = lighting;
        const glm::vec3 direction = glm::length(light.lightDirection) > 0.0f
                                        ? glm::normalize(light.lightDirection)
                                        : glm::vec3(0.0f, -1.0f, 0.0f);
        for (const WorldProgram& program : worldPrograms_) {
            glUseProgram(program.id);
            glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform3fv(program.camera, 1, glm::value_ptr(camera.position));
            glUniform3fv(program.lightDirection, 1, glm::value_ptr(direction));
            glUniform3fv(program.lightColor, 1, glm::value_ptr(light.lightColor));
            glUniform3fv(program.ambient, 1, glm::value_ptr(light.ambientColor));
            glUniform4f(program.fogColor, light.fogColor.r, light.fogColor.g, light.fogColor.b,
                        light.fog ? 1.0f : 0.0f);
            glUniform2f(program.fogRange, light.fogStart,
                        1.0f / std::max(light.fogEnd - light.fogStart, 0.001f));
        }

        bool blending = false;
        int program = -1;  // the build of the world shader in use
        auto useProgram = [&](bool textured) {
            if (program == (textured ? 1 : 0)) return;
            program = textured ? 1 : 0;
            glUseProgram(worldPrograms_[program].id);
        };
        auto startWorldPass = [&] {
            program = -1;
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(camera.leftHanded ? GL_CW : GL_CCW);  // a mirroring view flips the winding
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        };
        startWorldPass();
        for (const Batch& batch : batches_) {
            if (batch.transparent && !blending) {
                if (background != 0) {
                    drawBackgroundBehind(background);
                    background = 0;
                    startWorldPass();
                }
                enableBlending();
                glDepthMask(GL_FALSE);
                blending = true;
            }
            useProgram(batch.texture != 0);
            const GLMesh& mesh = meshes_[batch.mesh];
            glBindVertexArray(mesh.vao);
            pointInstances(batch.firstInstance);
            if (batch.texture != 0) bindTexture(batch.texture);  // the plain build samples none
            ++drawCalls_;
            triangles_ += static_cast<size_t>(mesh.indexCount / 3) * batch.count;
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.count));
        }
        glBindVertexArray(0);
        if (background != 0) drawBackgroundBehind(background);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }

    // Maps the damaged rectangle's part of clip space onto the whole of it.
    glm::mat4 areaClip() const {
        const float x0 = 2.0f * damage_.x / width_ - 1.0f;
        const float x1 = 2.0f * (damage_.x + damage_.width) / width_ - 1.0f;
        const float y0 = 1.0f - 2.0f * (damage_.y + damage_.height) / height_;  // y up
        const float y1 = 1.0f - 2.0f * damage_.y / height_;
        // Six pixels of margin each way: a smaller picture's pass reaches two of its own pixels
        // further for the stretch's blending.
        const float mx = 12.0f / width_, my = 12.0f / height_;
        const glm::vec2 lo(x0 - mx, y0 - my), hi(x1 + mx, y1 + my);
        const glm::vec2 scale = 2.0f / glm::max(hi - lo, glm::vec2(1e-6f));
        glm::mat4 m(1.0f);
        m[0][0] = scale.x;
        m[1][1] = scale.y;
        m[3][0] = -(lo.x + hi.x) / (hi.x - lo.x);
        m[3][1] = -(lo.y + hi.y) / (hi.y - lo.y);
        return m;
    }

    // ES 3.0 has no base-instance draws, so the instance attributes are re-pointed per batch.
    void pointInstances(size_t firstInstance) {
        // glVertexAttribPointer takes its buffer from this binding, so it has to be instanceVbo_
        // before the first pointer is set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        const size_t base = firstInstance * sizeof(InstanceData);
        auto at = [&](GLuint location, GLint size, size_t offset) {
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offset));
        };
        // A mat4 attribute takes four locations, one per column: column 2 goes to location 6, 32
        // bytes into the matrix.
        for (GLuint c = 0; c < 4; ++c)
            at(4 + c, 4, offsetof(InstanceData, model) + c * sizeof(glm::vec4));
        at(8, 3, offsetof(InstanceData, normal0));
        at(9, 3, offsetof(InstanceData, normal1));
        at(10, 3, offsetof(InstanceData, normal2));
        at(11, 4, offsetof(InstanceData, color));
        at(12, 4, offsetof(InstanceData, emissive));
    }

    // A draw that survived culling: its place in the world's draw list and the distance from the
    // camera to its centre. Sorting these small entries avoids moving the draws themselves.
    struct Ordered {
        size_t index;
        float depth;
    };

    std::string header_;
    FrameTarget target_ = FrameTarget::Offscreen;
    ScissorRect damage_;  // the rectangle being drawn; disabled: all of it
    uint64_t contentRevision_ = 0;
    bool rendered_ = false;
    GLuint uiProgram_ = 0;
    GLint uiViewport_ = -1;
    WorldProgram worldPrograms_[2];  // plain-coloured draws, textured draws
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0, instanceVbo_ = 0;
    bool uiUploaded_ = false;         // this frame's UI vertices are in uiVbo_ and uiIbo_
    std::vector<PixelBox> uiBounds_;  // the boxes of this frame's UI commands
    size_t drawCalls_ = 0;            // submitted by the last frame
    size_t triangles_ = 0;            // of those draw calls
    size_t uiVboBytes_ = 0, uiIboBytes_ = 0, instanceVboBytes_ = 0;  // their storage's sizes
    GLuint fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int width_ = 0, height_ = 0;
    glm::ivec2 surface_{0, 0};  // the size of the surface being drawn: window or world picture
    // The world's picture: the clear colour, the background and the world of the last frame
    // drawn (valid), at the frame's world scale.
    GLuint pictureFbo_ = 0, pictureColor_ = 0, pictureDepth_ = 0;
    glm::ivec2 pictureSize_{0, 0};
    bool pictureValid_ = false;
    bool backgroundBehind_ = false;  // the background quad is drawn behind the world's depth
    float worldScale_ = 1.0f;        // of the last frame that drew a world
    std::unordered_map<TextureId, GLTexture> textures_;
    std::unordered_map<MeshId, GLMesh> meshes_;
    // Both counters start at 1, as 0 means the white texture here and a failed CreateMesh below.
    TextureId nextTexture_ = 1;
    MeshId nextMesh_ = 1;
    // Scratch lists for drawWorld, emptied at each use. They are members so that their memory is
    // reused instead of allocated in every pass.
    std::vector<Ordered> order_;
    std::vector<InstanceData> instances_;
    std::vector<Batch> batches_;
};

}  // namespace

// The OpenGL context must already be current and must match gles, which picks the shader dialect.
// Returns null when the shaders do not build, with the reason in the log, and the half-made
// renderer is cleaned up by its destructor.
std::unique_ptr<Renderer> CreateGLRenderer(bool gles, FrameTarget target) {
    auto renderer = std::make_unique<GLRenderer>(gles, target);
    if (!renderer->Init()) return nullptr;
    return renderer;
}

}  // namespace engine
