#include "UITestFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDump.h"

using namespace engine;

namespace {

SpritePtr MakeSprite(const std::string& path, TextureId texture, glm::ivec2 size,
                     glm::vec4 border = glm::vec4(0.0f)) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->texture = texture;
    s->size = size;
    s->border = border;
    return s;
}

FrameDrawData DrawFrame() {
    FrameDrawData frame;
    frame.viewportWidth = Screen::width();
    frame.viewportHeight = Screen::height();
    Engine::Draw(frame);
    return frame;
}

// Corner i (top-left, top-right, bottom-right, bottom-left) of quad q.
glm::vec2 Corner(const UIDrawList& list, int q, int i) { return list.vertices[4 * q + i].position; }

TEST_F(UITest, DrawListOfASmallCanvasInOrderWithScissor) {
    Screen::SetSize(540, 960);  // half scale: 1 canvas unit = 0.5 px
    auto* bg = Box("Background", canvasObject, {0, 0}, {1080, 1920})->AddComponent<Image>();
    bg->SetSprite(MakeSprite("UI/bg", 7, {1080, 1920}));
    GameObject* panel = Box("Panel", canvasObject, {0, 0}, {400, 400});
    panel->AddComponent<RectMask2D>();
    panel->AddComponent<Image>()->SetSprite(MakeSprite("UI/panel", 8, {64, 64}, {16, 16, 16, 16}));
    panel->GetComponent<Image>()->type = Image::Type::Sliced;
    Box("Inside", panel, {0, 0}, {100, 100})->AddComponent<Image>();
    Box("HalfOut", panel, {200, 0}, {100, 100})->AddComponent<Image>();
    Box("Hidden", panel, {0, 0}, {100, 100})->AddComponent<Image>()->SetAlpha(0.0f);
    GameObject* inactive = Box("Inactive", panel, {0, 0}, {100, 100});
    inactive->AddComponent<Image>();
    inactive->SetActive(false);
    Box("Disabled", panel, {0, 0}, {100, 100})->AddComponent<Image>()->SetEnabled(false);
    GameObject* faded = Box("Faded", canvasObject, {0, 0}, {100, 100});
    faded->AddComponent<Image>();
    faded->AddComponent<CanvasGroup>()->alpha = 0.0f;
    auto* dial = Box("Dial", canvasObject, {0, -600}, {200, 200})->AddComponent<Image>();
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillAmount = 0.5f;
    Engine::Tick();

    const FrameDrawData frame = DrawFrame();
    const UIDrawList& ui = frame.ui;
    // Background, 9 slices, two children, then the half dial: a fan from the centre over
    // 0, 45, 135 and 180 degrees (3 triangles).
    ASSERT_EQ(ui.vertices.size(), 4u * 12 + 5);
    ASSERT_EQ(ui.indices.size(), 6u * 12 + 9);
    ASSERT_EQ(ui.commands.size(), 4u);
    EXPECT_EQ(ui.commands[0].texture, 7u);
    EXPECT_FALSE(ui.commands[0].scissor.enabled);
    EXPECT_EQ(ui.commands[0].indexCount, 6u);
    EXPECT_EQ(ui.commands[1].texture, 8u);  // the panel's own slices: not clipped by itself
    EXPECT_EQ(ui.commands[1].indexCount, 54u);
    EXPECT_EQ(ui.commands[2].texture, 0u);  // white: the children inside the mask
    EXPECT_EQ(ui.commands[2].indexCount, 12u);
    const ScissorRect& clip = ui.commands[2].scissor;
    EXPECT_TRUE(clip.enabled);
    EXPECT_EQ(clip.x, 270 - 100);
    EXPECT_EQ(clip.y, 480 - 100);
    EXPECT_EQ(clip.width, 200);
    EXPECT_EQ(clip.height, 200);
    EXPECT_FALSE(ui.commands[3].scissor.enabled);
    EXPECT_EQ(ui.commands[3].indexCount, 9u);

    // The background covers the window; the first slice is the panel's bottom-left corner,
    // 16 canvas units square.
    EXPECT_EQ(Corner(ui, 0, 0), glm::vec2(0, 0));
    EXPECT_EQ(Corner(ui, 0, 2), glm::vec2(540, 960));
    EXPECT_EQ(Corner(ui, 1, 3), glm::vec2(170, 580));
    EXPECT_EQ(Corner(ui, 1, 1), glm::vec2(178, 572));
    // "HalfOut" is drawn whole; the scissor cuts it.
    EXPECT_EQ(Corner(ui, 11, 0), glm::vec2(345, 455));

    // The dump lists the subtree with texts, sprites, activity and rectangles.
    const std::string dump = DumpObjectTree(panel);
    EXPECT_NE(dump.find("Panel sprite=\"UI/panel\" rect=(-200,-200 200,200)"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("  Inactive [inactive] sprite=\"\""), std::string::npos) << dump;
}

TEST_F(UITest, SortingOrderAndNestedCanvasesDrawInOrder) {
    auto* back = Box("Back", canvasObject, {0, 0}, {100, 100})->AddComponent<Image>();
    back->SetSprite(MakeSprite("a", 1, {1, 1}));
    GameObject* nested = Box("Nested", canvasObject, {0, 0}, {100, 100});
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nested->AddComponent<Image>()->SetSprite(MakeSprite("b", 2, {1, 1}));
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Canvas>()->SetSortingOrder(-1);
    Box("Below", other, {0, 0}, {100, 100})
        ->AddComponent<Image>()
        ->SetSprite(MakeSprite("c", 3, {1, 1}));
    Engine::Tick();

    auto textures = [] {
        std::vector<TextureId> out;
        for (auto& c : DrawFrame().ui.commands) out.push_back(c.texture);
        return out;
    };
    EXPECT_EQ(textures(), (std::vector<TextureId>{3, 1, 2}));  // nested draws inline
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(-2);
    EXPECT_EQ(textures(), (std::vector<TextureId>{2, 3, 1}));
}

TEST_F(UITest, WorldCanvasFollowsItsAnchorAndDrawsUnderTheScreenUI) {
    Box("Hud", canvasObject, {0, 0}, {100, 100})
        ->AddComponent<Image>()
        ->SetSprite(MakeSprite("hud", 1, {1, 1}));
    GameObject* car = GameObject::Create("Car");
    GameObject* plate = GameObject::Create("Plate", car);
    plate->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::World);
    plate->SetLocalPosition({0, 2, 0});
    plate->SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform::Of(plate)->SetSizeDelta({200, 50});
    plate->AddComponent<Image>()->SetSprite(MakeSprite("plate", 2, {1, 1}));
    Engine::Tick();

    EXPECT_EQ(DrawFrame().ui.commands.size(), 1u);  // no camera yet: hidden
    // An orthographic camera showing world x -5..5 across the 540 x 960 window (54 px per unit).
    Canvas::SetWorldViewProjection([] {
        return glm::mat4(glm::vec4(0.2f, 0, 0, 0), glm::vec4(0, 0.1125f, 0, 0),
                         glm::vec4(0, 0, -0.01f, 0), glm::vec4(0, 0, 0, 1));
    });
    FrameDrawData frame = DrawFrame();
    ASSERT_EQ(frame.ui.commands.size(), 2u);
    EXPECT_EQ(frame.ui.commands[0].texture, 2u);  // under the screen UI
    // The plate's centre is world (0, 2): 108 px above the window's middle; 200 canvas units
    // x 0.01 = 2 world units = 108 px wide.
    const auto& v = frame.ui.vertices;
    EXPECT_NEAR((v[0].position.x + v[2].position.x) * 0.5f, 270.0f, 0.01f);
    EXPECT_NEAR((v[0].position.y + v[2].position.y) * 0.5f, 480.0f - 108.0f, 0.01f);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 108.0f, 0.01f);
    car->SetPosition({3, 0, 0});
    frame = DrawFrame();
    EXPECT_NEAR((frame.ui.vertices[0].position.x + frame.ui.vertices[2].position.x) * 0.5f,
                270.0f + 162.0f, 0.01f);
    Canvas::SetWorldViewProjection(nullptr);
}

