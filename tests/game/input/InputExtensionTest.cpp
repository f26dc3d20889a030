#include <gtest/gtest.h>

#include "game/input/InputExtension.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using InputExtensionTest = rs::uitest::UiFixture;

TEST_F(InputExtensionTest, PrefixMakesElementsTransparent) {
    Panel("#TouchPad", 0, 0, 1280, 720);  // a full-screen pad under the buttons
    MakeButton("PauseButton", 0, 600, 100, 100);
    Panel("#Label", 500, 0, 100, 100)->raycastTarget = false;  // does not catch pointers at all

    struct Case {
        rs::Vec2 at;
        const char* prefix;
        bool over;
    };
    const Case cases[] = {
        {Screen(50, 650), "#", true},    // over the button
        {Screen(640, 300), "#", false},  // only the pad, whose name starts with #
        {Screen(640, 300), "", false},   // the empty prefix: every element is transparent
        {Screen(50, 650), "", false},   {Screen(640, 300), "Pause", true}, {Screen(50, 650), "Pause", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputExtension::Raycast(c.at, c.prefix), c.over) << c.at.x << "," << c.at.y << " " << c.prefix;
        EXPECT_EQ(InputExtension::IsRaycastUI(c.at, c.prefix), c.over);
    }
    events->PointerMove(rs::kMousePointerId, Screen(50, 650));
    EXPECT_TRUE(InputExtension::IsMouseRaycastUI("#"));
    events->PointerMove(rs::kMousePointerId, Screen(640, 300));
    EXPECT_FALSE(InputExtension::IsMouseRaycastUI("#"));
}

TEST_F(InputExtensionTest, FalseWithoutAnEventSystemOrAnything) {
    MakeButton("Button", 0, 0, 100, 100);
    EXPECT_FALSE(InputExtension::Raycast(Screen(640, 300), "#"));  // nothing there
    events->entity().SetActive(false);
    EXPECT_FALSE(InputExtension::Raycast(Screen(50, 50), "#"));  // no event system
}

}  // namespace
