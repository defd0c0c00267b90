#include <string>
#include <vector>

#include "UITestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 pos, int& clicks) {
    GameObject* o = UITest::Box(name, parent, pos, {200, 100});
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
}

struct ToggleRow {
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;  // "index:on" / "index:off"
};

void MakeToggles(GameObject* parent, ToggleGroup* group, ToggleRow& row, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* o = UITest::Box("Toggle" + std::to_string(i), parent, {-300.0f + 300.0f * i, 0},
                                    {200, 100});
        o->AddComponent<Image>();
        auto* t = o->AddComponent<Toggle>();
        t->SetGroup(group);
        t->onValueChanged.AddListener([&row, i](bool on) {
            row.changes.push_back(std::to_string(i) + (on ? ":on" : ":off"));
        });
        row.toggles.push_back(t);
    }
}

TEST_F(UITest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    ToggleRow row;
    MakeToggles(canvasObject, group, row, 3);
    Engine::Tick();  // the group starts with none on: its first toggle is switched on
    EXPECT_EQ(row.changes, (std::vector<std::string>{"0:on"}));
    row.changes.clear();

    Tap({0, 0});  // toggle 1
    EXPECT_FALSE(row.toggles[0]->isOn());
    EXPECT_TRUE(row.toggles[1]->isOn());
    EXPECT_EQ(row.changes, (std::vector<std::string>{"0:off", "1:on"}));
    row.changes.clear();

    Tap({0, 0});  // tapping the one that is on changes nothing
    EXPECT_TRUE(row.toggles[1]->isOn());
    EXPECT_TRUE(row.changes.empty());

    row.toggles[2]->SetIsOn(true);  // code switching an entry on, as a scenery page does
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{row.toggles[2]}));
    EXPECT_EQ(row.changes, (std::vector<std::string>{"1:off", "2:on"}));
    row.changes.clear();

    row.toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(row.changes.empty());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{row.toggles[0]}));

    group->allowSwitchOff = true;
    Tap({-300, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(row.changes, (std::vector<std::string>{"0:off"}));
}

TEST_F(UITest, ToggleShowsItsGraphicOnlyWhileOn) {
    GameObject* o = Box("Toggle", canvasObject, {0, 0}, {200, 100});
    o->AddComponent<Image>();
    auto* check = Box("Check", o, {0, 0}, {50, 50})->AddComponent<Image>();
    auto* t = o->AddComponent<Toggle>();
    t->SetGraphic(check);
    EXPECT_FALSE(check->enabled());
    Tap({0, 0});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->enabled());
    Tap({0, 0});
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->enabled());
}

TEST_F(UITest, ButtonClicksOnReleaseOverItselfOnly) {
    int clicks = 0, otherClicks = 0;
    Button* button = MakeButton("Button", canvasObject, {0, 0}, clicks);
    MakeButton("Other", canvasObject, {0, 300}, otherClicks);

    PressAt({10, 10});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->targetGraphic()->tint(), button->pressedColor);  // press feedback
    EXPECT_EQ(clicks, 0);                                              // nothing until the release
    ReleaseAt({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->targetGraphic()->tint(), button->normalColor);

    // Out and back in before the release still clicks; a release elsewhere does not.
    PressAt({0, 0});
    MoveTo({0, 300});
    MoveTo({50, 0});
    ReleaseAt({50, 0});
    EXPECT_EQ(clicks, 2);
    Drag({0, 0}, {0, 300});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(otherClicks, 0);

    // Disabled buttons and buttons under a non-interactable group ignore taps but still block
    // the pointer from what lies behind them.
    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->targetGraphic()->tint(), button->disabledColor);
    button->SetInteractable(true);
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
    group->interactable = true;
    Tap({0, 0});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UITest, TopmostGraphicTakesThePointerAndGroupsCanLetItThrough) {
    int backClicks = 0, frontClicks = 0;
    MakeButton("Back", canvasObject, {0, 0}, backClicks);
    GameObject* overlay = Box("Overlay", canvasObject, {0, 0}, {400, 400});
    auto* shade = overlay->AddComponent<Image>();
    shade->SetAlpha(0.0f);  // invisible, still catches the pointer
    Tap({0, 0});
    EXPECT_EQ(backClicks, 0);
    shade->SetRaycastTarget(false);
    Tap({0, 0});
    EXPECT_EQ(backClicks, 1);
    shade->SetRaycastTarget(true);
    overlay->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({0, 0});
    EXPECT_EQ(backClicks, 2);

    // A canvas with a higher sorting order lies on top even when enabled first.
    GameObject* popupCanvas = GameObject::Create("Popup");
    popupCanvas->AddComponent<Canvas>()->SetSortingOrder(5);
    MakeButton("Front", popupCanvas, {0, 0}, frontClicks);
    canvas->SetSortingOrder(1);
    Tap({0, 0});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 2);
    popupCanvas->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(backClicks, 3);
}

