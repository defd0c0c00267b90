#include "race/WorldLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

void WorldLabel::FitToView(engine::GameObject& canvasObject, float fontSize, glm::vec2 halfExtent,
                           bool raceBegun, float maxPixels) {
    auto* canvas = canvasObject.GetComponent<engine::Canvas>();
    if (!canvas) return;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const engine::Canvas::Mapping m = canvas->ComputeMapping(width, height);
    // A label behind the camera is off the screen too; without a world camera (no picture) only
    // the race's start counts.
    bool shown = raceBegun &&
                 (m.valid ? m.scale * fontSize <= maxPixels : !engine::Canvas::hasWorldCamera());
    if (shown && m.valid) {
        // The label's box in window pixels against the free band of the screen layout.
        const float layoutScale = std::min(width / engine::Canvas::kReferenceWidth,
                                           height / engine::Canvas::kReferenceHeight);
        const glm::vec2 centre(width * 0.5f, height * 0.5f);
        const glm::vec2 half = halfExtent * m.scale;
        const float top = centre.y - HUD_TOP * layoutScale,
                    bottom = centre.y - HUD_BOTTOM * layoutScale;
        const float left = centre.x - engine::Canvas::kReferenceWidth * 0.5f * layoutScale;
        const float right = centre.x + engine::Canvas::kReferenceWidth * 0.5f * layoutScale;
        shown = m.origin.x - half.x >= left && m.origin.x + half.x <= right &&
                m.origin.y - half.y >= top && m.origin.y + half.y <= bottom;
    }
    if (canvas->enabled() != shown) canvas->SetEnabled(shown);
}
