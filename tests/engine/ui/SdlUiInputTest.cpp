/*
 * Feeds hand-made SDL events through SdlUiInput into the fixture's event system and checks what
 * the widgets receive. Wheel events must reach a scroll handler under the mouse or on an ancestor,
 * finger events must become small reusable pointer ids, and Return must press the selected button.
 * The return value of Feed tells whether the interface took the event.
 */
#include <gtest/gtest.h>

#include "engine/ui/SdlUiInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace rs::uitest {
namespace {

using SdlUiInputTest = UiFixture;

// SDL reports touches as fractions of the window, so the pixel position is divided by the same
// 1280 × 720 that the tests pass to Feed.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 1280.0f;
    e.tfinger.y = y / 720.0f;
    return e;
}

/// Adds up the wheel notches it receives.
class WheelCounter : public Component, public IScrollHandler {
public:
    Vec2 total{};
    int calls = 0;
    void OnScroll(PointerEventData& data, Vec2 delta) override {
        EXPECT_EQ(data.pointerId, kMousePointerId);
        total = total + delta;
        ++calls;
    }
};

// The cast keeps whole notches only, so a fraction such as 0.5 would become 0.
SDL_Event Wheel(int x, int y, float notches, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

TEST_F(SdlUiInputTest, TheWheelReachesTheScrollHandlerUnderTheMouseOrItsAncestor) {
    Image* list = Panel("List", 0, 0, 400, 400);
    auto* counter = list->entity().AddComponent<WheelCounter>();
    Panel("Row", 0, 0, 400, 50, &list->entity());  // a child without a handler of its own
    Panel("Elsewhere", 600, 0, 100, 100);
    SdlUiInput input;
    struct Case {
        Vec2 at;
        float notches;
        bool flipped;
        bool taken;
        float total;
    };
    // The counter is shared by all cases, so total is a running sum: 1, then 1 − 2 = −1, then −1 −
    // 1 = −2 for the flipped notch. The last two cases leave it there.
    const Case cases[] = {
        {Screen(100, 200), 1, false, true, 1},    // on the list
        {Screen(100, 20), -2, false, true, -1},   // on a row: its ancestor takes it
        {Screen(100, 20), 1, true, true, -2},     // a flipped wheel turns the other way
        {Screen(650, 50), 3, false, false, -2},   // nothing there scrolls
        {Screen(900, 600), 3, false, false, -2},  // nothing at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(input.Feed(*events, Wheel(static_cast<int>(c.at.x), static_cast<int>(c.at.y), c.notches, c.flipped),
                             1280, 720),
                  c.taken)
            << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(counter->total.y, c.total);
    }
    EXPECT_EQ(counter->calls, 3);
}

TEST_F(SdlUiInputTest, FingersGetSmallIdsAndReleaseThem) {
    int clicksA = 0, clicksB = 0;
    MakeButton("A", 0, 0, 100, 100, &clicksA);
    MakeButton("B", 200, 0, 100, 100, &clicksB);
    SdlUiInput input;
    // SDL numbers fingers with large, arbitrary ids.
    input.Feed(*events, Finger(SDL_FINGERDOWN, 9001, 50, 670), 1280, 720);
    // Both fingers are down at once, so the first holds id 0 and the second id 1. Pixel y 670 is
    // 50 units above the bottom, the middle of the buttons.
    input.Feed(*events, Finger(SDL_FINGERDOWN, 42, 250, 670), 1280, 720);
    ASSERT_NE(events->pointer(0), nullptr);
    ASSERT_NE(events->pointer(1), nullptr);
    input.Feed(*events, Finger(SDL_FINGERUP, 9001, 50, 670), 1280, 720);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(events->pointer(0), nullptr);
    input.Feed(*events, Finger(SDL_FINGERDOWN, 7, 50, 670), 1280, 720);  // takes the freed id 0
    EXPECT_NE(events->pointer(0), nullptr);
    input.Feed(*events, Finger(SDL_FINGERUP, 42, 250, 670), 1280, 720);
    EXPECT_EQ(clicksB, 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    // A key event has no position, so the selection decides which button it presses. Finger 7 is
    // still down on A and has not clicked, so the second click comes from the key.
    events->SetSelected(events->Raycast({50, 670}).entity);
    EXPECT_TRUE(input.Feed(*events, key, 1280, 720));
    EXPECT_EQ(clicksA, 2);
}

}  // namespace
}  // namespace rs::uitest
