/*
 * Helpers that build the game's screens from code. Box and Fill create the rectangles, AddImage
 * and AddLabel put content on them, and the buttons, ribbons and pages are put together from
 * those. Positions are offsets from the parent's middle with y pointing up, in units of the canvas
 * reference size. The pinning helpers re-anchor an object that is already placed and sized, so
 * they come last.
 */
#include "scenes/ui/UiBuild.h"

#include <algorithm>

#include "core/GetI18N.h"
#include "core/I18N.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextContrast.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WideWindowScale.h"

namespace ui {

// Anchors and pivot keep their defaults, the middle of the parent and of the box. PinTo,
// PinToCorner and LeadingIcon count on that.
engine::GameObject* Box(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                        glm::vec2 size) {
    auto* o = engine::GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Of(o);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
}

// The anchors span the whole parent and the size delta is zero, so the rectangle follows the
// parent whenever it changes size.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent) {
    auto* o = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(o)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return o;
}

engine::GameObject* SafeFill(const std::string& name, engine::GameObject* parent) {
    auto* o = Fill(name, parent);
    o->AddComponent<engine::SafeArea>();
    return o;
}

// Keeps the place an object has at the reference height, but measures it from the top or bottom
// edge, so on a taller window it stays with that edge. With a height of 1920, a box at y -560
// pinned to the bottom ends up 400 above it. If the pivot moves to the edge too and the box is 300
// high, its lower side is pinned 250 above the bottom.
engine::GameObject* PinTo(engine::GameObject* o, Edge edge, bool pivotOnEdge) {
    auto* rt = engine::RectTransform::Of(o);
    // The pivot's offset from the middle, whatever the parent's size now (its anchor is the
    // middle).
    glm::vec2 fromMiddle = rt->anchoredPosition();
    glm::vec2 pivot = rt->pivot();
    const float anchorY = edge == Edge::Top ? 1.0f : 0.0f;
    if (pivotOnEdge) {
        // The anchored position is that of the pivot, so moving the pivot has to shift the
        // position by the same part of the height, or the box would jump.
        fromMiddle.y += (anchorY - pivot.y) * rt->sizeDelta().y;
        pivot.y = anchorY;
    }
    const float half = engine::Canvas::kReferenceHeight * 0.5f;
    // Negative below the top edge, positive above the bottom edge, for a box inside the screen.
    const float fromEdge = edge == Edge::Top ? fromMiddle.y - half : fromMiddle.y + half;
    // The horizontal anchors are carried over, so a box that stretches across its parent still
    // does.
    const float x = rt->anchorMin().x;
    rt->Set({x, anchorY}, {rt->anchorMax().x, anchorY}, pivot, {fromMiddle.x, fromEdge},
            rt->sizeDelta());
    return o;
}

// Moves anchors and pivot to one corner while the box keeps its reference position. On a 1080 x
// 1920 reference, a 160 x 160 box at (400, 520) has its top right corner at (480, 600), which
// gives an offset of (-60, -360) from the screen's corner. The box must still be anchored and
// pivoted in the middle when this is called.
engine::GameObject* PinToCorner(engine::GameObject* o, Edge edge, Side side) {
    auto* rt = engine::RectTransform::Of(o);
    const glm::vec2 fromMiddle = rt->anchoredPosition();  // of the box's centre (pivot 0.5)
    const glm::vec2 size = rt->sizeDelta();
    const glm::vec2 corner(side == Side::Left ? 0.0f : 1.0f, edge == Edge::Top ? 1.0f : 0.0f);
    const glm::vec2 half(engine::Canvas::kReferenceWidth * 0.5f,
                         engine::Canvas::kReferenceHeight * 0.5f);
    // The box's corner, from the reference's corner of the same side.
    const glm::vec2 boxCorner = fromMiddle + (corner - glm::vec2(0.5f)) * size;
    // The doubled term is -1 or 1 on each axis, which turns the half size into the position of the
    // chosen corner.
    const glm::vec2 offset = boxCorner - (corner - glm::vec2(0.5f)) * 2.0f * half;
    rt->Set(corner, corner, corner, offset, size);
    return o;
}

