/*
 * Steps a small world by fixed frame times and checks trails, particles, lines, the vision overlay
 * and screenshots, through their counters and through the colour of single pixels. A test sets up
 * a component, steps the world so that it updates and is drawn, then reads the last frame. A time
 * scale of 0 plays the part of a paused game. The full-screen keys are tested by handing SDL
 * events straight to the render system.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VisionOverlay.h"

namespace rs::testing {
namespace {

// The fixture's camera puts world point (x, y) at pixel (160 + 20x, 90 - 20y), which gives the
// pixel numbers in these tests: (-3, 0) is pixel (100, 90).
class Effects : public RenderFixture {};

TEST_F(Effects, TrailPointsLiveTheirTimeInScaledTime) {
    Entity* bullet = world.Create("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    trail->minVertexDistance = 0.05f;
    // Moving 0.1 units a frame of 0.02 s: a point every frame, each living 10 frames.
    for (int i = 0; i < 30; ++i) {
        bullet->transform().SetPosition({i * 0.1f, 0, 0});
        world.Step(1, 0.02f);
    }
    // A point is dropped once its age reaches 0.2 s, which leaves 10 points spaced 0.02 s apart.
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_LT(trail->oldestAge(), 0.2f);

    Time::setTimeScale(0);  // paused: nothing ages
    world.Step(50, 0.02f);
    EXPECT_EQ(trail->positionCount(), 10);
    Time::setTimeScale(1);

    trail->emitting = false;  // points already there fade out
    world.Step(5, 0.02f);
    // Five frames are 0.1 s, half of a point's life, so the older half is gone and nothing new has
    // replaced it.
    EXPECT_EQ(trail->positionCount(), 5);
    world.Step(5, 0.02f);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_EQ(render.lastFrame().items, 0);
}

TEST_F(Effects, TrailDrawsAndClearsWhenTakenAgain) {
    Entity* bullet = world.Create("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->time = 1;
    trail->startWidth = 0.5f;
    trail->startColor = {0, 1, 0, 1};
    trail->endColor = {0, 1, 0, 1};
    for (int i = 0; i <= 20; ++i) {
        bullet->transform().SetPosition({-4 + i * 0.2f, 0, 0});
        world.Step();
    }
    EXPECT_EQ(render.lastFrame().items, 1);
    EXPECT_TRUE(ColorNear(render.PixelAt(100, 90), {0, 1, 0, 1}));  // x = -3 lies on the trail
    bullet->SetActive(false);                                       // back to the pool ...
    bullet->transform().SetPosition({3, 3, 0});
    bullet->SetActive(true);  // ... and out again somewhere else: no streak from the old place
    // Points kept from before would be joined to (3, 3) by a long streak, so the trail has to be
    // empty at once, before any step.
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(Effects, ParticleBurstsRatesAndLifetimes) {
    Entity* e = world.Create("Sparks");
    auto* sparks = e->AddComponent<ParticleEmitter>();
    // The settings are made while the emitter is disabled, so that enabling it starts the cycle
    // with them in place.
    sparks->SetEnabled(false);
    sparks->rateOverTime = 0;
    sparks->bursts = {{0, 8}, {0.5f, 4}};
    sparks->duration = 1;
    sparks->loop = false;
    sparks->lifetimeMin = sparks->lifetimeMax = 0.7f;
    sparks->SetEnabled(true);

    world.Step(1, 0.1f);
    EXPECT_EQ(sparks->particleCount(), 8) << "the burst at 0 goes out with the first update";
    world.Step(5, 0.1f);  // 0.6 s: the second burst is out
    EXPECT_EQ(sparks->particleCount(), 12);
    Time::setTimeScale(0);
    world.Step(30, 0.1f);
    EXPECT_EQ(sparks->particleCount(), 12) << "paused particles neither age nor die";
    Time::setTimeScale(1);
    // The first eight are born with age 0 in the step that ends at 0.1 s. At 0.7 s of unpaused
    // time they are therefore 0.6 s old, and they reach their 0.7 s at 0.8 s, when the four from
    // the second burst are still alive.
    world.Step(1, 0.1f);
    EXPECT_EQ(sparks->particleCount(), 12) << "0.6 s old";
    world.Step(1, 0.1f);  // 0.7 s after they were born, the first eight have lived their time
    EXPECT_EQ(sparks->particleCount(), 4);
    world.Step(10, 0.1f);
    EXPECT_EQ(sparks->particleCount(), 0);
    EXPECT_FALSE(sparks->isPlaying()) << "one cycle only";
}

TEST_F(Effects, ParticleRateLoopsAndThePoolIsNeverExceeded) {
    Entity* e = world.Create("Smoke");
    auto* smoke = e->AddComponent<ParticleEmitter>();
    smoke->SetEnabled(false);
    smoke->rateOverTime = 20;
    smoke->bursts = {{0, 5}};
    smoke->duration = 0.5f;
    smoke->lifetimeMin = smoke->lifetimeMax = 10;
    smoke->maxParticles = 40;
    smoke->SetEnabled(true);
    world.Step(10, 0.1f);  // 1 s: 20 from the rate and 5 from each of two cycles' bursts
    EXPECT_EQ(smoke->particleCount(), 30);
    // Two more seconds would add 40 by rate and 20 by bursts, 90 in all. None dies within its 10 s
    // life, so it is maxParticles that holds the count at 40.
    world.Step(20, 0.1f);
    EXPECT_EQ(smoke->particleCount(), 40);
    smoke->Stop();
    smoke->Clear();
    world.Step();
    EXPECT_EQ(smoke->particleCount(), 0);
}

TEST_F(Effects, ParticlesColourAndMoveOverTheirLife) {
    Entity* e = world.Create("Burst");
    auto* p = e->AddComponent<ParticleEmitter>();
    p->SetEnabled(false);
    p->rateOverTime = 0;
    p->bursts = {{0, 1}};
    p->loop = false;
    p->spreadAngle = 0;  // straight along +x
    p->speedMin = p->speedMax = 2;
    p->lifetimeMin = p->lifetimeMax = 2;
    p->startSize = 0.5f;
    p->colorOverLife = {{0, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 1}}, {1, {0, 0, 1, 0}}};
    // 0.25 lies halfway between the red key at 0 and the blue key at 0.5, so the result is half of
    // each.
    EXPECT_TRUE(ColorNear(p->ColorAt(0.25f), {0.5f, 0, 0.5f, 1}));
    p->SetEnabled(true);
    world.Step(1, 0.1f);   // born at the entity
    world.Step(10, 0.1f);  // 1 s old: 2 units along, half its life: blue
    // At 2 units per second the particle is 40 pixels to the right after 1 s. The origin is black
    // because the single particle has left it.
    EXPECT_TRUE(ColorNear(render.PixelAt(160 + 40, 90), {0, 0, 1, 1}));
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90), {0, 0, 0, 1}));
}

TEST_F(Effects, LineFramesCycleInScaledTime) {
    Entity* e = world.Create("Laser");
    auto* line = e->AddComponent<LineRenderer>();
    line->points = {{-5, 0, 0}, {5, 0, 0}};
    line->startWidth = line->endWidth = 1;
    line->frames = {render.FindSprite("test/red"), render.FindSprite("test/green")};
    line->frameRate = 5;  // 0.2 s a frame
    // The checks fall in the middle of a frame, away from its edges: 0.1 s is in frame 0, 0.3 s in
    // frame 1, and 0.5 s in a third slot that wraps round to frame 0.
    world.Step(1, 0.1f);
    EXPECT_EQ(line->currentFrame(), 0);
    EXPECT_TRUE(ColorNear(render.PixelAt(60, 90), {1, 0, 0, 1}));
    world.Step(2, 0.1f);
    EXPECT_EQ(line->currentFrame(), 1);
    EXPECT_TRUE(ColorNear(render.PixelAt(250, 90), {0, 1, 0, 1}));
    Time::setTimeScale(0);
    world.Step(5, 0.1f);
    EXPECT_EQ(line->currentFrame(), 1);
    Time::setTimeScale(1);
    world.Step(2, 0.1f);
    EXPECT_EQ(line->currentFrame(), 0);
    EXPECT_EQ(render.lastFrame().drawCalls, 1);
}

TEST_F(Effects, LineWidthFollowsItsLength) {
    Entity* e = world.Create("Guide");
    auto* line = e->AddComponent<LineRenderer>();
    line->points = {{-6, 0, 0}, {0, 0, 0}, {6, 0, 0}};
    line->startWidth = 2;
    line->endWidth = 0;
    world.Step();
    EXPECT_TRUE(ColorNear(render.PixelAt(40, 90 - 15), {1, 1, 1, 1}));   // x -6: 2 wide, 0.75 up is inside
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90 - 15), {0, 0, 0, 1}));  // x 0: 1 wide, 0.75 up is outside
    // Halfway along, the width is 1 unit, which reaches 10 pixels to either side of the line: 8
    // pixels up is lit, 15 is not.
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90 - 8), {1, 1, 1, 1}));
}

TEST_F(Effects, VisionOverlayOpensAroundItsEntitySizedByItsScale) {
    AddSprite("test/white", {0, 0})->transform().SetLocalScale({20, 20, 1});  // a lit floor
    Entity* player = world.Create("Player");
    player->transform().SetPosition({-2, 0, 0});
    auto* vision = player->AddComponent<VisionOverlay>();
    vision->radius = 2;
    vision->darkness = {0, 0, 0, 1};
    world.Step();
    EXPECT_TRUE(ColorNear(render.PixelAt(120, 90), {1, 1, 1, 1})) << "the centre is clear";
    // A radius of 2 units is 40 pixels around the player at pixel 120, so 45 pixels out is beyond
    // the soft edge.
    EXPECT_TRUE(ColorNear(render.PixelAt(120 + 45, 90), {0, 0, 0, 1})) << "past the radius it is dark";
    EXPECT_TRUE(ColorNear(render.PixelAt(300, 20), {0, 0, 0, 1}));
    const float rim = render.PixelAt(120 + 30, 90).r;  // 0.75 of the radius: in the soft edge
    EXPECT_GT(rim, 0.05f);
    EXPECT_LT(rim, 0.95f);

    player->transform().SetLocalScale({2, 2, 1});  // the opening doubles
    world.Step();
    // The radius is now 4 units or 80 pixels, so 30 pixels out is only 0.375 of the way to the
    // edge.
    EXPECT_TRUE(ColorNear(render.PixelAt(120 + 30, 90), {1, 1, 1, 1})) << "what was the rim is clear";
    EXPECT_FLOAT_EQ(vision->worldRadius(), 4);

    // Eyes on a higher layer shine through the dark.
    AddSprite("test/red", {6, 3}, 200);
    world.Step();
    EXPECT_TRUE(ColorNear(render.PixelAt(280, 30), {1, 0, 0, 1}));
}

TEST_F(Effects, ScreenshotWritesTheLastFrame) {
    AddSprite("test/blue", {0, 0});
    world.Step();
    const auto file = folder.path() / "shot.png";
    ASSERT_TRUE(render.SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 180);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    // RGB24 stores red, green and blue in 3 bytes per pixel. The row is found by pitch, not by
    // width times 3, because SDL may pad rows. This is pixel (160, 90), in the middle of the blue
    // sprite.
    const auto* px = static_cast<const Uint8*>(rgb->pixels) + 90 * rgb->pitch + 160 * 3;
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
}

TEST_F(Effects, ScheduledScreenshotWaitsForItsTime) {
    const auto file = folder.path() / "later.png";
    render.ScheduleScreenshot(file, 0.5);
    // 0.4 s is short of the 0.5 s asked for and 0.6 s in all is past it, so the test does not
    // depend on the exact frame.
    world.StepSeconds(0.4f);
    EXPECT_FALSE(std::filesystem::exists(file));
    world.StepSeconds(0.2f);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(render.screenshotPending());
}

TEST_F(Effects, FullScreenKeysToggleTheChoiceAndAnnounceIt) {
    std::vector<bool> announced;
    struct Listener {
        std::vector<bool>* seen;
        void Changed(bool on) { seen->push_back(on); }
    } listener{&announced};
    render.fullscreenChanged.AddListener(&listener, &Listener::Changed);
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    SDL_Event altEnter = f11;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    SDL_Event enter = f11;
    enter.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(render.HandleEvent(f11));
    EXPECT_TRUE(render.fullscreen());
    EXPECT_TRUE(render.HandleEvent(altEnter));
    EXPECT_FALSE(render.fullscreen());
    EXPECT_FALSE(render.HandleEvent(enter)) << "Enter alone is the game's";
    render.SetFullscreen(false);  // no change: no announcement
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace rs::testing
