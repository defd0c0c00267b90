#pragma once
#include "engine/ui/UIGraphic.h"

namespace engine {

// A sprite (or a plain colour when it has none) in the object's rectangle.
//   Simple: stretched over the rectangle; preserveAspect fits it inside, placed by the pivot.
//   Sliced: nine pieces by the sprite's border (one sprite pixel = one canvas unit); the corners
//           keep their size, shrinking evenly when the rectangle is smaller than the borders.
//   Filled: a part of the sprite by fillAmount (0..1): Horizontal from the left or right edge,
//           Vertical from the bottom or top edge, Radial360 around the centre from the bottom,
//           right, top or left, clockwise unless fillClockwise is false.
class Image : public UIGraphic {
    SKID_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    using FillOrigin = int;

    void SetSprite(SpritePtr sprite) override { sprite_ = std::move(sprite); }
    SpritePtr sprite() const override { return sprite_; }
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    bool fillCenter = true;
    // A plain colour (no sprite) that covers the whole window, the bars beside the canvas too:
    // the shade under a page. Inside a mask it keeps to its rectangle.
    bool fillsWindow = false;

    void Populate(const UIDrawContext& context) override;

private:
    void PopulateSliced(const UIDrawContext& ctx, const glm::vec2& min, const glm::vec2& max,
                        const glm::vec4& color) const;
    void PopulateFilled(const UIDrawContext& ctx, const glm::vec2& min, const glm::vec2& max,
                        const glm::vec4& color) const;
    SpritePtr sprite_;
};

}  // namespace engine
