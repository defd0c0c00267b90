/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle, and how that
 * rectangle maps to world and window space. A table drives the main test: children are placed
 * under a parent, compared, then compared again after the parent grows and a tick runs the layout.
 * The other tests move, reparent, rotate or scale objects directly and check that the derived
 * values agree. Canvas units have y up and, for a screen canvas, an origin at its centre.
 */
#include <glm/gtc/quaternion.hpp>

#include "UITestFixture.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

// One child's inputs and its expected results before and after the parent grows. The table fills
// these by position, so reordering fields silently changes what its numbers mean.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    glm::vec2 localPosition;  // in a 400 x 200 parent centred on its pivot
    // The parent sits at the canvas origin, so these equal the edges in the parent's own space.
    glm::vec2 worldMin, worldMax;
    glm::vec2 localAfterResize;  // after the parent grows to 600 x 300
    glm::vec2 sizeAfterResize;
};

// For "bottom-left" the anchor is the parent's corner (-200, -100); adding (10, 20) gives (-190,
// -80), and after growth (-300, -150) gives (-290, -130). With stretched anchors the size delta is
// added to the parent's size: 400 - 20 = 380 wide, later 600 - 20 = 580.
const LayoutCase kCases[] = {
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     {10, 20},
     {-40, -5},
     {60, 45},
     {10, 20},
     {100, 50}},
    {"bottom-left",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {-190, -80},
     {-190, -80},
     {-90, -30},
     {-290, -130},
     {100, 50}},
    {"top-right",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {50, 50},
     {190, 90},
     {140, 40},
     {190, 90},
     {290, 140},
     {50, 50}},
    {"stretch with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {0, 0},
     {-190, -80},
     {190, 80},
     {0, 0},
     {580, 260}},
    {"top bar",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, -10},
     {0, 60},
     {0, 90},
     {-200, 30},
     {200, 90},
     {0, 140},
     {600, 60}},
};

// Takes the minimum and maximum over all four corners, so the result doesn't depend on corner
// order and still holds for a rotated rectangle, where it is the enclosing axis-aligned box.
void bounds(const RectTransform* rt, glm::vec2& lo, glm::vec2& hi) {
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    lo = hi = glm::vec2(c[0]);
    for (auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
}

// A macro, so that a failure reports the calling line. Each argument is evaluated twice, and a
// bare {x, y} would be split at its comma, hence the explicit glm::vec2(...) at the calls.
#define EXPECT_VEC2_NEAR(a, b)            \
    do {                                  \
        EXPECT_NEAR((a).x, (b).x, 1e-3f); \
        EXPECT_NEAR((a).y, (b).y, 1e-3f); \
    } while (0)

TEST_F(UITest, AnchorsAndPivotPlaceRectanglesAndFollowTheParent) {
    GameObject* parent = Box("Parent", canvasObject, {0, 0}, {400, 200});
    std::vector<RectTransform*> rects;
    for (const LayoutCase& c : kCases) {
        auto* rt = RectTransform::Of(GameObject::Create(c.name, parent));
        rt->Set(c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        rects.push_back(rt);
    }
    // No tick has run yet: Set must place the rectangle at once. The index also selects the
    // matching row of kCases, so both must keep the same order.
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        EXPECT_VEC2_NEAR(glm::vec2(rects[i]->gameObject()->localPosition()),
                         kCases[i].localPosition);
        EXPECT_VEC2_NEAR(rects[i]->anchoredPosition(), kCases[i].anchored);
        glm::vec2 lo, hi;
        bounds(rects[i], lo, hi);
        EXPECT_VEC2_NEAR(lo, kCases[i].worldMin);
        EXPECT_VEC2_NEAR(hi, kCases[i].worldMax);
    }

    RectTransform::Of(parent)->SetSizeDelta({600, 300});
    Engine::Tick();  // the layout pass keeps each anchoredPosition
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        EXPECT_VEC2_NEAR(glm::vec2(rects[i]->gameObject()->localPosition()),
                         kCases[i].localAfterResize);
        EXPECT_VEC2_NEAR(rects[i]->anchoredPosition(), kCases[i].anchored);
        EXPECT_VEC2_NEAR(rects[i]->rect().size, kCases[i].sizeAfterResize);
    }
}

