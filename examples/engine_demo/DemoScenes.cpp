/*
 * Builds two demo scenes in code: a UI page with a tap counter, a scrolling list and a draggable
 * tile, and a 3D world page with a title and a back button. RegisterDemoScenes hands the builders
 * to SceneManager under names, and the buttons switch pages by loading those names. The small make
 * and add helpers create the objects and set the look they share, while the builders supply
 * anchors, positions and sizes.
 */
#include "examples/engine_demo/DemoScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "examples/world_scene/WorldTestScene.h"

using namespace engine;

namespace {

// A tile that follows the pointer while dragged and snaps back when let go.
class DragTile : public Component,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    SKID_COMPONENT(DragTile)
public:
    void OnBeginDrag(PointerEventData&) override { home_ = gameObject()->localPosition(); }
    // Puts the tile's own position at the pointer, so the grab offset is not kept. When the screen
    // point cannot be mapped onto the rectangle's plane, the tile stays where it is.
    void OnDrag(PointerEventData& e) override {
        glm::vec3 world;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(
                RectTransform::Of(gameObject()), e.position, world))
            gameObject()->SetPosition(world);
    }
    void OnEndDrag(PointerEventData&) override {
        if (label) label->SetText("Dropped!");
    }
    // Not owned and optional; the page builder points it at the hint text above the tile.
    Text* label = nullptr;

private:
    glm::vec3 home_{0.0f};
};

// Both anchors are the same point, so `size` is the real size and `pos` is an offset from that
// point of the parent. Anchor {0.5, 1} with {0, -120} means 120 units below the middle of the top
// edge.
GameObject* makeRect(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 pos,
                     glm::vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    RectTransform* r = RectTransform::Of(o);
    r->SetAnchors(anchor, anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return o;
}

Text* addText(GameObject* o, const std::string& text, int size, glm::vec4 color = {1, 1, 1, 1}) {
    Text* t = o->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->SetColor(color);
    t->alignment = TextAnchor::MiddleCenter;
    t->bold = true;
    t->shadowColor = {0, 0, 0, 0.35f};
    return t;
}

Image* addImage(GameObject* o, const std::string& sprite, Image::Type type = Image::Type::Simple) {
    Image* img = o->AddComponent<Image>();
    img->SetSprite(Resources::LoadSprite(sprite));
    img->type = type;
    return img;
}

// The button object carries the sliced image and the Button; its caption is a child, raised 6
// units from the centre.
Button* makeButton(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 pos,
                   const std::string& sprite, const std::string& label) {
    GameObject* o = makeRect(name, parent, anchor, pos, {420, 150});
    addImage(o, sprite, Image::Type::Sliced);
    Button* b = o->AddComponent<Button>();
    b->pressedScale = 0.94f;
    GameObject* text = makeRect("Label", o, {0.5f, 0.5f}, {0, 6}, {400, 120});
    addText(text, label, 52);
    // The caption ignores the pointer, which leaves the button's own image to receive it.
    text->GetComponent<Text>()->SetRaycastTarget(false);
    return b;
}

GameObject* makeCanvas(const std::string& name) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<Canvas>();
    return canvas;
}

