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
    RenderSystem render(world.runtime(), RenderSettings{.mode = RenderMode::Window, .width = 320, .height = 180,
                                                        .softwareRenderer = true, .pollEvents = true});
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

}  // namespace
}  // namespace rs::testing