// In a window wider than the phone's shape the canvas takes the window's shape: what lies past
// the reference's side is drawn there, unclipped, and a box that fills the canvas fills the
// window, with no bars beside it.
TEST_F(UITest, AWideWindowsCanvasCoversItWithNoBars) {
    Screen::SetSize(1000, 960);  // half scale: the reference is 540 px wide, 230 px each side
    Box("Drone", canvasObject, {600, 0}, {200, 200})
        ->AddComponent<Image>()
        ->SetSprite(MakeSprite("UI/drone", 5, {64, 64}));
    GameObject* backdrop = GameObject::Create("Backdrop", canvasObject);
    RectTransform::Of(backdrop)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop->AddComponent<Image>()->SetSprite(MakeSprite("UI/bg", 7, {1080, 1920}));
    backdrop->SetSiblingIndex(0);
    Engine::Tick();
    FrameDrawData frame = DrawFrame();
    ASSERT_EQ(frame.ui.commands.size(), 2u);
    EXPECT_EQ(frame.ui.commands[0].texture, 7u);
    EXPECT_FALSE(frame.ui.commands[0].scissor.enabled);
    EXPECT_EQ(Corner(frame.ui, 0, 0), glm::vec2(0, 0));
    EXPECT_EQ(Corner(frame.ui, 0, 2), glm::vec2(1000, 960));
    EXPECT_EQ(frame.ui.commands[1].texture, 5u);
    EXPECT_FALSE(frame.ui.commands[1].scissor.enabled) << "the drone past the reference's side";
    EXPECT_NEAR(Corner(frame.ui, 1, 2).x, 500.0f + 700.0f * 0.5f, 0.01f);

    // A window of the reference's own shape: the canvas is the reference again.
    Screen::SetSize(540, 960);
    Engine::Tick();
    frame = DrawFrame();
    ASSERT_EQ(frame.ui.commands.size(), 2u);
    EXPECT_EQ(Corner(frame.ui, 0, 0), glm::vec2(0, 0));
    EXPECT_EQ(Corner(frame.ui, 0, 2), glm::vec2(540, 960));
}