// A vertical list of buttons in a clipped viewport.
struct ScrollList {
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<int> clicks;
};

void MakeScrollList(GameObject* parent, ScrollList& list) {
    GameObject* view = UITest::Box("Scroll", parent, {0, 0}, {600, 800});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* content = RectTransform::Of(GameObject::Create("Content", view));
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    list.clicks.assign(10, 0);
    for (int i = 0; i < 10; ++i) {
        auto* item = RectTransform::Of(
            GameObject::Create("Item" + std::to_string(i), content->gameObject()));
        item->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200.0f * i}, {500, 180});
        item->gameObject()->AddComponent<Image>();
        item->gameObject()->AddComponent<Button>()->onClick.AddListener(
            [&list, i] { ++list.clicks[i]; });
    }
    list.scroll = view->AddComponent<ScrollRect>();
    list.scroll->SetContent(content);
    list.scroll->horizontal = false;
    list.content = content;
}

TEST_F(UITest, DragInsideAScrollViewScrollsAndCancelsTheTap) {
    ScrollList list;
    MakeScrollList(canvasObject, list);
    // Item 0 spans y 400..220 in canvas units (the viewport's top is 400).
    Tap({0, 300});
    EXPECT_EQ(list.clicks[0], 1);

    // A wobble below the drag threshold is still a tap.
    PressAt({0, 300});
    MoveTo({5, 308});
    ReleaseAt({5, 308});
    EXPECT_EQ(list.clicks[0], 2);
    EXPECT_EQ(list.content->anchoredPosition().y, 0.0f);

    // A real drag scrolls the content by the pointer's travel and clicks nothing.
    PressAt({0, 300});
    MoveTo({0, 340});
    MoveTo({0, 400});
    EXPECT_EQ(EventSystem::currentDrag(*SceneManager::Active()), list.scroll->gameObject());
    EXPECT_NEAR(list.content->anchoredPosition().y, 100.0f, 0.01f);
    ReleaseAt({0, 400});
    EXPECT_EQ(list.clicks[0], 2);
    EXPECT_EQ(list.clicks[1], 0);

    // Items scrolled out of the viewport cannot be tapped through the mask.
    list.scroll->StopMovement();
    list.content->SetAnchoredPosition({0, 800});  // item 4 at the top now; items 0-3 above it
    Engine::Tick();
    Tap({0, 450});  // above the viewport, where item 3 would be without the mask
    EXPECT_EQ(list.clicks[3], 0);
    Tap({0, 300});
    EXPECT_EQ(list.clicks[4], 1);
}

TEST_F(UITest, SliderFollowsThePointerAndDrivesItsFill) {
    GameObject* o = Box("Slider", canvasObject, {0, 0}, {400, 40});
    o->AddComponent<Image>();
    GameObject* area = GameObject::Create("FillArea", o);
    RectTransform::Of(area)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* fill = RectTransform::Of(GameObject::Create("Fill", area));
    fill->gameObject()->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    slider->SetFillRect(fill);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    PressAt({-100, 0});  // a quarter of the way
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    MoveTo({-50, 0});
    MoveTo({300, 0});  // past the end: clamped
    ReleaseAt({300, 0});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[1], 0.375f, 1e-4f);

    slider->SetValue(0.5f);
    EXPECT_NEAR(fill->rect().size.x, 200.0f, 1e-3f);
    EXPECT_NEAR(fill->rect().min.x + fill->gameObject()->localPosition().x, -200.0f, 1e-3f);
    slider->SetInteractable(false);
    Tap({150, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

}  // namespace
