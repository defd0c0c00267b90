#include "race/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

void WorldLabel::FitToView(engine::GameObject& canvasObject, float fontSize, float maxPixels) {
    auto* canvas = canvasObject.GetComponent<engine::Canvas>();
    if (!canvas) return;
    const engine::Canvas::Mapping m =
        canvas->ComputeMapping(engine::Screen::width(), engine::Screen::height());
    const bool readable = !m.valid || m.scale * fontSize <= maxPixels;
    if (canvas->enabled() != readable) canvas->SetEnabled(readable);
}