void buildUIDemo(Scene&) {
    GameObject* canvas = makeCanvas("Canvas");
    GameObject* bg = makeRect("Background", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    addImage(bg, "UI/bg_menu");

    GameObject* title = makeRect("Title", canvas, {0.5f, 1.0f}, {0, -120}, {1000, 120});
    addText(title, "Engine demo", 80);
    GameObject* scripts = makeRect("Scripts", canvas, {0.5f, 1.0f}, {0, -230}, {1040, 90});
    addText(scripts, "Привет · 你好 · こんにちは · 안녕", 54, {1.0f, 0.95f, 0.6f, 1.0f});

    GameObject* counter = makeRect("Counter", canvas, {0.5f, 1.0f}, {0, -340}, {800, 80});
    Text* counterText = addText(counter, "Taps: 0", 56);
    Button* tap =
        makeButton("BtnTap", canvas, {0.5f, 1.0f}, {-230, -480}, "UI/btn_green", "Tap me");
    // The listener holds the count through a shared pointer, so copies of the listener share one
    // number, and it starts from 0 each time the page is built. The increment comes before the
    // text is made, so the first tap shows "Taps: 1".
    auto taps = std::make_shared<int>(0);
    tap->onClick.AddListener(
        [counterText, taps] { counterText->SetText("Taps: " + std::to_string(++*taps)); });
    Button* world =
        makeButton("BtnWorld", canvas, {0.5f, 1.0f}, {230, -480}, "UI/btn_blue", "3D world");
    world->onClick.AddListener([] { SceneManager::LoadScene("WorldDemo"); });

    // A scroll view of thirty rows.
    GameObject* view = makeRect("ScrollView", canvas, {0.5f, 0.5f}, {0, -120}, {900, 640});
    addImage(view, "UI/panel", Image::Type::Sliced);
    view->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", view);
    RectTransform* cr = RectTransform::Of(content);
    // Stretched across the view's top edge: with a size delta of 0 the width equals the view's
    // 900. The pivot at the top makes the content grow downwards, so the first row stays at the
    // top when the height changes.
    cr->SetAnchors({0, 1}, {1, 1});
    cr->SetPivot({0.5f, 1.0f});
    cr->SetSizeDelta({0, 0});
    cr->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 12;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    column->padding = {24, 24, 24, 24};
    // The height follows the rows. If each keeps its 96 units, thirty rows, 29 gaps of 12 and 48
    // of padding make 2880 + 348 + 48 = 3276, far more than the view's 640, so there is something
    // to scroll.
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 1; i <= 30; ++i) {
        // The width of 800 is only a starting value, because the column controls the width of its
        // children.
        GameObject* row =
            makeRect("Row" + std::to_string(i), content, {0.5f, 1.0f}, {0, 0}, {800, 96});
        addImage(row, "UI/list_cell", Image::Type::Sliced);
        GameObject* label = makeRect("Label", row, {0.5f, 0.5f}, {0, 0}, {760, 90});
        addText(label, "Row " + std::to_string(i), 44, {0.25f, 0.3f, 0.4f, 1.0f})
            ->SetRaycastTarget(false);
    }
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(cr);
    // Leaves vertical scrolling only; the content is exactly as wide as the view.
    scroll->horizontal = false;

    // A tile to drag around.
    GameObject* hint = makeRect("DragHint", canvas, {0.5f, 0.0f}, {0, 330}, {900, 80});
    Text* hintText = addText(hint, "Drag the car", 48);
    GameObject* tile = makeRect("DragTile", canvas, {0.5f, 0.0f}, {0, 180}, {200, 200});
    addImage(tile, "Car/Car2D/car12");
    // The hint text doubles as the place where the drop is reported.
    tile->AddComponent<DragTile>()->label = hintText;
}

void buildWorldDemo(Scene&) {
    WorldTestScene::Build();
    GameObject* canvas = makeCanvas("Canvas");
    GameObject* title = makeRect("Title", canvas, {0.5f, 1.0f}, {0, -120}, {1000, 120});
    addText(title, "3D world", 80);
    Button* back = makeButton("BtnBack", canvas, {0.5f, 0.0f}, {0, 160}, "UI/btn_yellow", "Back");
    back->onClick.AddListener([] { SceneManager::LoadScene("UIDemo"); });
}

}  // namespace

void RegisterDemoScenes() {
    // These names must match the strings the buttons pass to LoadScene: "WorldDemo" from the UI
    // page and "UIDemo" from the back button. Renaming one means changing both places.
    SceneManager::Register("UIDemo", 0, buildUIDemo);
    SceneManager::Register("WorldDemo", 1, buildWorldDemo);
}
