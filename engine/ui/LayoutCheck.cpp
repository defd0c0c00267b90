#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextContrast.h"

namespace engine {
namespace {

std::string pathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::string pixels(float over) { return std::to_string(static_cast<int>(std::ceil(over))) + " px"; }

// The window rectangle of `other`, found through the text's drawn rectangle and its world
// corners (world y runs up, window y down). False for an object without a rectangle.
bool WindowRectOf(const Text& text, GameObject* other, glm::vec2& min, glm::vec2& max) {
    const RectTransform* own = RectTransform::Of(text.gameObject());
    const RectTransform* outer = RectTransform::Of(other);
    if (!own || !outer) return false;
    glm::vec3 ownCorners[4], outerCorners[4];
    own->GetWorldCorners(ownCorners);
    outer->GetWorldCorners(outerCorners);
    const Text::Drawn& d = text.drawn();
    glm::vec2 worldMin(ownCorners[0]), worldMax(ownCorners[0]), otherMin(outerCorners[0]),
        otherMax(outerCorners[0]);
    for (int i = 1; i < 4; ++i) {
        worldMin = glm::min(worldMin, glm::vec2(ownCorners[i]));
        worldMax = glm::max(worldMax, glm::vec2(ownCorners[i]));
        otherMin = glm::min(otherMin, glm::vec2(outerCorners[i]));
        otherMax = glm::max(otherMax, glm::vec2(outerCorners[i]));
    }
    const glm::vec2 worldSize = worldMax - worldMin;
    if (worldSize.x <= 0.0f || worldSize.y <= 0.0f) return false;
    const glm::vec2 perUnit = (d.rectMax - d.rectMin) / worldSize;
    min = {d.rectMin.x + (otherMin.x - worldMin.x) * perUnit.x,
           d.rectMin.y + (worldMax.y - otherMax.y) * perUnit.y};
    max = {d.rectMin.x + (otherMax.x - worldMin.x) * perUnit.x,
           d.rectMin.y + (worldMax.y - otherMin.y) * perUnit.y};
    return true;
}

bool Contains(const glm::vec2& min, const glm::vec2& max, const glm::vec2& point) {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

// The window rectangle of the button a text sits on: its parent, when the parent is a button and
// the text's rectangle is centred inside it (a caption under an icon button stands below it).
bool ButtonRectInWindow(const Text& text, glm::vec2& min, glm::vec2& max) {
    GameObject* parent = text.gameObject()->parent();
    if (!parent || !parent->GetComponent<Button>()) return false;
    if (!WindowRectOf(text, parent, min, max)) return false;
    const Text::Drawn& d = text.drawn();
    return Contains(min, max, (d.rectMin + d.rectMax) * 0.5f);
}

// The buttons beside a text (its siblings) that its glyphs run onto, by name. A button the
// text's rectangle is centred on is the one it is written on. (Pictures beside a text are not
// judged: their rectangles hold transparent margins.)
std::vector<std::string> ButtonsUnderInk(const Text& text) {
    std::vector<std::string> hit;
    GameObject* self = text.gameObject();
    GameObject* parent = self->parent();
    if (!parent) return hit;
    const Text::Drawn& d = text.drawn();
    const glm::vec2 centre = (d.rectMin + d.rectMax) * 0.5f;
    for (GameObject* other : parent->children()) {
        if (other == self || !other->activeInHierarchy()) continue;
        if (!other->GetComponent<Button>()) continue;
        glm::vec2 min, max;
        if (!WindowRectOf(text, other, min, max) || Contains(min, max, centre)) continue;
        const float inset = 2.0f;
        if (d.inkMin.x < max.x - inset && d.inkMax.x > min.x + inset &&
            d.inkMin.y < max.y - inset && d.inkMax.y > min.y + inset)
            hit.push_back(other->name());
    }
    return hit;
}

// The texts below `root` (itself included) that the last drawing drew.
std::vector<Text*> DrawnTexts(GameObject* root) {
    std::vector<Text*> drawn;
    if (!root) return drawn;
    std::vector<Text*> texts = root->GetComponentsInChildren<Text>(false);
    if (Text* own = root->GetComponent<Text>()) texts.insert(texts.begin(), own);
    for (Text* text : texts) {
        const Text::Drawn& d = text->drawn();
        if (text->enabled() && text->gameObject()->activeInHierarchy() && !text->text().empty() &&
            d.drawnFrame == Time::frameCount() && d.ink)
            drawn.push_back(text);
    }
    return drawn;
}

std::string named(const Text& text) {
    return pathOf(text.gameObject()) + " \"" + text.drawn().shown + "\"";
}

}  // namespace

std::vector<std::string> FindSmallTexts(GameObject* root) {
    std::vector<std::string> problems;
    for (Text* text : DrawnTexts(root)) {
        const Text::Drawn& d = text->drawn();
        // Half a pixel for the rounding of the size to whole pixels.
        if (static_cast<float>(d.pixelSize) + 0.5f < d.minimumPixels)
            problems.push_back(named(*text) + ": drawn at " + std::to_string(d.pixelSize) +
                               " px, below the least " + pixels(d.minimumPixels - 0.5f));
        // Best fit ends a text that does not fit even at the least size in an ellipsis: the
        // player no longer reads what it says.
        else if (d.shown != text->text())
            problems.push_back(named(*text) + ": cut short at the least size, it says \"" +
                               text->text() + "\"");
    }
    return problems;
}

std::vector<std::string> FindLowContrastTexts(GameObject* root, const Bitmap& behind,
                                              const Bitmap& shown) {
    std::vector<std::string> problems;
    if (behind.Empty() || shown.width != behind.width || shown.height != behind.height)
        return problems;
    auto colourAt = [](const Bitmap& b, int x, int y) {
        const uint8_t* p = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    };
    for (Text* text : DrawnTexts(root)) {
        const Text::Drawn& d = text->drawn();
        if (d.color.a < 0.1f) continue;  // fading out: not meant to be read now
        // The glyphs' box, inside the clip it was drawn under and the frame.
        glm::vec2 min = d.inkMin, max = d.inkMax;
        if (d.clip.enabled) {
            min = glm::max(min, glm::vec2(d.clip.x, d.clip.y));
            max = glm::min(max, glm::vec2(d.clip.x + d.clip.width, d.clip.y + d.clip.height));
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
        const int x1 = std::min(behind.width, static_cast<int>(std::ceil(max.x)));
        const int y1 = std::min(behind.height, static_cast<int>(std::ceil(max.y)));
        if (x0 >= x1 || y0 >= y1) continue;
        const int area = (x1 - x0) * (y1 - y0);
        glm::vec3 background(0.0f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) background += colourAt(behind, x, y);
        background /= static_cast<float>(area);

        // The text as the player sees it: the pixels that moved furthest from the background
        // towards the text's colour are its strokes. A text whose colour differs from the
        // background but whose strokes changed hardly a pixel, or reach less than most of the
        // way to its colour, lies under a page or a shade (the tutorial's, a popup's) that is
        // meant to put it out of the player's attention, and is not judged.
        const glm::vec3 declared(d.color);
        const glm::vec3 towards = declared - background;
        const float reach = glm::dot(towards, towards);
        glm::vec3 fill = glm::mix(background, declared, d.color.a);
        if (std::sqrt(reach) * d.color.a >= 0.1f) {
            int changed = 0;
            float best = 0.0f;
            std::vector<float> score(static_cast<size_t>(area));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const glm::vec3 delta = colourAt(shown, x, y) - colourAt(behind, x, y);
                    const glm::vec3 magnitude = glm::abs(delta);
                    if (std::max({magnitude.r, magnitude.g, magnitude.b}) > 0.1f) ++changed;
                    const float s = glm::dot(delta, towards) / reach;
                    score[static_cast<size_t>(y - y0) * (x1 - x0) + (x - x0)] = s;
                    best = std::max(best, s);
                }
            if (changed < std::max(3, area / 100) || best < 0.7f) continue;
            {
                glm::vec3 sum(0.0f);
                int n = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        if (score[static_cast<size_t>(y - y0) * (x1 - x0) + (x - x0)] >=
                            0.6f * best) {
                            sum += colourAt(shown, x, y);
                            ++n;
                        }
                fill = sum / static_cast<float>(n);
            }
        }
        const float ratio = TextContrast(
            {glm::vec4(fill, 1.0f), d.outlineColor, d.outlinePixels, d.shadowColor}, background);
        if (ratio < kMinimumTextContrast) {
            char figure[64];
            std::snprintf(figure, sizeof figure, "%.1f:1 against what is behind it, below %.1f:1",
                          ratio, kMinimumTextContrast);
            problems.push_back(named(*text) + ": contrast " + figure);
        }
    }
    return problems;
}

void CanvasInWindow(glm::vec2& min, glm::vec2& max) {
    const glm::vec2 half = Canvas::SizeFor(Screen::width(), Screen::height()) * 0.5f;
    const glm::vec2 a = Canvas::CanvasToWindow(-half);
    const glm::vec2 b = Canvas::CanvasToWindow(half);
    min = glm::min(a, b);
    max = glm::max(a, b);
}

std::vector<std::string> FindTextOverflows(GameObject* root, const glm::vec2& canvasMin,
                                           const glm::vec2& canvasMax) {
    std::vector<std::string> problems;
    for (Text* text : DrawnTexts(root)) {
        const Text::Drawn& d = text->drawn();
        const float sideways = 2.0f, upright = 2.0f + 0.2f * static_cast<float>(d.pixelSize);
        std::string what;
        auto over = [&](const char* edge, float amount, float allowed) {
            if (amount > allowed)
                what += std::string(what.empty() ? "" : ", ") + edge + " " + pixels(amount);
        };
        over("left of its rectangle", d.rectMin.x - d.inkMin.x, sideways);
        over("right of its rectangle", d.inkMax.x - d.rectMax.x, sideways);
        over("above its rectangle", d.rectMin.y - d.inkMin.y, upright);
        over("below its rectangle", d.inkMax.y - d.rectMax.y, upright);
        // A caption on a button stays on the button, whatever its own rectangle says.
        glm::vec2 buttonMin, buttonMax;
        if (ButtonRectInWindow(*text, buttonMin, buttonMax)) {
            over("left of its button", buttonMin.x - d.inkMin.x, sideways);
            over("right of its button", d.inkMax.x - buttonMax.x, sideways);
        }
        for (const std::string& name : ButtonsUnderInk(*text))
            what += std::string(what.empty() ? "" : ", ") + "over " + name;
        // What is left of the ink inside a mask must lie on the canvas. The canvas's own clip
        // (beside bars) does not count: text it cuts is text cut off.
        glm::vec2 inkMin = d.inkMin, inkMax = d.inkMax;
        if (d.clip.enabled) {
            const glm::vec2 clipMin(d.clip.x, d.clip.y),
                clipMax(d.clip.x + d.clip.width, d.clip.y + d.clip.height);
            for (int axis = 0; axis < 2; ++axis) {
                if (clipMin[axis] > canvasMin[axis] + 1.0f)
                    inkMin[axis] = std::max(inkMin[axis], clipMin[axis]);
                if (clipMax[axis] < canvasMax[axis] - 1.0f)
                    inkMax[axis] = std::min(inkMax[axis], clipMax[axis]);
            }
        }
        if (inkMin.x < inkMax.x && inkMin.y < inkMax.y) {
            over("left of the canvas", canvasMin.x - inkMin.x, 1.0f);
            over("right of the canvas", inkMax.x - canvasMax.x, 1.0f);
            over("above the canvas", canvasMin.y - inkMin.y, 1.0f);
            over("below the canvas", inkMax.y - canvasMax.y, 1.0f);
        }
        if (!what.empty())
            problems.push_back(pathOf(text->gameObject()) + " \"" + d.shown + "\": " + what);
    }
    return problems;
}

}  // namespace engine
