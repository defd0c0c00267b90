#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {
namespace {

bool g_hidden = false;

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A text with more than one word may wrap; a single word would be cut in the middle.
bool isSentence(const std::u32string& text) {
    bool ink = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (BreaksAnywhere(c) && i + 1 < text.size() && !isSpace(text[i + 1])) return true;
        if ((isSpace(c) || c == U'\n') && ink && i + 1 < text.size() && !isSpace(text[i + 1]))
            return true;
        ink = ink || !isSpace(c);
    }
    return false;
}

// Prose: words with spaces between them, or a Chinese or Japanese run longer than a label. Prose
// wraps before it shrinks; a label ("エンドレス", "スタート") would be broken inside its word, so
// it shrinks first and wraps only when shrinking is not enough.
bool isProse(const std::u32string& text) {
    int cjk = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isSpace(text[i]) && i > 0 && !isSpace(text[i - 1]) && i + 1 < text.size() &&
            !isSpace(text[i + 1]))
            return true;
        cjk += BreaksAnywhere(text[i]) ? 1 : 0;
    }
    return cjk > 8;
}

// The widest run that a wrap cannot break (a word; a CJK character stands alone).
float widestWord(const std::u32string& text, const TextStyle& style, int pixelSize) {
    float widest = 0.0f;
    std::u32string word;
    auto measure = [&] {
        if (word.empty()) return;
        TextStyle one = style;
        one.wrap = false;
        widest = std::max(widest, LayoutText(EncodeUtf8(word), one, pixelSize, {0, 0}).size.x);
        word.clear();
    };
    for (char32_t c : text) {
        if (isSpace(c) || c == U'\n') {
            measure();
        } else if (BreaksAnywhere(c)) {
            measure();
            word = c;
            measure();
        } else {
            word += c;
        }
    }
    measure();
    return widest;
}

}  // namespace

void Text::SetAllHidden(bool hidden) { g_hidden = hidden; }

float Text::preferredWidth() const {
    return MeasureText(text_, static_cast<float>(fontSize), bold).x;
}

float Text::preferredHeight() const {
    const float wrap =
        horizontalOverflow == HorizontalOverflow::Wrap ? rectTransform()->rect().size.x : 0.0f;
    return MeasureText(text_, static_cast<float>(fontSize), bold, wrap).y * lineSpacing;
}

// Everything in window pixels at the size the text is drawn, so the fit holds for the glyphs as
// rasterised, whatever the window's scale.
Text::Fitted Text::Fit(const TextStyle& style, glm::vec2 box, float scale,
                       int minimumPixels) const {
    const std::u32string codepoints = DecodeUtf8(text_);
    const int full =
        std::max({1, static_cast<int>(std::lround(style.size * scale)), minimumPixels});
    const int least = std::clamp(
        std::max(static_cast<int>(std::lround(style.size * minFitRatio * scale)), minimumPixels), 1,
        full);
    const size_t explicitLines =
        1 + static_cast<size_t>(std::count(codepoints.begin(), codepoints.end(), U'\n'));
    const float slack = 0.5f;  // rounding of glyph advances
    auto fits = [&](const std::string& text, int pixelSize, bool wrap) {
        TextStyle s = style;
        s.wrap = wrap;
        const TextLayoutResult r = LayoutText(text, s, pixelSize, box);
        if (r.size.x > box.x + slack) return false;
        // Lines the text itself breaks never make it shrink (a snug box of one line stays as
        // it was); only wrapped lines must fit the box's height.
        const float lineHeight = r.lines.empty() ? 0.0f : r.size.y / r.lines.size();
        const float height = std::max(box.y, lineHeight * explicitLines);
        if (r.size.y > height + slack) return false;
        return !wrap || widestWord(DecodeUtf8(text), s, pixelSize) <= box.x + slack;
    };
    // The largest size in [least, full] at which `text` fits (sizes that fit form a range from
    // the smallest up), or 0.
    auto largest = [&](const std::string& text, bool wrap) {
        if (!fits(text, least, wrap)) return 0;
        int lo = least, hi = full;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits(text, mid, wrap))
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    };
    const bool startsWrapped = style.wrap;
    if (fits(text_, full, startsWrapped)) return {full, startsWrapped, text_};
    const bool wrap = startsWrapped || isSentence(codepoints);
    // For prose, wrapping wins unless shrinking on one line keeps the text larger.
    const int shrunk = largest(text_, startsWrapped);
    const int wrapped = wrap && !startsWrapped ? largest(text_, true) : 0;
    const bool wrapsFirst = kind == Kind::Body && isProse(codepoints);
    if (wrapped > 0 && (wrapsFirst ? wrapped >= shrunk : shrunk == 0)) {
        // Balanced lines: the narrowest width that keeps the same number of lines, so that a
        // wrapped caption reads as two halves rather than a full line and a stray word.
        TextStyle s = style;
        s.wrap = true;
        const size_t lines = LayoutText(text_, s, wrapped, box).lines.size();
        float lo = box.x / static_cast<float>(std::max<size_t>(lines, 1)), hi = box.x;
        for (int step = 0; step < 10 && hi - lo > 1.0f; ++step) {
            const float mid = (lo + hi) * 0.5f;
            const glm::vec2 narrower(mid, box.y);
            if (LayoutText(text_, s, wrapped, narrower).lines.size() == lines &&
                widestWord(codepoints, s, wrapped) <= mid + slack)
                hi = mid;
            else
                lo = mid;
        }
        return {wrapped, true, text_, std::ceil(hi)};
    }
    if (shrunk > 0) return {shrunk, startsWrapped, text_};
    // Cut at the smallest size: the longest start of the text that fits with an ellipsis.
    auto cut = [&](size_t keep) {
        std::u32string head = codepoints.substr(0, keep);
        while (!head.empty() && isSpace(head.back())) head.pop_back();
        return EncodeUtf8(head + U"\u2026");
    };
    size_t lo = 0, hi = codepoints.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (fits(cut(mid), least, wrap))
            lo = mid;
        else
            hi = mid - 1;
    }
    return {least, wrap, lo > 0 ? cut(lo) : std::string()};
}

