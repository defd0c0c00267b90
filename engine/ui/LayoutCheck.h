#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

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

// The active texts below `root` drawn smaller than their kind's least size (Text::MinimumSize at
// the canvas's scale), each with the size it was drawn at and the least, and those best fit had
// to cut short with an ellipsis.
std::vector<std::string> FindSmallTexts(GameObject* root);

// The active texts below `root` that stand out too little from what lies behind them (ratio
// TextContrast, least kMinimumTextContrast). `behind` is the frame drawn with every text hidden
// (Text::SetAllHidden), `shown` the same frame as the player sees it: the average of `behind`
// under a text's glyphs is its background, the strokes as drawn in `shown` its colour; a text
// that `shown` does not show as drawn (a page or a shade over it) is not judged.
std::vector<std::string> FindLowContrastTexts(GameObject* root, const Bitmap& behind,
                                              const Bitmap& shown);

// The screen canvas in the window now (the whole window: the canvas takes its shape).
void CanvasInWindow(glm::vec2& min, glm::vec2& max);

}  // namespace engine
