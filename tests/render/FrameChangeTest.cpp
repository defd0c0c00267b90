/*
 * Checks how FrameChange decides whether a frame must be drawn again. One baseline frame is
 * remembered, then copies with a single edit each are compared with it, followed by the baseline
 * itself. The steps share one FrameChange object and run in order, since each answer depends on
 * what was last remembered or invalidated. The frames are plain data and are never rendered.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/FrameChange.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// A menu-like frame: a background, one textured quad, no world.
FrameDrawData menuFrame() {
    FrameDrawData f;
    f.viewportWidth = 540;
    f.viewportHeight = 960;
    f.background = 3;
    const glm::vec2 corners[4] = {{10, 10}, {110, 10}, {110, 60}, {10, 60}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    f.ui.AddQuad(7, corners, uvs, glm::vec4(1.0f));
    // The world is on and holds one mesh, so the camera, mesh, fog and hiding edits in the test
    // each alter something that would be drawn.
    f.world.enabled = true;
    f.world.draws.push_back(MeshDraw{4, glm::mat4(1.0f), Material{}});
    return f;
}

}  // namespace

// The same frame again is no change; any difference a player could see is one.
TEST(FrameChange, AFrameChangesOnlyWhenItsPictureWould) {
    struct Case {
        const char* what;
        std::function<void(FrameDrawData&)> edit;
    };
    const Case cases[] = {
        {"a quad moved by a pixel", [](FrameDrawData& f) { f.ui.vertices[0].position.x += 1.0f; }},
        {"a quad faded", [](FrameDrawData& f) { f.ui.vertices[2].color.a = 0.5f; }},
        {"another texture", [](FrameDrawData& f) { f.ui.commands[0].texture = 8; }},
        {"a clip rectangle",
         [](FrameDrawData& f) {
             f.ui.commands[0].scissor = {0, 0, 5, 5, true};
         }},
        {"one more quad",
         [](FrameDrawData& f) {
             const glm::vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
             f.ui.AddQuad(7, c, c, glm::vec4(1.0f));
         }},
        {"the window resized", [](FrameDrawData& f) { f.viewportHeight = 961; }},
        {"another background", [](FrameDrawData& f) { f.background = 5; }},
        {"the clear colour", [](FrameDrawData& f) { f.clearColor.r = 0.5f; }},
        {"the camera turned",
         [](FrameDrawData& f) { f.world.camera.rotation = glm::quat(0.9f, 0.1f, 0.0f, 0.0f); }},
        {"a mesh moved", [](FrameDrawData& f) { f.world.draws[0].model[3].x = 0.25f; }},
        {"a mesh tinted", [](FrameDrawData& f) { f.world.draws[0].material.color.g = 0.0f; }},
        {"the fog", [](FrameDrawData& f) { f.world.lighting.fogEnd = 150.0f; }},
        {"the world hidden", [](FrameDrawData& f) { f.world.enabled = false; }},
    };
    FrameChange change;
    EXPECT_TRUE(change.Changed(menuFrame())) << "the first frame always draws";
    change.Remember(menuFrame());
    EXPECT_FALSE(change.Changed(menuFrame()));
    for (const Case& c : cases) {
        // Each edit starts from a new baseline, so a difference that goes unnoticed cannot hide
        // behind an earlier case's edit.
        FrameDrawData edited = menuFrame();
        c.edit(edited);
        EXPECT_TRUE(change.Changed(edited)) << c.what;
    }
    // Had Changed stored the frame it was asked about, the last edited one, with its world hidden,
    // would now be the reference and the baseline would differ.
    EXPECT_FALSE(change.Changed(menuFrame())) << "asking changed what was remembered";

    change.Invalidate();
    EXPECT_TRUE(change.Changed(menuFrame())) << "after the window lost its contents";
    // Without remembering again, the check below would pass merely because of Invalidate. The
    // frame's ids and values stay equal, so only the renderer change can make the answer true.
    change.Remember(menuFrame());
    Renderer::Install(nullptr);  // a new renderer: every texture and mesh is new
    EXPECT_TRUE(change.Changed(menuFrame())) << "after a renderer change";
}
