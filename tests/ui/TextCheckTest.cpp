#include "UITestFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextContrast.h"

using namespace engine;

namespace {

void DrawFrame() {
    FrameDrawData frame;
    frame.viewportWidth = Screen::width();
    frame.viewportHeight = Screen::height();
    Engine::Draw(frame);
}

Bitmap Filled(glm::u8vec3 colour) {
    Bitmap b;
    b.width = Screen::width();
    b.height = Screen::height();
    b.rgba.resize(static_cast<size_t>(b.width) * b.height * 4);
    for (size_t i = 0; i < b.rgba.size(); i += 4) {
        b.rgba[i] = colour.r;
        b.rgba[i + 1] = colour.g;
        b.rgba[i + 2] = colour.b;
        b.rgba[i + 3] = 255;
    }
    return b;
}

// `base` with the middle third of each text's glyph box painted in a colour: the strokes as a
// frame would show them.
Bitmap Painted(Bitmap base, const std::vector<std::pair<const Text*, glm::u8vec3>>& strokes) {
    for (const auto& [text, colour] : strokes) {
        const Text::Drawn& d = text->drawn();
        const int third = static_cast<int>((d.inkMax.y - d.inkMin.y) / 3.0f);
        for (int y = static_cast<int>(d.inkMin.y) + third; y < static_cast<int>(d.inkMax.y) - third;
             ++y)
            for (int x = static_cast<int>(d.inkMin.x); x < static_cast<int>(d.inkMax.x); ++x) {
                uint8_t* p = &base.rgba[(static_cast<size_t>(y) * base.width + x) * 4];
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
            }
    }
    return base;
}

const glm::vec3 kWhite{1.0f}, kBlack{0.0f}, kYellow{1.0f, 0.8f, 0.1f}, kInk{0.16f, 0.18f, 0.28f};

}  // namespace

