#include <cmath>

#include "UITestFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A vertical scroll view whose content is a grid of tiles sized by a fitter, as the garage is.
class ScrollViewTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* view = Box("Scroll", canvasObject, {0, 0}, {600, 800});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        content = RectTransform::Of(GameObject::Create("Content", view));
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        grid = content->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {180, 180};
        grid->spacing = {20, 20};
        grid->padding = {10, 10, 10, 10};
        auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 30; ++i)
            Box("Tile" + std::to_string(i), content->gameObject(), {0, 0}, {10, 10})
                ->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->horizontal = false;
        Engine::Tick();
    }
    float contentTop() const { return content->gameObject()->localPosition().y; }

    RectTransform* content = nullptr;
    GridLayoutGroup* grid = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollViewTest, GridTilesAndFitterSizeTheContent) {
    // 600 wide less padding holds three 180-unit columns 20 apart: 30 tiles make 10 rows.
    EXPECT_NEAR(content->rect().size.y, 10 * 180 + 9 * 20 + 20, 1e-3f);
    const GameObject* tile4 = content->gameObject()->GetChild(4);  // row 1, column 1
    const glm::vec2 centre = glm::vec2(tile4->position());
    EXPECT_NEAR(centre.x, -300 + 10 + 200 + 90, 1e-3f);
    EXPECT_NEAR(centre.y, 400 - 10 - 200 - 90, 1e-3f);
    EXPECT_NEAR(RectTransform::Of(const_cast<GameObject*>(tile4))->rect().size.x, 180.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top

    // Hiding tiles shrinks the content on the next layout.
    for (int i = 27; i < 30; ++i) content->gameObject()->GetChild(i)->SetActive(false);
    Engine::Tick();
    EXPECT_NEAR(content->rect().size.y, 9 * 180 + 8 * 20 + 20, 1e-3f);
}

TEST_F(ScrollViewTest, NormalizedPositionMapsBothEnds) {
    const float hidden = content->rect().size.y - 800.0f;
    struct Case {
        float normalized;
        float top;  // content's top edge in the viewport's space
    };
    for (const Case& c :
         {Case{0.0f, 400 + hidden}, Case{1.0f, 400}, Case{0.25f, 400 + 0.75f * hidden}}) {
        SCOPED_TRACE(c.normalized);
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(contentTop(), c.top, 1e-2f);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-4f);
        Engine::Tick();  // nothing drifts once set
        EXPECT_NEAR(contentTop(), c.top, 1e-2f);
    }
}

TEST_F(ScrollViewTest, FlickCoastsWithInertiaAndSlowsToAStop) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    Engine::Tick();
    const float start = contentTop();
    // A quick flick upwards: 30 units per tick at 120 ticks per second.
    PressAt({0, -100});
    for (int i = 1; i <= 8; ++i) MoveTo({0, -100.0f + 30.0f * i});
    EXPECT_NEAR(contentTop(), start + 240.0f, 1e-2f);  // under the finger while dragged
    ReleaseAt({0, 140});
    const float released = contentTop();
    EXPECT_GT(released, start + 240.0f);  // the release tick already coasts
    EXPECT_GT(scroll->velocity().y, 1000.0f);

    float previous = released, previousStep = 1e9f;
    for (int i = 0; i < 30; ++i) {
        Engine::Tick();
        const float step = contentTop() - previous;
        EXPECT_GT(step, 0.0f);                  // still coasting the same way
        EXPECT_LE(step, previousStep + 1e-3f);  // and slowing down
        previousStep = step;
        previous = contentTop();
    }
    Engine::Step(1200);  // ten seconds
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    const float rest = contentTop();
    Engine::Step(10);
    EXPECT_EQ(contentTop(), rest);
    // It stays within the content's range.
    const float hidden = content->rect().size.y - 800.0f;
    EXPECT_LE(rest, 400 + hidden + 0.5f);
    EXPECT_GT(rest, released + 50.0f);
}

TEST_F(ScrollViewTest, ElasticPullPastTheEndSpringsBackClampedStopsAtTheEdge) {
    // At the top, pull the content down by 300: it follows less than the pointer.
    PressAt({0, 0});
    for (int i = 1; i <= 6; ++i) MoveTo({0, -50.0f * i});
    const float pulled = 400.0f - contentTop();
    EXPECT_GT(pulled, 20.0f);
    EXPECT_LT(pulled, 300.0f);
    ReleaseAt({0, -300});
    Engine::Step(120);  // one second: far more than the elasticity of 0.1 s
    EXPECT_NEAR(contentTop(), 400.0f, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({0, 0}, {0, -300}, 6);
    EXPECT_NEAR(contentTop(), 400.0f, 1e-3f);
}

TEST_F(ScrollViewTest, ScrollbarFollowsAndDrivesTheView) {
    GameObject* barObject = Box("Bar", canvasObject, {320, 0}, {20, 800});
    barObject->AddComponent<Image>();
    auto* handle = RectTransform::Of(Box("Handle", barObject, {0, 0}, {0, 0}));
    handle->gameObject()->AddComponent<Image>();
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    bar->SetHandleRect(handle);
    scroll->SetVerticalScrollbar(bar);
    Engine::Tick();
    EXPECT_NEAR(bar->size(), 800.0f / content->rect().size.y, 1e-4f);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
    bar->SetValue(0.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // The handle now sits at the bar's bottom.
    EXPECT_NEAR(handle->gameObject()->position().y + handle->rect().min.y, -400.0f, 1e-2f);
}

}  // namespace
