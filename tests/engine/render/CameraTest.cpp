#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"

namespace rs {
namespace {

struct CameraCase {
    const char* name;
    Vec2 position;
    float rotation;
    float size;
};

void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

// A 1280x720 picture: with size 5 there are 72 pixels per unit.
TEST_P(CameraConversions, ScreenAndWorldRoundTrip) {
    const CameraCase& c = GetParam();
    testing::TestWorld world;
    Entity* e = world.Create("Camera");
    e->transform().SetPosition({c.position, -10});
    e->transform().SetRotation(c.rotation);
    auto* camera = e->AddComponent<Camera>();
    camera->orthographicSize = c.size;
    camera->SetPixelSize(1280, 720);

    // The camera's own position is the middle of the screen.
    const Vec2 middle = camera->WorldToScreen(c.position);
    EXPECT_NEAR(middle.x, 640, 1e-3);
    EXPECT_NEAR(middle.y, 360, 1e-3);
    for (Vec2 screen : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{13.5f, 700}, Vec2{640, 1}}) {
        const Vec2 back = camera->WorldToScreen(camera->ScreenToWorld(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-2) << screen.x << "," << screen.y;
        EXPECT_NEAR(back.y, screen.y, 1e-2) << screen.x << "," << screen.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraConversions,
                         ::testing::Values(CameraCase{"AtOrigin", {0, 0}, 0, 5}, CameraCase{"Moved", {12, -3}, 0, 5},
                                           CameraCase{"Turned", {2, 1}, 30, 5}, CameraCase{"Zoomed", {0, 0}, 0, 0.5f},
                                           CameraCase{"TurnedMovedZoomed", {-40, 7}, -135, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, AxesPointTheWaySdlExpects) {
    testing::TestWorld world;
    auto* camera = world.Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->SetPixelSize(1280, 720);
    // One unit up in the world is 72 pixels up the screen (smaller y); one unit right is 72 pixels right.
    EXPECT_NEAR(camera->WorldToScreen({0, 1}).y, 360 - 72, 1e-3);
    EXPECT_NEAR(camera->WorldToScreen({1, 0}).x, 640 + 72, 1e-3);
    // A camera turned 90 degrees counter-clockwise sees the world's +x going up the screen.
    camera->transform().SetRotation(90);
    const Vec2 right = camera->WorldToScreen({1, 0});
    EXPECT_NEAR(right.x, 640, 1e-3);
    EXPECT_NEAR(right.y, 360 + 72, 1e-3);
}

TEST(Camera, VisibilityOfWorldRectangles) {
    testing::TestWorld world;
    Entity* e = world.Create("Camera");
    e->transform().SetPosition({10, 0, 0});
    auto* camera = e->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->SetPixelSize(1280, 720);  // sees x 1.111..18.888, y -5..5
    struct Case {
        WorldRect rect;
        bool visible;
    } cases[] = {
        {WorldRect::FromCentre({10, 0}, {1, 1}), true},      // in the middle
        {WorldRect::FromCentre({19.3f, 0}, {1, 1}), true},   // overlaps the right edge
        {WorldRect::FromCentre({20, 0}, {1, 1}), false},     // just past it
        {WorldRect::FromCentre({10, 5.6f}, {1, 1}), false},  // above
        {WorldRect::FromCentre({10, -5.4f}, {1, 1}), true},  // half below the bottom edge
        {WorldRect::FromCentre({0, 0}, {2, 2}), false},      // left of the view
        {WorldRect::FromCentre({10, 0}, {100, 100}), true},  // covers the whole view
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera->IsVisible(c.rect), c.visible) << c.rect.min.x << "," << c.rect.min.y;
    }
}

TEST(Camera, MainIsTheFirstEnabledCamera) {
    testing::TestWorld world;
    auto* first = world.Create("First")->AddComponent<Camera>();
    auto* second = world.Create("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->entity().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    first->entity().SetActive(true);  // enlists again, after the second
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
}  // namespace rs
