#pragma once

namespace engine {
class GameObject;
}

// Labels over the Arena's cars are world canvases that grow as the camera nears them; a car
// passing right by the camera would ask for text hundreds of pixels high, rasterised anew at
// every size. A label whose text would be drawn larger than `maxPixels` is hidden until it is
// farther away again.
struct WorldLabel {
    static constexpr float MAX_TEXT_PIXELS = 160.0f;
    // Shows or hides the canvas on `canvasObject` for a text of `fontSize` canvas units.
    static void FitToView(engine::GameObject& canvasObject, float fontSize,
                          float maxPixels = MAX_TEXT_PIXELS);
};
