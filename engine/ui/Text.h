#pragma once
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

struct TextStyle;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A UTF-8 text in the object's rectangle, drawn with the system fonts (engine/text) at the size
// it is shown, so it stays sharp at any window size. "\n" breaks lines. fontSize is in canvas
// units. horizontalOverflow Wrap breaks lines at the rectangle's width (words; CJK between any
// characters), Overflow lets lines run past it; verticalOverflow Truncate clips what runs past
// the rectangle's top or bottom, Overflow draws it. bestFit keeps the text inside the rectangle.
//
// No text on a screen canvas is drawn smaller than its kind's minimum size (MinimumSize, canvas
// units, so it scales with the window like everything else): a smaller fontSize is drawn at the
// minimum, and best fit never shrinks below it.
class Text : public UIGraphic {
    SKID_COMPONENT(Text)
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    // Body: labels, captions, counters, sentences. Title: a page's or a popup's heading on its
    // one-line ribbon, which shrinks before it wraps and stands out from the body even when
    // shrunk.
    enum class Kind { Body, Title };
    // The least em size of a kind in canvas units. The 1080 units of the canvas's width span a
    // phone's 360 to 412 dp, so 30 units are 11 dp on a phone of 390 dp (10 px in a 360 x 640
    // window, 15 px at 540 x 960); a title keeps 36 (13 dp).
    static float MinimumSize(Kind kind) { return kind == Kind::Title ? 36.0f : 30.0f; }
    // While hidden, texts draw nothing (and keep what drawn() said): a frame drawn so shows what
    // lies behind them, for the layout check's contrast.
    static void SetAllHidden(bool hidden);

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }

    int fontSize = 32;
    Kind kind = Kind::Body;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;
    // Best fit, for captions, titles and one-line labels: a text that fits is drawn as it is. A
    // sentence too wide for the rectangle first wraps onto as many lines as the rectangle holds;
    // it is drawn smaller only where that keeps it larger than wrapping would. A label (one
    // word, a short Chinese or Japanese caption) and a title shrink first and wrap only when
    // that is not enough. Nothing shrinks below minFitRatio of fontSize nor below the kind's
    // minimum; what still does not fit ends in an ellipsis.
    bool bestFit = false;
    float minFitRatio = 0.6f;
    // Optional effects drawn under the text (canvas units).
    glm::vec4 shadowColor{0.0f};
    glm::vec2 shadowOffset{2.0f, -2.0f};
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;

    // The size the text needs: unwrapped width, and height when wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(const UIDrawContext& context) override;

    // Where the last drawing put the glyphs and the rectangle, in window pixels, and the clip it
    // was drawn under (for layout checks); drawnFrame is the frame count of that drawing, -1 before
    // the first.
    struct Drawn {
        glm::vec2 inkMin{0.0f}, inkMax{0.0f};
        glm::vec2 rectMin{0.0f}, rectMax{0.0f};
        ScissorRect clip;
        bool ink = false;  // any glyph drawn
        int pixelSize = 0;
        // The kind's minimum in window pixels at the canvas's scale (0 on a world canvas, whose
        // texts shrink with distance).
        float minimumPixels = 0.0f;
        // The colours as drawn (alpha included) and the outline's width in pixels.
        glm::vec4 color{0.0f}, outlineColor{0.0f}, shadowColor{0.0f};
        int outlinePixels = 0;
        std::string shown;  // the text as drawn (with an ellipsis when cut)
        long long drawnFrame = -1;
    };
    const Drawn& drawn() const { return drawn_; }

private:
    struct Fitted {
        int pixelSize = 0;
        bool wrap = false;
        std::string text;
        float wrapWidth = 0.0f;  // > 0: the lines are balanced to this width inside the box
    };
    Fitted Fit(const TextStyle& style, glm::vec2 box, float scale, int minimumPixels) const;

    std::string text_;
    // The last fit and what it was made for: fitting lays the text out several times.
    struct FitKey {
        std::string text;
        glm::vec2 box{0.0f};
        float size = 0.0f, lineSpacing = 0.0f, minRatio = 0.0f;
        int minimumPixels = 0;
        bool bold = false, wrap = false;
        bool operator==(const FitKey&) const = default;
    };
    FitKey fitKey_;
    Fitted fitted_;
    Drawn drawn_;
};

}  // namespace engine