// The ratio of the accessibility guidelines, and how an outline or a shadow lifts a light text
// on a light ground.
TEST(TextContrast, RatiosOfPlainOutlinedAndShadowedText) {
    EXPECT_NEAR(ContrastRatio(kWhite, kBlack), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(kYellow, kYellow), 1.0f, 1e-4f);
    const struct {
        const char* what;
        TextColours colours;
        glm::vec3 background;
        bool readable;
    } cases[] = {
        {"white on yellow", {glm::vec4(kWhite, 1)}, kYellow, false},
        {"ink on yellow", {glm::vec4(kInk, 1)}, kYellow, true},
        {"white on yellow, dark outline",
         {glm::vec4(kWhite, 1), {0, 0, 0, 0.6f}, 2},
         kYellow,
         true},
        {"white on yellow, outline of no width",
         {glm::vec4(kWhite, 1), {0, 0, 0, 1}, 0},
         kYellow,
         false},
        {"white on yellow, faint shadow",
         {glm::vec4(kWhite, 1), {}, 0, {0, 0, 0, 0.2f}},
         kYellow,
         false},
        {"white on black, nearly faded", {glm::vec4(kWhite, 0.15f)}, kBlack, false},
        {"white on dark grey", {glm::vec4(kWhite, 1)}, {0.3f, 0.3f, 0.3f}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextContrast(c.colours, c.background) >= kMinimumTextContrast, c.readable)
            << c.what << ": " << TextContrast(c.colours, c.background);
}

// No text on a screen canvas is drawn below its kind's least size, whatever its font size or its
// best fit; the check names a text that is (here one on a panel scaled down) and one that best fit
// had to cut short, and none of the others.
TEST_F(UITest, TextsStayAtTheirLeastSizeAndTheCheckNamesSmallerOnes) {
    if (!FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    Screen::SetSize(360, 640);  // a third of the layout: 30 units are 10 px
    auto label = [&](const char* name, GameObject* parent, int fontSize, const char* shown) {
        auto* t = Box(name, parent, {0, 0}, {400, 120})->AddComponent<Text>();
        t->SetText(shown);
        t->fontSize = fontSize;
        t->bold = true;
        t->bestFit = true;
        t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        t->verticalOverflow = Text::VerticalOverflow::Overflow;
        return t;
    };
    Text* tiny = label("Tiny", canvasObject, 18, "0/3");
    Text* longer = label("Long", canvasObject, 40, "Not on sale yet, come back at level 12");
    Text* title = label("Title", canvasObject, 60, "Nuevo coche desbloqueado");
    title->kind = Text::Kind::Title;
    GameObject* panel = Box("Panel", canvasObject, {0, 400}, {400, 200});
    panel->SetLocalScale({0.5f, 0.5f, 1.0f});
    Text* shrunken = label("Shrunken", panel, 40, "Garage");
    Text* cut = label("Cut", canvasObject, 30, "Поделиться");
    RectTransform::Of(cut->gameObject())->SetSizeDelta({120, 40});
    RectTransform::Of(cut->gameObject())->SetAnchoredPosition({0, -400});
    Engine::Tick();
    DrawFrame();
    EXPECT_EQ(tiny->drawn().pixelSize, 10) << "18 units are 6 px: drawn at the least";
    EXPECT_GE(longer->drawn().pixelSize, 10);
    EXPECT_GE(title->drawn().pixelSize, 13) << "a title keeps its own, larger least";
    EXPECT_EQ(shrunken->drawn().pixelSize, 7);
    const std::vector<std::string> small = FindSmallTexts(canvasObject);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[0], "Canvas/Panel/Shrunken \"Garage\": drawn at 7 px, below the least 10 px");
    // A word too long for its rectangle even at the least size is cut, and named.
    EXPECT_EQ(cut->drawn().pixelSize, 10);
    EXPECT_NE(small[1].find("Canvas/Cut \"По"), std::string::npos) << small[1];
    EXPECT_NE(small[1].find("…\": cut short at the least size, it says \"Поделиться\""),
              std::string::npos)
        << small[1];
}

// The contrast check judges a text's strokes as drawn against the frame drawn without texts:
// white on yellow is named, the same with a dark outline, and dark ink on yellow, are not; on a
// dark ground dark ink is named. A text that the frame does not show (a page over it) or shows
// dimmed (a shade over it) is not judged. A hidden frame draws no text at all.
TEST_F(UITest, TheContrastCheckNamesTextsThatStandOutTooLittle) {
    if (!FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    auto label = [&](const char* name, glm::vec2 pos, glm::vec4 colour) {
        auto* t = Box(name, canvasObject, pos, {500, 80})->AddComponent<Text>();
        t->SetText("자동차 Cars");
        t->fontSize = 44;
        t->bold = true;
        t->SetColor(colour);
        return t;
    };
    Text* white = label("White", {0, 300}, glm::vec4(kWhite, 1));
    Text* outlined = label("Outlined", {0, 0}, glm::vec4(kWhite, 1));
    outlined->outlineColor = {0.3f, 0.15f, 0.0f, 0.8f};
    outlined->outlineWidth = 3;
    Text* ink = label("Ink", {0, -300}, glm::vec4(kInk, 1));
    label("Covered", {0, -600}, glm::vec4(kWhite, 1));
    Engine::Tick();
    DrawFrame();
    const glm::u8vec3 yellow{255, 204, 26}, dark{40, 40, 60}, whitePixel{255, 255, 255},
        inkPixel{41, 46, 71};
    const Bitmap onYellow = Filled(yellow);
    const std::vector<std::string> low = FindLowContrastTexts(
        canvasObject, onYellow,
        Painted(onYellow, {{white, whitePixel}, {outlined, whitePixel}, {ink, inkPixel}}));
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(low[0].rfind("Canvas/White \"자동차 Cars\": contrast 1.", 0), 0u) << low[0];

    const Bitmap onDark = Filled(dark);
    const std::vector<std::string> shaded = FindLowContrastTexts(
        canvasObject, onDark,
        Painted(onDark, {{white, {80, 80, 95}}, {outlined, whitePixel}, {ink, inkPixel}}));
    ASSERT_EQ(shaded.size(), 1u);
    EXPECT_EQ(shaded[0].rfind("Canvas/Ink ", 0), 0u) << shaded[0];
    EXPECT_TRUE(FindLowContrastTexts(canvasObject, Bitmap{}, Bitmap{}).empty())
        << "no frame: nothing judged";

    FrameDrawData frame;
    frame.viewportWidth = Screen::width();
    frame.viewportHeight = Screen::height();
    Text::SetAllHidden(true);
    Engine::Draw(frame);
    Text::SetAllHidden(false);
    EXPECT_TRUE(frame.ui.vertices.empty());
}

// A heading on its ribbon shrinks onto one line where a sentence of the body would wrap, and
// keeps its own least size.
TEST_F(UITest, ATitleShrinksOntoOneLineWhereBodyTextWraps) {
    if (!FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    auto heading = [&](const char* name, float y, Text::Kind kind) {
        auto* t = Box(name, canvasObject, {0, y}, {560, 100})->AddComponent<Text>();
        t->SetText("Monedas y diamantes gratis");
        t->fontSize = 50;
        t->bold = true;
        t->kind = kind;
        t->bestFit = true;
        t->alignment = TextAnchor::MiddleCenter;
        t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        t->verticalOverflow = Text::VerticalOverflow::Overflow;
        return t;
    };
    Text* title = heading("Title", 300, Text::Kind::Title);
    Text* body = heading("Body", -300, Text::Kind::Body);
    Engine::Tick();
    DrawFrame();
    const float line = FontLibrary::Get().LineMetrics(title->drawn().pixelSize, true).lineSkip;
    EXPECT_LT(title->drawn().inkMax.y - title->drawn().inkMin.y, line * 1.2f) << "one line";
    EXPECT_LT(title->drawn().pixelSize, 25);
    EXPECT_GE(title->drawn().pixelSize, 18) << "36 units at half scale";
    EXPECT_GT(body->drawn().inkMax.y - body->drawn().inkMin.y, line * 1.2f) << "two lines";
    EXPECT_EQ(title->drawn().shown, "Monedas y diamantes gratis");
}
