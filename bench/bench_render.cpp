// Frame cost of the OpenGL renderer on Mesa's software OpenGL (headless): a race-like scene of
// ~2000 mesh draws and ~300 UI quads at 540 x 960.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Holds what both frame benchmarks share. The window stays here because the renderer draws in its
// OpenGL context; ok turns true only after the whole scene is built.
struct Scene {
    std::unique_ptr<Window> window;
    FrameDrawData frame;
    bool ok = false;
};

// Builds the scene on the first call and hands out the same one afterwards, a failed attempt
// included, so a machine without OpenGL tries just once. It is never deleted, which keeps the
// window until the process ends.
Scene& scene() {
    static Scene* s = [] {
        auto* made = new Scene();
        made->window = Window::CreateHeadless(kWidth, kHeight);
        if (!made->window) return made;
        auto renderer = CreateGLRenderer(made->window->IsGLES(), engine::FrameTarget::Offscreen);
        if (!renderer) return made;
        // The order matters: window, renderer, then meshes, because the mesh ids used by the draws
        // below come from the renderer installed here.
        Renderer::Install(std::move(renderer));
        Renderer& r = Renderer::Get();
        const MeshId meshes[] = {r.CreateMesh(MeshBuilder::Box({4, 0.2f, 4})),
                                 r.CreateMesh(MeshBuilder::Box({0.3f, 1, 4})),
                                 r.CreateMesh(MeshBuilder::Octahedron(0.4f, 0.8f)),
                                 r.CreateMesh(MeshBuilder::Cylinder(0.3f, 0.6f)),
                                 r.CreateMesh(MeshBuilder::Capsule(0.25f, 1.2f, 8, 3)),
                                 r.CreateMesh(MeshBuilder::RoundedBox({1.8f, 0.8f, 3.6f}, 0.2f, 3)),
                                 r.CreateMesh(MeshBuilder::Wedge({4, 1, 4}))};
        FrameDrawData& f = made->frame;
        f.viewportWidth = kWidth;
        f.viewportHeight = kHeight;
        f.clearColor = {0.5f, 0.75f, 0.95f, 1};
        f.world.enabled = true;
        f.world.camera.position = {0, 12, 16};
        // lookAt gives the world-to-camera matrix, while the camera wants its own orientation in
        // the world, hence the inverse; quat_cast reads only the rotation part.
        f.world.camera.rotation = glm::quat_cast(glm::inverse(
            glm::lookAt(f.world.camera.position, glm::vec3(0, 0, -10), glm::vec3(0, 1, 0))));
        f.world.lighting.fogStart = 60;
        f.world.lighting.fogEnd = 160;
        // A zig-zag road of tiles with walls, pickups, people and rivals along it.
        for (int i = 0; i < 2000; ++i) {
            MeshDraw d;
            // Ten draws form one group along the road: four tiles, two walls, two pickups, a
            // person and a wedge. A car replaces the wedge once in 200 draws: i = 209 gives a car,
            // i = 219 a wedge, so there are 10 cars in all.
            const int kind = i % 10;
            // Cars are few (the player and the rivals); most draws are road, walls and pickups.
            d.mesh = meshes[kind < 4    ? 0
                            : kind < 6  ? 1
                            : kind < 8  ? 2
                            : kind == 8 ? 4
                                        : (i % 200 == 9 ? 5 : 6)];
            // The integer division gives a whole group one t, from 0 to 199, and so one z, from 8
            // down to -788. Group 40 lies at z = -152, 168 units ahead of the camera and past the
            // fog's end at 160.
            const float t = static_cast<float>(i / 10);
            const glm::vec3 at(std::sin(t * 0.3f) * 6.0f + (kind % 4) * 1.0f, 0, -t * 4.0f + 8.0f);
            d.model = glm::translate(glm::mat4(1.0f), at) *
                      glm::rotate(glm::mat4(1.0f), t * 0.2f, glm::vec3(0, 1, 0));
            d.material.color = glm::vec4(0.3f + 0.07f * kind, 0.5f, 0.8f - 0.05f * kind, 1);
            // Kinds 6 and 7 share a mesh but not a material: 200 draws are see-through and another
            // 200 glow.
            if (kind == 7) {
                d.material.transparent = true;
                d.material.color.a = 0.6f;
            }
            if (kind == 6) d.material.emissive = glm::vec3(0.3f, 0.3f, 0);
            f.world.draws.push_back(d);
        }
        // HUD: 250 panel quads and a few texts.
        for (int i = 0; i < 250; ++i) {
            const glm::vec2 p(static_cast<float>((i % 10) * 54),
                              static_cast<float>((i / 10) * 12 + 700));
            // Corners and uvs go round the quad in the same order; changing one alone would twist
            // the texture.
            const glm::vec2 corners[4] = {p, p + glm::vec2(50, 0), p + glm::vec2(50, 10),
                                          p + glm::vec2(0, 10)};
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            f.ui.AddQuad(0, corners, uvs, {1, 1, 1, 0.5f});
        }
        TextStyle style;
        style.size = 36;
        DrawText(f.ui, "Level 12   1.25AB   ◆ 340", style, {20, 20}, {500, 60});
        DrawText(f.ui, "Tap to drift!", style, {20, 600}, {500, 60});
        made->ok = true;
        return made;
    }();
    return *s;
}

void BM_RaceFrame(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    // Arg 0: fog off, every draw in view is drawn; 1: fog ending at 160 units culls the far road.
    s.frame.world.lighting.fog = state.range(0) != 0;
    for (auto _ : state) {
        Renderer::Get().Render(s.frame);
        glFinish();  // the software rasteriser works behind the call; count its work too
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Counts the draws handed over, 2000 with or without fog, not those left after culling.
    state.counters["meshDraws"] = static_cast<double>(s.frame.world.draws.size());
    state.counters["uiQuads"] = static_cast<double>(s.frame.ui.indices.size() / 6);
}
BENCHMARK(BM_RaceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU time of the submission alone: sorting, batching, uploads and the draw calls.
void BM_RenderSubmission(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    // Set on every run, as the shared frame still holds the fog choice of the run before.
    s.frame.world.lighting.fog = state.range(0) != 0;
    for (auto _ : state) {
        Renderer::Get().Render(s.frame);
        // The wait is untimed but still needed: without it, unfinished drawing could pile up and
        // slow a later Render call.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderSubmission)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TextLayout(benchmark::State& state) {
    TextStyle style;
    style.size = 40;
    for (auto _ : state) {
        // A new list for each pass keeps the vertices from piling up; its allocations count in the
        // time.
        UIDrawList list;
        DrawText(list, "Skid Lot 漂移 드리프트 ドリフト — collect coins and diamonds on the way",
                 style, {0, 0}, {500, 300});
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
