/*
 * Compares the rects the interface computes with figures worked out by hand for canvas scaling,
 * anchors, pivot scaling and layout groups. Each test builds entities on the fixture's canvas,
 * sets the screen size or a layout option, then reads rects back. canvasRect answers in canvas
 * units with y growing upward from the bottom-left, while screenRect answers in pixels. The layout
 * group test calls ui.UpdateLayout() after its setup and again after changing the grid, before it
 * reads any rect.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace rs::uitest {
namespace {

using LayoutTest = UiFixture;

// The tolerance of 0.01 absorbs float rounding. All four sides are checked even after one fails,
// and what names the case in each message.
void ExpectRect(UiRect actual, UiRect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST_F(LayoutTest, CanvasScalesFromTheReferenceResolution) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // With a 1280 × 720 reference, 1920 × 720 has ratios 1.5 and 1, so match 0 gives 1.5 and match
    // 1 gives 1. At 2560 × 1440 both ratios are 2, so the match value makes no difference.
    const Case cases[] = {
        {1280, 720, 0.0f, 1.0f},     {2560, 1440, 0.5f, 2.0f}, {1920, 720, 0.0f, 1.5f},  // match width
        {1920, 720, 1.0f, 1.0f},                                                         // match height
        {2560, 720, 0.5f, 1.41421f},  // halfway in log space: sqrt(2 × 1)
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST_F(LayoutTest, AnchorsPlaceRectsAtTwoScreenSizes) {
    canvas->matchWidthOrHeight = 1;  // scale with the height
    auto* corner = world.Create("Corner", canvasEntity)->AddComponent<RectTransform>();
    // The offset runs from the canvas corner to the rect's own top-right corner: x = 1280 − 20 −
    // 200 = 1060 and y = 720 − 10 − 100 = 610.
    corner->Set({1, 1}, {-20, -10}, {200, 100});  // top-right corner, inset
    auto* bar = world.Create("Bar", canvasEntity)->AddComponent<RectTransform>();
    bar->Stretch(10, 30, 0, 0);  // full height, inset left and right
    // Bringing both vertical anchors to the bottom edge ends the vertical stretch, so sizeDelta.y
    // becomes the height itself. The horizontal stretch stays: 1280 − 10 − 30 = 1240.
    bar->anchorMin.y = 0;
    bar->anchorMax.y = 0;
    bar->sizeDelta.y = 50;
    bar->anchoredPosition.y = 25;  // bottom strip of 50
    auto* centred = world.Create("Centred", canvasEntity)->AddComponent<RectTransform>();
    centred->Set({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* child = world.Create("Child", &centred->entity())->AddComponent<RectTransform>();
    // The inset is in canvas units, so it scales too: at scale 1.5 the child starts 15 pixels
    // inside its parent, at 885 + 15 = 900, and is 80 × 1.5 = 120 wide.
    child->Stretch(10, 10, 10, 10);

    struct Case {
        int w, h;
        UiRect corner, bar, centredScreen, childScreen;
    };
    const Case cases[] = {
        // 1280 × 720: canvas 1280 × 720 units, 1 pixel each.
        {1280, 720, {1060, 610, 200, 100}, {10, 0, 1240, 50}, {590, 310, 100, 100}, {600, 320, 80, 80}},
        // 1920 × 1080: scale 1.5; the canvas is still 1280 × 720 units.
        {1920, 1080, {1060, 610, 200, 100}, {10, 0, 1240, 50}, {885, 465, 150, 150}, {900, 480, 120, 120}},
        // 1440 × 720 (wider): scale 1, a canvas 1440 units wide; the corner follows the right edge.
        {1440, 720, {1220, 610, 200, 100}, {10, 0, 1400, 50}, {670, 310, 100, 100}, {680, 320, 80, 80}},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.w, c.h);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        ExpectRect(corner->canvasRect(), c.corner, "corner " + at);
        ExpectRect(bar->canvasRect(), c.bar, "bar " + at);
        ExpectRect(centred->screenRect(), c.centredScreen, "centred " + at);
        ExpectRect(child->screenRect(), c.childScreen, "child " + at);
    }
}

TEST_F(LayoutTest, ScaleActsAboutThePivot) {
    auto* box = world.Create("Box", canvasEntity)->AddComponent<RectTransform>();
    box->Set({0, 0}, {100, 100}, {100, 50});
    box->pivot = {0.5f, 0.5f};
    // The position places the pivot, so with a central pivot it must move by half the size, 50 and
    // 25, to keep the rect's lower-left corner at 100, 100.
    box->anchoredPosition = {150, 125};  // rect 100..200 × 100..150
    auto* inner = world.Create("Inner", &box->entity())->AddComponent<RectTransform>();
    inner->Stretch();
    box->entity().transform().SetLocalScale({2, 0.5f, 1});
    // Doubled about x = 150, the width of 100 spans 50 to 250; halved about y = 125, the height of
    // 50 spans 112.5 to 137.5.
    ExpectRect(box->canvasRect(), {50, 112.5f, 200, 25}, "box");
    ExpectRect(inner->canvasRect(), {50, 112.5f, 200, 25}, "inner scales with it");
}

TEST_F(LayoutTest, LayoutGroupsPlaceTheirChildren) {
    // A 400 × 300 panel at the canvas origin; padding left 10, right 20, top 30, bottom 40.
    auto makeGroup = [&](auto* group) {
        group->paddingLeft = 10;
        group->paddingRight = 20;
        group->paddingTop = 30;
        group->paddingBottom = 40;
        return group;
    };
    auto children = [&](Entity* parent, int n, float w, float h) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            auto* rt = world.Create("Item", parent)->AddComponent<RectTransform>();
            rt->sizeDelta = {w, h};
            out.push_back(rt);
        }
        return out;
    };

    Entity* row = Rect("Row", 0, 0, 400, 300);
    auto* h = makeGroup(row->AddComponent<HorizontalLayoutGroup>());
    h->spacing = 5;
    h->childAlignment = TextAnchor::MiddleCenter;
    auto rowItems = children(row, 3, 50, 20);
    rowItems[1]->entity().SetActive(false);  // inactive children take no place

    Entity* column = Rect("Column", 0, 0, 400, 300);
    auto* v = makeGroup(column->AddComponent<VerticalLayoutGroup>());
    v->spacing = 10;
    // The column sets the item width, so the 50 given to its items gives way to the padded width,
    // 400 − 10 − 20 = 370.
    v->childControlWidth = true;
    auto colItems = children(column, 2, 50, 20);

    Entity* gridEntity = Rect("Grid", 0, 0, 400, 300);
    auto* g = makeGroup(gridEntity->AddComponent<GridLayoutGroup>());
    // The cell size replaces the items' own 1 × 1. Three columns take 3 × 100 + 2 × 10 = 320 of
    // the 370; a fourth would need 430.
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    auto gridItems = children(gridEntity, 4, 1, 1);  // 370 wide: three columns of 100 with 10 between

    ui.UpdateLayout();
    // Row: two items (50 + 5 + 50) centred in the padded 370 × 230: x from 10 + 132.5, and 105 below the top
    // inset of 30, so canvas y = 300 − 30 − 105 − 20 = 145.
    ExpectRect(rowItems[0]->canvasRect(), {142.5f, 145, 50, 20}, "row 0");
    // The hidden middle item leaves no second gap: 142.5 + 50 + 5 = 197.5.
    ExpectRect(rowItems[2]->canvasRect(), {197.5f, 145, 50, 20}, "row 2");
    // Column: full padded width, from the top down.
    ExpectRect(colItems[0]->canvasRect(), {10, 250, 370, 20}, "column 0");
    // The first item's bottom is 300 − 30 − 20 = 250; the next is lower by the spacing and its
    // height, 250 − 10 − 20 = 220.
    ExpectRect(colItems[1]->canvasRect(), {10, 220, 370, 20}, "column 1");
    // Grid: row by row from the top-left.
    ExpectRect(gridItems[0]->canvasRect(), {10, 220, 100, 50}, "grid 0");
    ExpectRect(gridItems[2]->canvasRect(), {230, 220, 100, 50}, "grid 2");
    // One row down is a cell and a gap: 220 − 50 − 5 = 165.
    ExpectRect(gridItems[3]->canvasRect(), {10, 165, 100, 50}, "grid 3 (second row)");

    // A fixed count overrides the three columns that would fit, so item 2 now opens the second
    // row, where item 3 stood before.
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    ui.UpdateLayout();
    ExpectRect(gridItems[2]->canvasRect(), {10, 165, 100, 50}, "fixed two columns");
}

}  // namespace
}  // namespace rs::uitest
