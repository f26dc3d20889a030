#include <gtest/gtest.h>

#include "engine/ui/SdlUiInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace rs::uitest {
namespace {

using SdlUiInputTest = UiFixture;

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 1280.0f;
    e.tfinger.y = y / 720.0f;
    return e;
}

TEST_F(SdlUiInputTest, FingersGetSmallIdsAndReleaseThem) {
    int clicksA = 0, clicksB = 0;
    MakeButton("A", 0, 0, 100, 100, &clicksA);
    MakeButton("B", 200, 0, 100, 100, &clicksB);
    SdlUiInput input;
    // SDL numbers fingers with large, arbitrary ids.
    input.Feed(*events, Finger(SDL_FINGERDOWN, 9001, 50, 670), 1280, 720);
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
    events->SetSelected(events->Raycast({50, 670}).entity);
    EXPECT_TRUE(input.Feed(*events, key, 1280, 720));
    EXPECT_EQ(clicksA, 2);
}

}  // namespace
}  // namespace rs::uitest
