#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

// Labels over the Arena's cars are world canvases that grow as the camera nears them; a car
// passing right by the camera would ask for text hundreds of pixels high, rasterised anew at
// every size. A label whose text would be drawn larger than `maxPixels` is hidden until it is
// farther away again. A label is also hidden while the race has not begun (the opening shot and
// the countdown belong to the road and the big digits), and while any part of it would stand
// outside the screen or over the HUD: the captions and counters at the top, the tap hint at the
// bottom.
struct WorldLabel {
    static constexpr float MAX_TEXT_PIXELS = 160.0f;
    // The band of the 1080 x 1920 layout (canvas units, y up from the centre) between the HUD's
    // top captions and its tap hint.
    static constexpr float HUD_TOP = 580.0f;
    static constexpr float HUD_BOTTOM = -500.0f;

    // Shows or hides the canvas on `canvasObject` for a text of `fontSize` canvas units whose
    // visible part reaches `halfExtent` canvas units (of the label) from its centre.
    static void FitToView(engine::GameObject& canvasObject, float fontSize, glm::vec2 halfExtent,
                          bool raceBegun, float maxPixels = MAX_TEXT_PIXELS);
};
