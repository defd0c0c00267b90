#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// The OpenGL 3.3 core / OpenGL ES 3.0 backend. Every frame is drawn into an offscreen
// framebuffer of the viewport's size (so screenshots read what was drawn, headless or not) and
// then copied to the window when `presentToWindow` is set. Needs a current context
// (engine::Window). Returns null, with a log line, when the shaders do not build.
std::unique_ptr<Renderer> CreateGLRenderer(bool gles, bool presentToWindow);

}  // namespace engine