// A page's shade dims the whole window, the bars beside the canvas too (where a race shows its
// world); inside a mask it keeps to its rectangle.
TEST_F(UITest, APageShadeCoversTheWholeWindow) {
    Screen::SetSize(1000, 960);  // bars of 230 px beside a 540 px canvas
    auto shade = [](GameObject* o) {
        auto* image = o->AddComponent<Image>();
        image->SetColor({0, 0, 0, 0.6f});
        image->fillsWindow = true;
        return image;
    };
    GameObject* page = Box("Page", canvasObject, {0, 0}, {1080, 1920});
    shade(page);
    GameObject* masked = Box("Masked", canvasObject, {0, -600}, {400, 200});
    masked->AddComponent<RectMask2D>();
    shade(Box("Inner", masked, {0, 0}, {400, 200}));
    Engine::Tick();
    FrameDrawData frame = DrawFrame();
    ASSERT_EQ(frame.ui.commands.size(), 2u);
    EXPECT_FALSE(frame.ui.commands[0].scissor.enabled);
    EXPECT_EQ(Corner(frame.ui, 0, 0), glm::vec2(0, 0));
    EXPECT_EQ(Corner(frame.ui, 0, 2), glm::vec2(1000, 960));
    EXPECT_TRUE(frame.ui.commands[1].scissor.enabled);
    EXPECT_EQ(Corner(frame.ui, 1, 0), glm::vec2(400, 730));
    EXPECT_EQ(Corner(frame.ui, 1, 2), glm::vec2(600, 830));
}

