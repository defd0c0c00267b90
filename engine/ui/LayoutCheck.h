#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// After a drawing: the active texts below `root` whose glyphs ran past their own rectangle or
// past the canvas (canvasMin..canvasMax, window pixels), one line each naming the object's path,
// its text and how far it ran over. A glyph's ascent or descent may stand a little above or below
// a snug rectangle; sideways only rounding is allowed. A text centred on a button (its parent)
// must also stay between the button's sides, and no text's glyphs may run onto a button beside
// it (a sibling). What a mask clipped away does not count against the canvas.
std::vector<std::string> FindTextOverflows(GameObject* root, const glm::vec2& canvasMin,
                                           const glm::vec2& canvasMax);

// The canvas of the 1080 x 1920 layout in the window now (inside any side bars).
void CanvasInWindow(glm::vec2& min, glm::vec2& max);

}  // namespace engine