engine::GameObject* LargerOnWideWindows(engine::GameObject* o) {
    o->AddComponent<engine::WideWindowScale>();
    return o;
}

// `from` is signed and counts from the parent's middle, so a bottom band takes a negative value;
// `beyond` is a positive overhang for both edges. For the top with from 300 and beyond 100, the
// size delta is -200 and the centre moves up 200: the band then runs from 300 above the middle to
// 100 past the edge, whatever the parent's height.
engine::GameObject* Band(const std::string& name, engine::GameObject* parent, Edge edge, float from,
                         float beyond) {
    auto* o = engine::GameObject::Create(name, parent);
    // Anchored from the middle to the edge: the height is half the parent's less `from`, and
    // what reaches past the edge.
    const bool top = edge == Edge::Top;
    const float sign = top ? 1.0f : -1.0f;
    engine::RectTransform::Of(o)->Set({0.0f, top ? 0.5f : 0.0f}, {1.0f, top ? 1.0f : 0.5f},
                                      {0.5f, 0.5f}, {0.0f, (from + sign * beyond) * 0.5f},
                                      {0.0f, beyond - sign * from});
    return o;
}

engine::Image* Backdrop(const std::string& name, engine::GameObject* parent,
                        const std::string& sprite) {
    auto* o = Box(name, parent, {0, 0},
                  {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    engine::Image* image = AddImage(o, sprite);
    auto* fitter = o->AddComponent<engine::AspectRatioFitter>();
    // Without a loaded picture, or with one of zero height, the fitter keeps its own default
    // aspect and nothing is divided by zero.
    if (const engine::SpritePtr& picture = image->sprite(); picture && picture->size.y > 0)
        fitter->aspect = static_cast<float>(picture->size.x) / static_cast<float>(picture->size.y);
    // Comes after the aspect is set, because the fit depends on it.
    fitter->DriveRect();
    return image;
}

// An empty sprite name loads nothing and leaves a plain image for the caller to colour, as the
// shade in Page does.
engine::Image* AddImage(engine::GameObject* o, const std::string& sprite, bool sliced) {
    auto* image = o->AddComponent<engine::Image>();
    if (!sprite.empty()) image->SetSprite(engine::Resources::LoadSprite(sprite));
    if (sliced) image->type = engine::Image::Type::Sliced;
    return image;
}

// Decoration only: it takes no taps, so they reach what lies beneath. The button helpers call
// AddImage directly because their image has to catch the tap.
engine::GameObject* Picture(const std::string& name, engine::GameObject* parent,
                            const std::string& sprite, glm::vec2 pos, glm::vec2 size, bool sliced) {
    auto* o = Box(name, parent, pos, size);
    AddImage(o, sprite, sliced)->SetRaycastTarget(false);
    return o;
}

engine::Text* AddLabel(engine::GameObject* o, const std::string& text, int fontSize,
                       engine::TextAnchor alignment, const glm::vec4& color) {
    auto* t = o->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = alignment;
    t->SetColor(color);
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    t->verticalOverflow = engine::Text::VerticalOverflow::Overflow;
    t->bestFit = true;
    // Light text, in any script, gets a thin dark edge and a soft shadow, so that it reads on
    // the bright tabs and headers as well as on dark panels. Dark ink needs neither, and a
    // mid-tone colour reads by its own contrast (an edge would muddy it).
    if (engine::RelativeLuminance(glm::vec3(color)) > 0.35f) {
        t->outlineColor = kEdge;
        t->outlineWidth = 2.5f;
        t->shadowColor = kShadow;
        t->shadowOffset = {3.0f, -3.0f};
    }
    // A caption lies over its button and would otherwise take the tap meant for it.
    t->SetRaycastTarget(false);
    return t;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    glm::vec2 pos, glm::vec2 size, int fontSize, engine::TextAnchor alignment,
                    const glm::vec4& color) {
    return AddLabel(Box(name, parent, pos, size), text, fontSize, alignment, color);
}

engine::Button* SpriteButton(const std::string& name, engine::GameObject* parent,
                             const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                             const std::string& caption) {
    auto* o = Box(name, parent, pos, size);
    AddImage(o, sprite);
    auto* button = o->AddComponent<engine::Button>();
    button->pressedScale = 0.92f;
    // The caption hangs below the picture: on a button 160 high its centre is at -98. It may be 60
    // units wider than the button.
    if (!caption.empty())
        Label("Caption", o, caption, {0, -size.y * 0.5f - 18.0f}, {size.x + 60, 40}, 30);
    return button;
}

engine::Button* TextButton(const std::string& name, engine::GameObject* parent,
                           const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                           const std::string& caption, int fontSize) {
    auto* o = Box(name, parent, pos, size);
    AddImage(o, sprite, true);
    auto* button = o->AddComponent<engine::Button>();
    button->pressedScale = 0.95f;
    // The caption keeps clear of the button's rounded ends.
    const float margin = std::min(20.0f, size.x * 0.08f);
    // The margin is 8% of the width up to 20 units, a limit reached at a width of 250. A button
    // 460 wide leaves 420 for the caption, one 200 wide leaves 168.
    Label("Caption", o, caption, {0, 4}, {size.x - 2.0f * margin, size.y}, fontSize);
    return button;
}

// Puts an icon at the button's left end and fits the caption into the rest. For a button 460 wide
// and an icon of 80, the icon's centre is at -170 and the caption runs from -122 to 210, so it is
// 332 wide and centred at 44. The caption is found by its name, "Caption"; a button without one
// just gets the icon.
engine::GameObject* LeadingIcon(engine::Button* button, const std::string& name,
                                const std::string& sprite, float iconSize) {
    engine::GameObject* o = button->gameObject();
    const glm::vec2 size = engine::RectTransform::Of(o)->rect().size;
    const float margin = 20.0f;
    const float iconX = -size.x * 0.5f + margin + iconSize * 0.5f;
    auto* icon = Picture(name, o, sprite, {iconX, 4}, {iconSize, iconSize});
    if (engine::GameObject* caption = o->Find("Caption")) {
        const float left = iconX + iconSize * 0.5f + 8.0f, right = size.x * 0.5f - margin;
        caption->SetLocalPosition({(left + right) * 0.5f, caption->localPosition().y, 0.0f});
        auto* rect = engine::RectTransform::Of(caption);
        rect->SetSizeDelta({right - left, rect->sizeDelta().y});
    }
    return icon;
}

// A rough width from the UTF-8 bytes alone, without font metrics, for sizing a ribbon before its
// label exists. At size 50 a Latin letter counts 28 and a Han character 50.
float TitleWidthEstimate(const std::string& text, int fontSize) {
    // A full-width glyph (Han, kana, Hangul) is about one em wide; others about 0.56 em.
    float width = 0.0f;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character has. Stepping by that length counts
        // each character of well-formed text once, and a sequence cut off at the end simply ends
        // the loop.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += static_cast<float>(fontSize) * (length >= 3 ? 1.0f : 0.56f);
        i += length;
    }
    return width;
}

engine::Text* HeaderRibbon(engine::GameObject* panel, glm::vec2 panelSize, const std::string& title,
                           float minWidth, float height, int fontSize) {
    // The ribbon grows with a long title, as far as the close button in the panel's corner
    // allows, and the title keeps well off its folded ends in every language.
    const float width = std::min(panelSize.x - 220.0f,
                                 std::max(minWidth, TitleWidthEstimate(title, fontSize) + 170.0f));
    // Centred on the panel's top edge, so half of the ribbon stands out above it. On a panel 900
    // wide, a title estimated at 400 asks for 570, while one at 600 asks for 770 and is held to
    // 680. That limit also overrides `minWidth` on a narrow panel.
    auto* header = Box("Header", panel, {0, panelSize.y * 0.5f}, {width, height});
    AddImage(header, "UI/panel_header", true)->SetRaycastTarget(false);
    engine::Text* label =
        AddLabel(Box("Title", header, {0, 8}, {width - 150.0f, height - 20.0f}), title, fontSize);
    label->kind = engine::Text::Kind::Title;  // shrinks onto the one-line ribbon before it wraps
    return label;
}

// Returns the panel, where the caller puts the content, and not the page. Showing the popup means
// activating the page, which is handed back through `pageOut` if that is not null; it starts
// hidden.
engine::GameObject* Page(const std::string& name, engine::GameObject* parent,
                         const std::string& title, glm::vec2 panelSize,
                         engine::GameObject** pageOut) {
    auto* page = Fill(name, parent);
    // Created before the panel so that it is drawn behind it.
    auto* shade = Fill("Shade", page);
    auto* shadeImage = AddImage(shade, "");
    shadeImage->SetColor(kShade);
    shadeImage->fillsWindow = true;  // the whole window, whatever the page's own rectangle
    auto* panel = Box("Panel", page, {0, 0}, panelSize);
    AddImage(panel, "UI/panel", true);
    HeaderRibbon(panel, panelSize, title);
    page->SetActive(false);
    if (pageOut) *pageOut = page;
    return panel;
}

// Its centre is 30 units in from the panel's corner, so it sticks out 25 past both sides and
// reaches 85 inwards. The ribbon's limit in HeaderRibbon leaves 110 free on each side for it.
engine::Button* CloseButton(engine::GameObject* panel, engine::GameObject* page,
                            glm::vec2 panelSize) {
    auto* button =
        SpriteButton("BtnClose", panel, "UI/btn_close",
                     {panelSize.x * 0.5f - 30.0f, panelSize.y * 0.5f - 30.0f}, {110, 110});
    // The listener holds a checked reference, since the page may be gone by the time of a tap.
    // Closing only hides the page, so it can be shown again.
    engine::Ref<engine::GameObject> target(page);
    button->onClick.AddListener([target] {
        if (target) target->SetActive(false);
    });
    return button;
}

// Call it once, after the panel has all its children: those not in `items`, such as the ribbon or
// close button, are marked here to keep their own place, and a child added later would not be. The
// list only decides who takes part; its order is not used.
void StackVisible(engine::GameObject* panel, std::initializer_list<engine::GameObject*> items,
                  float top, float bottom, float spacing) {
    for (int i = 0; i < panel->childCount(); ++i) {
        engine::GameObject* child = panel->GetChild(i);
        if (std::find(items.begin(), items.end(), child) == items.end())
            child->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    }
    auto* column = panel->AddComponent<engine::VerticalLayoutGroup>();
    column->padding.top = top;
    column->padding.bottom = bottom;
    column->spacing = spacing;
    column->childAlignment = engine::TextAnchor::MiddleCenter;
}

// Builds a one-shot pulse started by the "Play" trigger: the scale peaks at 40% of the time, for
// example 0.2 s into a pulse of 0.5 s, then returns to 1. `name` serves as both clip and state
// name, so it must differ from "Idle".
std::shared_ptr<engine::AnimatorController> PulseController(const std::string& name, float seconds,
                                                            float peakScale,
                                                            const std::string& path) {
    auto clip = std::make_shared<engine::AnimationClip>(name, seconds);
    clip->Scale(
        path,
        {{0.0f, {1, 1, 1}}, {seconds * 0.4f, {peakScale, peakScale, 1}}, {seconds, {1, 1, 1}}},
        engine::Interpolation::Smooth);
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle");
    c->AddState(name, clip);
    c->AddTrigger("Play");
    // Reachable from any state, itself included, so a second "Play" during a pulse starts it
    // afresh.
    c->AddAnyStateTransition(name).WhenTrigger("Play").ToSelf(true);
    c->AddTransition(name, "Idle").ExitTime(1.0f);
    return c;
}

std::string Tr(const std::string& key) { return I18N::Text(key); }

}  // namespace ui
