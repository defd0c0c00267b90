#pragma once
#include <string>

#include "engine/ui/UIGraphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// A UTF-8 text in the object's rectangle, drawn with the system fonts (engine/text) at the size
// it is shown, so it stays sharp at any window size. "\n" breaks lines. fontSize is in canvas
// units. horizontalOverflow Wrap breaks lines at the rectangle's width (words; CJK between any
// characters), Overflow lets lines run past it; verticalOverflow Truncate clips what runs past
// the rectangle's top or bottom, Overflow draws it.
class Text : public UIGraphic {
    SKID_COMPONENT(Text)
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }

    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;
    // Optional effects drawn under the text (canvas units).
    glm::vec4 shadowColor{0.0f};
    glm::vec2 shadowOffset{2.0f, -2.0f};
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;

    // The size the text needs: unwrapped width, and height when wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(const UIDrawContext& context) override;

private:
    std::string text_;
};

}  // namespace engine