TEST_F(UITest, LocalPositionIsTheTruthAndAnchoredPositionAgrees) {
    GameObject* parent = Box("Parent", canvasObject, {0, 0}, {400, 200});
    auto* rt = RectTransform::Of(GameObject::Create("Corner", parent));
    rt->Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
    rt->gameObject()->SetLocalPosition({-100, -50, 0});  // code that moves the object directly
    // The anchor is the parent's bottom-left corner (-200, -100), so a local position of (-100,
    // -50) reads back as (100, 50).
    EXPECT_VEC2_NEAR(rt->anchoredPosition(), glm::vec2(100, 50));
    rt->gameObject()->SetPosition({30, 40, 0});  // world position, as a dragged car does
    // The parent is at the origin, so world (30, 40) lies (230, 140) from that same corner.
    EXPECT_VEC2_NEAR(rt->anchoredPosition(), glm::vec2(230, 140));
    // Reparenting keeps the position it was given rather than following the new parent.
    GameObject* other = Box("Other", canvasObject, {100, 0}, {100, 100});
    rt->gameObject()->SetParent(other, true);
    Engine::Tick();
    // Checked after a tick, because a layout pass that reapplied the old offset to the new parent
    // would move the object.
    EXPECT_VEC2_NEAR(glm::vec2(rt->gameObject()->position()), glm::vec2(30, 40));
}

TEST_F(UITest, RotationAndScaleApplyAboutThePivot) {
    GameObject* o = Box("Spinner", canvasObject, {10, 20}, {100, 50});
    o->SetLocalEulerAngles({0, 0, 90});
    glm::vec2 lo, hi;
    bounds(RectTransform::Of(o), lo, hi);
    // A quarter turn swaps the half extents 50 x 25 to 25 x 50 around the pivot at (10, 20),
    // giving x from -15 to 35 and y from -30 to 70.
    EXPECT_VEC2_NEAR(lo, glm::vec2(-15, -30));
    EXPECT_VEC2_NEAR(hi, glm::vec2(35, 70));
    // Undo the rotation first, so that the next bounds show the scale alone.
    o->SetLocalEulerAngles({0, 0, 0});
    o->SetLocalScale({2, 2, 1});
    bounds(RectTransform::Of(o), lo, hi);
    EXPECT_VEC2_NEAR(lo, glm::vec2(-90, -30));
    EXPECT_VEC2_NEAR(hi, glm::vec2(110, 70));
    // Hit tests follow the scaled rectangle.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(
        RectTransform::Of(o), Canvas::CanvasToWindow({100, 60})));
    // The scaled right edge is at x = 110, so 100 hits and 115 misses; unscaled it would be 60 and
    // both would miss.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
        RectTransform::Of(o), Canvas::CanvasToWindow({115, 60})));
}

TEST_F(UITest, ScreenCanvasIsTheReferenceRectangleCentredOnItsOrigin) {
    const RectTransform::Rect r = RectTransform::Of(canvasObject)->rect();
    EXPECT_VEC2_NEAR(r.min, glm::vec2(-540, -960));
    EXPECT_VEC2_NEAR(r.size, glm::vec2(1080, 1920));
    // A full-screen child stretched to the canvas fills the window at any size.
    auto* full = RectTransform::Of(GameObject::Create("Full", canvasObject));
    // Anchors on opposite corners with a zero size delta make the child exactly as large as its
    // parent.
    full->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(720, 1600)}) {
        Screen::SetSize(size.x, size.y);
        glm::vec2 topLeft, bottomRight;
        // ASSERT stops the test if the conversion fails, since topLeft has no value of its own to
        // compare.
        ASSERT_TRUE(RectTransformUtility::LocalPointToScreenPoint(full->gameObject(), {-540, 960},
                                                                  topLeft));
        ASSERT_TRUE(RectTransformUtility::LocalPointToScreenPoint(full->gameObject(), {540, -960},
                                                                  bottomRight));
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
        EXPECT_NEAR(bottomRight.x, size.x, 1e-3f);
        // 720 x 1600 is taller than the layout: bars above and below.
        const float barHeight = (size.y - size.x * 1920.0f / 1080.0f) * 0.5f;
        // For 720 x 1600 the layout is 720 * 1920 / 1080 = 1280 px high, leaving bars of 160 px:
        // the top edge is at 160 and the bottom at 1440. The other two sizes have the layout's
        // shape and give a bar of 0.
        EXPECT_NEAR(topLeft.y, barHeight, 1e-2f);
        EXPECT_NEAR(bottomRight.y, size.y - barHeight, 1e-2f);
    }
}

}  // namespace