TEST_F(UITest, TextDrawsGlyphQuadsInsideItsRectangle) {
    if (!FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    GameObject* o = Box("Label", canvasObject, {0, 0}, {600, 100});
    auto* text = o->AddComponent<Text>();
    text->SetText("AB C");
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    Engine::Tick();
    const FrameDrawData frame = DrawFrame();
    ASSERT_EQ(frame.ui.vertices.size(), 4u * 3);  // the space has no ink
    for (const auto& v : frame.ui.vertices) {
        EXPECT_GT(v.position.x, 270 - 150);
        EXPECT_LT(v.position.x, 270 + 150);
        EXPECT_GT(v.position.y, 480 - 25);
        EXPECT_LT(v.position.y, 480 + 25);
    }
    // Centred: the ink's middle is near the window's middle.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : frame.ui.vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    EXPECT_NEAR((lo + hi) * 0.5f, 270.0f, 3.0f);
    text->SetText("");
    EXPECT_TRUE(DrawFrame().ui.vertices.empty());
}

// Best fit keeps every text inside its rectangle: a text that fits is left alone, a sentence
// wraps at its full size onto balanced lines where the rectangle has the room, a long word or a
// short label shrinks, a sentence that cannot shrink enough wraps, and what still does not fit
// is cut with an ellipsis, never below the least size. The same texts without best fit run past
// the rectangle.
TEST_F(UITest, BestFitShrinksWrapsThenCutsToStayInsideItsRectangle) {
    if (!FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    enum class Expect { AsIs, Smaller, WrappedAtFullSize, Wrapped, Cut };
    const struct {
        const char* text;
        glm::vec2 box;
        Expect expect;
    } cases[] = {
        {"Share", {400, 60}, Expect::AsIs},
        {"Tap to start the race", {300, 120}, Expect::WrappedAtFullSize},
        {"「購入」をタップして最初の車を停めよう", {500, 160}, Expect::WrappedAtFullSize},
        {"エンドレス", {180, 120}, Expect::Smaller},  // a label is not broken inside its word
        {"Поделиться", {200, 60}, Expect::Smaller},
        {"Следующий уровень", {220, 120}, Expect::Wrapped},
        {"Откроется на уровне 30, когда вы пройдёте ещё несколько заездов", {300, 60}, Expect::Cut},
        {"Desbloqueia", {90, 60}, Expect::Cut},
        {"第一天领取奖励第二天领取奖励", {200, 120}, Expect::Wrapped},
    };
    const int fontSize = 40, full = 20;  // the window is half the layout's size
    const int least = static_cast<int>(Text::MinimumSize(Text::Kind::Body) * 0.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameObject* o = Box("Label", canvasObject, {0, 0}, c.box);
        auto* text = o->AddComponent<Text>();
        text->SetText(c.text);
        text->fontSize = fontSize;
        text->bold = true;
        text->alignment = TextAnchor::MiddleCenter;
        text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        text->verticalOverflow = Text::VerticalOverflow::Overflow;
        Engine::Tick();
        DrawFrame();
        const Text::Drawn plain = text->drawn();
        ASSERT_TRUE(plain.ink);
        EXPECT_EQ(plain.inkMax.x - plain.inkMin.x > c.box.x * 0.5f + 1.0f, c.expect != Expect::AsIs)
            << "without best fit only the first text fits";

        text->bestFit = true;
        DrawFrame();
        const Text::Drawn& fit = text->drawn();
        ASSERT_TRUE(fit.ink);
        EXPECT_GE(fit.inkMin.x, fit.rectMin.x - 1.0f);
        EXPECT_LE(fit.inkMax.x, fit.rectMax.x + 1.0f);
        EXPECT_GE(fit.inkMin.y, fit.rectMin.y - 1.0f);
        EXPECT_LE(fit.inkMax.y, fit.rectMax.y + 1.0f);
        const float lineHeight = FontLibrary::Get().LineMetrics(fit.pixelSize, true).lineSkip;
        const bool oneLine = fit.inkMax.y - fit.inkMin.y < lineHeight * 1.2f;
        switch (c.expect) {
            case Expect::AsIs:
                EXPECT_EQ(fit.pixelSize, full);
                EXPECT_EQ(fit.shown, c.text);
                break;
            case Expect::Smaller:
                EXPECT_LT(fit.pixelSize, full);
                EXPECT_GE(fit.pixelSize, least);
                EXPECT_TRUE(oneLine);
                EXPECT_EQ(fit.shown, c.text);
                break;
            case Expect::WrappedAtFullSize:
                EXPECT_EQ(fit.pixelSize, full);
                EXPECT_FALSE(oneLine);
                // Balanced lines, not a full line and a stray word.
                EXPECT_LT(fit.inkMax.x - fit.inkMin.x, (fit.rectMax.x - fit.rectMin.x) * 0.85f);
                EXPECT_EQ(fit.shown, c.text);
                break;
            case Expect::Wrapped:
                EXPECT_FALSE(oneLine);
                EXPECT_EQ(fit.shown, c.text);
                break;
            case Expect::Cut:
                EXPECT_EQ(fit.pixelSize, least);
                ASSERT_GT(fit.shown.size(), 3u);
                EXPECT_EQ(fit.shown.substr(fit.shown.size() - 3), "\u2026");
                break;
        }
        GameObject::Destroy(o);
        Engine::Tick();
    }
}

// The layout check names each drawn text that runs past its rectangle or the canvas, and only
// those; a text hidden since the last drawing is not judged.
TEST_F(UITest, TheLayoutCheckNamesTextsThatRunPastTheirRectangleOrTheCanvas) {
    if (!FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    auto label = [&](const char* name, glm::vec2 pos, glm::vec2 size, const char* text) {
        auto* t = Box(name, canvasObject, pos, size)->AddComponent<Text>();
        t->SetText(text);
        t->fontSize = 40;
        t->alignment = TextAnchor::MiddleCenter;
        t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        t->verticalOverflow = Text::VerticalOverflow::Overflow;
        return t;
    };
    label("Fits", {0, 300}, {400, 80}, "Share");
    Text* wide = label("TooWide", {0, 0}, {200, 80}, "Следующий уровень");
    Text* edge = label("PastTheEdge", {540, -300}, {120, 80}, "Edge");
    Text* hidden = label("Hidden", {0, -600}, {100, 80}, "Hidden and far too long");
    Engine::Tick();
    DrawFrame();
    hidden->gameObject()->SetActive(false);
    glm::vec2 canvasMin, canvasMax;
    CanvasInWindow(canvasMin, canvasMax);
    std::vector<std::string> found = FindTextOverflows(canvasObject, canvasMin, canvasMax);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("Canvas/TooWide \"Следующий уровень\": left of its rectangle"),
              std::string::npos)
        << found[0];
    EXPECT_NE(found[0].find("right of its rectangle"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("Canvas/PastTheEdge \"Edge\": right of the canvas"), std::string::npos)
        << found[1];

    // Best fit brings the wide one inside; the one past the edge stays past it (its rectangle is).
    wide->bestFit = true;
    edge->bestFit = true;
    Engine::Tick();
    DrawFrame();
    found = FindTextOverflows(canvasObject, canvasMin, canvasMax);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("PastTheEdge"), std::string::npos);
}

// A caption centred on a button stays between the button's sides even when its own rectangle is
// wider (moved off centre beside an icon); a caption standing below an icon button is judged by
// its own rectangle only. A title beside a button keeps its glyphs off the button.
TEST_F(UITest, TheLayoutCheckKeepsCaptionsOnTheirButtonsAndTitlesOffTheirNeighbours) {
    if (!FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    auto text = [&](GameObject* parent, glm::vec2 pos, glm::vec2 size, const char* shown) {
        auto* t = Box("Caption", parent, pos, size)->AddComponent<Text>();
        t->SetText(shown);
        t->fontSize = 34;
        t->alignment = TextAnchor::MiddleCenter;
        t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        t->verticalOverflow = Text::VerticalOverflow::Overflow;
        return t;
    };
    auto button = [&](const char* name, GameObject* parent, glm::vec2 pos) {
        GameObject* o = Box(name, parent, pos, {270, 150});
        o->AddComponent<Button>();
        return o;
    };
    // Right of an icon: the caption's rectangle is the button's width, moved 60 units right.
    text(button("BesideIcon", canvasObject, {-300, 300}), {60, 4}, {270, 150}, "Бесконечно");
    text(button("Inside", canvasObject, {-300, 0}), {60, 4}, {150, 150}, "Арена");
    // An icon button's caption below it, wider than the icon.
    text(button("Below", canvasObject, {300, 0}), {0, -110}, {330, 40}, "Поделиться");
    // A card: a title whose rectangle reaches under the buy button beside it, and one that stops
    // short of it.
    GameObject* card = Box("Card", canvasObject, {0, -400}, {900, 200});
    button("Buy", card, {300, 0});
    text(card, {50, 0}, {500, 80}, "Карта дохода уровня 12");
    GameObject* shortCard = Box("ShortCard", canvasObject, {0, -650}, {900, 200});
    button("Buy", shortCard, {300, 0});
    text(shortCard, {-200, 0}, {300, 80}, "Карта 1");
    Engine::Tick();
    DrawFrame();
    glm::vec2 canvasMin, canvasMax;
    CanvasInWindow(canvasMin, canvasMax);
    const std::vector<std::string> found = FindTextOverflows(canvasObject, canvasMin, canvasMax);
    std::string all;
    for (const std::string& f : found) all += "\n" + f;
    ASSERT_EQ(found.size(), 2u) << all;
    EXPECT_NE(found[0].find("BesideIcon/Caption \"Бесконечно\": right of its button"),
              std::string::npos)
        << found[0];
    EXPECT_EQ(found[0].find("left of its button"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("Card/Caption \"Карта дохода уровня 12\": over Buy"), std::string::npos)
        << found[1];
}

}  // namespace
