#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"

// Draws one frame of the given size and names every text below `screen` that lies outside its
// rectangle or the canvas; a screen that drew no text at all is a problem too, since the check
// judges drawn texts only.
inline std::vector<std::string> DrawnLayoutProblems(engine::GameObject* screen, int width,
                                                    int height) {
    glm::vec2 canvasMin, canvasMax;
    engine::CanvasInWindow(canvasMin, canvasMax);
    engine::FrameDrawData frame;
    frame.viewportWidth = width;
    frame.viewportHeight = height;
    engine::Engine::Draw(frame);
    std::vector<std::string> problems = engine::FindTextOverflows(screen, canvasMin, canvasMax);
    int drawn = 0;
    for (engine::Text* text : screen->GetComponentsInChildren<engine::Text>(false))
        if (text->drawn().drawnFrame == engine::Time::frameCount() && text->drawn().ink) ++drawn;
    if (drawn == 0) problems.push_back("no text drawn");
    return problems;
}
