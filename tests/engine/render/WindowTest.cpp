// The desktop window, with whatever video driver SDL finds: X11 under xvfb-run, or SDL's own offscreen driver
// on a machine without a display. Skipped when no driver works; every other render test draws offscreen.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "RenderFixture.h"

namespace rs::testing {
namespace {

TEST(RenderWindow, DrawsFullScreenTogglesAndScreenshotsWithTheSoftwareRenderer) {
    TempFolder folder;
    TestWorld world;
    RenderSystem render(
        world.runtime(),
        RenderSettings{
            .mode = RenderMode::Window, .width = 320, .height = 180, .softwareRenderer = true, .pollEvents = true});
    if (render.mode() != RenderMode::Window) GTEST_SKIP() << "no display here";
    ASSERT_TRUE(render.LoadAtlas(WriteTestAtlas(folder.path())));
    auto* camera = world.Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.5f;
    world.Create("Red")->AddComponent<SpriteRenderer>()->SetSprite("test/red");
    world.Step(3);
    EXPECT_EQ(render.lastFrame().drawCalls, 1);

    render.SetFullscreen(true);
    world.Step(3);
    EXPECT_TRUE(render.fullscreen());
    EXPECT_NE(SDL_GetWindowFlags(render.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    render.SetFullscreen(false);
    world.Step(3);

    // The window may have been resized by the window manager; the picture is whatever size it is now.
    const auto file = folder.path() / "window.png";
    ASSERT_TRUE(render.SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    const auto* px = static_cast<const Uint8*>(rgb->pixels) + (rgb->h / 2) * rgb->pitch + (rgb->w / 2) * 3;
    EXPECT_EQ(px[0], 255) << "the red sprite in the middle of the window";
    EXPECT_EQ(px[1], 0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
}

// A remembered window place counts only when the window's top edge can be found and grabbed on a display.
TEST(WindowPlacement, ARememberedPlaceOffEveryDisplayIsIgnored) {
    const std::vector<WindowPlacement> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlacement window;
        bool kept;
    } cases[] = {
        {"on the first display", {100, 50, 1280, 720}, true},
        {"on the second display", {2000, 100, 800, 600}, true},
        {"across both", {1500, 100, 1280, 720}, true},
        {"on a display unplugged since", {3500, 100, 800, 600}, false},
        {"its top above every display", {100, -500, 800, 600}, false},
        {"hanging off the left with a strip left", {-1200, 100, 1280, 720}, false},
        {"hanging off the left with enough left", {-1100, 100, 1280, 720}, true},
        {"below every display", {100, 1070, 800, 600}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.window.OnAnyDisplay(displays), c.kept) << c.what;
    EXPECT_FALSE((WindowPlacement{0, 0, 800, 600}.OnAnyDisplay({}))) << "no display known";
}

}  // namespace
}  // namespace rs::testing
