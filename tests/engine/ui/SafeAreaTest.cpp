// Canvases that ask for it lay out inside the screen's safe area (a phone's notch and rounded corners taken
// off its edges): widgets anchored to an edge move in by the inset, pointers find them where they are drawn,
// and canvases that fill the screen keep all of it.
#include <gtest/gtest.h>

#include "engine/platform/SafeArea.h"
#include "tests/engine/ui/UiFixture.h"

namespace rs::uitest {
namespace {

class SafeAreaTest : public UiFixture {
protected:
    ~SafeAreaTest() override { SafeArea::Report({}); }

    /// A widget of 100 × 50 canvas units anchored (and pivoted) at `anchor` of the canvas.
    RectTransform* Corner(const char* name, Vec2 anchor) {
        Entity* e = Rect(name, 0, 0, 100, 50);
        auto* rt = e->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        return rt;
    }
};

TEST_F(SafeAreaTest, EdgeWidgetsMoveInsideTheInsetsAndTheDesignScalesToTheSafeWidth) {
    // The canvas matches the width: its 1280 units now span the 1130 pixels between the insets. Screen y grows
    // downward.
    SafeArea::Report({.left = 90, .top = 30, .right = 60, .bottom = 20});
    canvas->safeArea = true;
    const float s = 1130.0f / 1280.0f;
    struct Case {
        const char* name;
        Vec2 anchor;
        Vec2 topLeft;  // screen pixels
    };
    const Case cases[] = {
        {"bottom-left", {0, 0}, {90, 720 - 20 - 50 * s}},
        {"top-left", {0, 1}, {90, 30}},
        {"top-right", {1, 1}, {1280 - 60 - 100 * s, 30}},
        {"bottom-right", {1, 0}, {1280 - 60 - 100 * s, 720 - 20 - 50 * s}},
    };
    for (const Case& c : cases) {
        const UiRect r = Corner(c.name, c.anchor)->screenRect();
        EXPECT_NEAR(r.x, c.topLeft.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.y, c.topLeft.y, 1e-3f) << c.name;
        EXPECT_NEAR(r.width, 100 * s, 1e-3f) << c.name;
    }
    // A finger on the top-right widget's middle reaches it.
    int clicks = 0;
    Button* b = MakeButton("Button", 0, 0, 100, 50, &clicks);
    auto* rt = b->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    const Vec2 middle{1280 - 60 - 50 * s, 30 + 25 * s};
    events->PointerDown(0, middle);
    events->PointerUp(0, middle);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SafeAreaTest, ACanvasThatFillsTheScreenKeepsItAndAWrongReportCannotSqueezeTheInterfaceAway) {
    SafeArea::Report({.left = 90, .top = 30, .right = 60, .bottom = 20});
    EXPECT_FLOAT_EQ(Corner("full", {0, 1})->screenRect().x, 0) << "safeArea is off";

    canvas->safeArea = true;
    SafeArea::Report({.left = 5000, .top = -40, .right = 0, .bottom = 5000});
    const UiRect root = canvas->CanvasToScreenRect(canvas->rootRect());
    EXPECT_NEAR(root.x, 1280 / 3, 1e-3f);
    EXPECT_NEAR(root.y, 0, 1e-3f) << "a negative inset counts as none";
    EXPECT_NEAR(root.width, 1280 - 1280 / 3, 1e-3f);
    EXPECT_NEAR(root.height, 720 - 720 / 3, 1e-3f);
}

}  // namespace
}  // namespace rs::uitest
