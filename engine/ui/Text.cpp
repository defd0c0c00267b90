#include "engine/ui/Text.h"

#include <cmath>

#include "engine/text/TextLayout.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

float Text::preferredWidth() const { return MeasureText(text_, static_cast<float>(fontSize), bold).x; }

float Text::preferredHeight() const {
    const float wrap = horizontalOverflow == HorizontalOverflow::Wrap ? rectTransform()->rect().size.x : 0.0f;
    return MeasureText(text_, static_cast<float>(fontSize), bold, wrap).y * lineSpacing;
}

void Text::Populate(const UIDrawContext& ctx) {
    if (text_.empty()) return;
    const glm::vec2 a = ctx.Map({ctx.rectMin.x, ctx.rectMax.y}), b = ctx.Map({ctx.rectMax.x, ctx.rectMin.y});
    const glm::vec2 topLeft = glm::min(a, b), bottomRight = glm::max(a, b);
    const float scale = glm::length(ctx.Map({1.0f, 0.0f}) - ctx.Map({0.0f, 0.0f}));
    if (scale <= 0.0f) return;

    TextStyle style;
    style.size = static_cast<float>(fontSize);
    style.bold = bold;
    const int anchor = static_cast<int>(alignment);
    style.horizontal = static_cast<HorizontalAlign>(anchor % 3);
    style.vertical = static_cast<VerticalAlign>(anchor / 3);
    style.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    style.lineSpacing = lineSpacing;
    style.color = DrawColor(ctx.alpha);
    style.shadowColor = shadowColor * glm::vec4(1, 1, 1, ctx.alpha * tint().a);
    style.shadowOffset = {shadowOffset.x, -shadowOffset.y};  // window y runs down
    style.outlineColor = outlineColor * glm::vec4(1, 1, 1, ctx.alpha * tint().a);
    style.outlineWidth = outlineWidth;

    ScissorRect clip = ctx.scissor;
    if (verticalOverflow == VerticalOverflow::Truncate) {
        // Cut at the top and bottom only (lines may run past the sides when they do not wrap),
        // with a margin so that accents and descenders of a snug box survive.
        const float margin = 0.3f * static_cast<float>(fontSize) * scale;
        clip = CanvasPass::ClipOf(glm::mat4(1.0f), {-1e6f, topLeft.y - margin},
                                  {1e6f, bottomRight.y + margin}, clip);
    }
    DrawText(*ctx.list, text_, style, topLeft, bottomRight - topLeft, scale, clip);
}

}  // namespace engine
