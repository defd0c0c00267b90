/*
 * Checks the pixel boxes that CommandBounds derives from a UI draw list, one for each command, and
 * the Touches test between such a box and a scissor area. The lists are built with addRect, whose
 * default scissor leaves the quad unclipped, and one test then damages a list by hand to see that
 * bad vertices don't spoil the box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/UICommandBounds.h"

using namespace engine;

namespace {

void addRect(UIDrawList& list, TextureId texture, glm::vec2 pos, glm::vec2 size,
             const ScissorRect& scissor = {}) {
    const glm::vec2 corners[4] = {
        pos, {pos.x + size.x, pos.y}, pos + size, {pos.x, pos.y + size.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(texture, corners, uvs, glm::vec4(1.0f), scissor);
}

}  // namespace

TEST(UICommandBounds, ABoxIsItsTrianglesCutToTheClip) {
    UIDrawList list;
    addRect(list, 1, {10, 20}, {30, 40});
    addRect(list, 1, {100, 5}, {10, 10});                          // joins the first command
    addRect(list, 2, {0, 0}, {200, 200}, {50, 60, 20, 30, true});  // clipped to the scissor
    addRect(list, 3, {0, 0}, {10, 10}, {100, 100, 10, 10, true});  // clipped away entirely
    addRect(list, 4, {0, 0}, {10, 10}, {0, 0, 0, 10, true});       // an empty clip
    ASSERT_EQ(list.commands.size(), 4u);
    const std::vector<PixelBox> boxes = CommandBounds(list);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_FALSE(boxes[0].empty);
    // The first command holds two quads, x 10 to 40 and y 20 to 60, then x 100 to 110 and y 5 to
    // 15, so its box spans both: (10, 5) to (110, 60).
    EXPECT_EQ(boxes[0].x0, 10);
    EXPECT_EQ(boxes[0].y0, 5);
    EXPECT_EQ(boxes[0].x1, 110);
    EXPECT_EQ(boxes[0].y1, 60);
    EXPECT_FALSE(boxes[1].empty);
    EXPECT_EQ(boxes[1].x0, 50);
    EXPECT_EQ(boxes[1].y0, 60);
    EXPECT_EQ(boxes[1].x1, 70);
    EXPECT_EQ(boxes[1].y1, 90);
    EXPECT_TRUE(boxes[2].empty);
    EXPECT_TRUE(boxes[3].empty);
}

TEST(UICommandBounds, AVertexOutsideTheListOrNotANumberIsLeftOut) {
    UIDrawList list;
    addRect(list, 1, {10, 10}, {10, 10});
    // This is the top right corner. A NaN taken into a minimum or maximum could spread to the
    // whole box, while the remaining corners still give x0 10 and y1 20.
    list.vertices[1].position.x = std::numeric_limits<float>::quiet_NaN();
    list.indices[5] = 99;  // past the vertices
    const std::vector<PixelBox> boxes = CommandBounds(list);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].empty);
    EXPECT_TRUE(std::isfinite(boxes[0].x1));
    EXPECT_EQ(boxes[0].x0, 10);
    EXPECT_EQ(boxes[0].y1, 20);
}

TEST(UICommandBounds, TouchingCountsEdgesAndTheWholeFrame) {
    const PixelBox box{10, 10, 20, 20, false};
    struct Case {
        const char* name;
        ScissorRect area;
        bool touches;
    };
    // Areas are x, y, width, height. One ending at x = 10 shares the box's left edge and touches
    // it; one ending at 9 misses by a pixel, as does one starting at y = 21 under a box that ends
    // at 20.
    const Case cases[] = {
        {"the whole frame", {}, true},
        {"overlapping", {15, 15, 50, 50, true}, true},
        {"around it", {0, 0, 100, 100, true}, true},
        {"meeting its right edge", {20, 0, 10, 100, true}, true},
        {"ending at its left edge", {0, 0, 10, 100, true}, true},
        {"left of it", {0, 0, 9, 100, true}, false},
        {"below it", {0, 21, 100, 10, true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Touches(box, c.area), c.touches) << c.name;
    // The default area stands for the whole frame, so the box being empty must be what decides
    // here.
    EXPECT_FALSE(Touches(PixelBox{}, ScissorRect{})) << "an empty box touches nothing";
}