void Text::Populate(const UIDrawContext& ctx) {
    if (text_.empty() || g_hidden) return;
    const glm::vec2 a = ctx.Map({ctx.rectMin.x, ctx.rectMax.y}),
                    b = ctx.Map({ctx.rectMax.x, ctx.rectMin.y});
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

    // A world canvas's texts (name plates) shrink with distance like the object they hang on.
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const bool onWorld = canvas && canvas->rootCanvas()->renderMode() == Canvas::RenderMode::World;
    const int minimumPixels =
        onWorld ? 0 : static_cast<int>(std::ceil(MinimumSize(kind) * scale - 0.01f));

    std::string shown = text_;
    float drawScale = std::max(scale, static_cast<float>(minimumPixels) / style.size);
    if (bestFit) {
        const glm::vec2 box = bottomRight - topLeft;
        const FitKey key{text_,       glm::round(box), style.size, lineSpacing,
                         minFitRatio, minimumPixels,   bold,       style.wrap};
        if (!(key == fitKey_)) {
            fitted_ = Fit(style, box, scale, minimumPixels);
            fitKey_ = key;
        }
        // DrawText rasterises at size * scale: give it the fitted pixel size.
        drawScale = static_cast<float>(fitted_.pixelSize) / style.size;
        style.wrap = fitted_.wrap;
        shown = fitted_.text;
        // Effects keep their width in window pixels.
        style.shadowOffset *= scale / drawScale;
        style.outlineWidth *= scale / drawScale;
    }

    ScissorRect clip = ctx.scissor;
    if (verticalOverflow == VerticalOverflow::Truncate) {
        // Cut at the top and bottom only (lines may run past the sides when they do not wrap),
        // with a margin so that accents and descenders of a snug box survive.
        const float margin = 0.3f * static_cast<float>(fontSize) * scale;
        clip = CanvasPass::ClipOf(glm::mat4(1.0f), {-1e6f, topLeft.y - margin},
                                  {1e6f, bottomRight.y + margin}, clip);
    }
    // Balanced lines wrap at their own width, placed in the box by the alignment.
    glm::vec2 boxMin = topLeft, boxSize = bottomRight - topLeft;
    if (bestFit && fitted_.wrap && fitted_.wrapWidth > 0.0f && fitted_.wrapWidth < boxSize.x) {
        const float spare = boxSize.x - fitted_.wrapWidth;
        boxMin.x += style.horizontal == HorizontalAlign::Left     ? 0.0f
                    : style.horizontal == HorizontalAlign::Center ? spare * 0.5f
                                                                  : spare;
        boxSize.x = fitted_.wrapWidth;
    }
    const TextLayoutResult layout =
        DrawText(*ctx.list, shown, style, boxMin, boxSize, drawScale, clip);

    drawn_ = Drawn{};
    drawn_.rectMin = topLeft;
    drawn_.rectMax = bottomRight;
    drawn_.clip = clip;
    drawn_.pixelSize = layout.pixelSize;
    drawn_.minimumPixels = onWorld ? 0.0f : MinimumSize(kind) * Canvas::ScaleFactor();
    drawn_.color = style.color;
    drawn_.outlineColor = style.outlineColor;
    drawn_.shadowColor = style.shadowColor;
    drawn_.outlinePixels = OutlinePixels(style, drawScale);
    drawn_.shown = shown;
    drawn_.drawnFrame = Time::frameCount();
    FontLibrary& fonts = FontLibrary::Get();
    for (const auto& line : layout.lines) {
        for (const auto& placed : line.glyphs) {
            const FontLibrary::Glyph& glyph =
                fonts.GlyphWithBitmap(placed.face, layout.pixelSize, placed.codepoint);
            if (glyph.size.x <= 0.0f) continue;
            const glm::vec2 min = glm::round(boxMin + placed.pen) + glyph.offset;
            const glm::vec2 max = min + glyph.size;
            drawn_.inkMin = drawn_.ink ? glm::min(drawn_.inkMin, min) : min;
            drawn_.inkMax = drawn_.ink ? glm::max(drawn_.inkMax, max) : max;
            drawn_.ink = true;
        }
    }
}

}  // namespace engine
