// Draws one small night scene with every kind of renderer and writes it to render_showcase.png in the working
// folder, so a person can look at what the renderers make. The checks below read a few of its pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VisionOverlay.h"

namespace rs::testing {
namespace {

TEST(RenderShowcase, NightSceneWithEveryRenderer) {
    TempFolder folder;
    TestWorld world;
    RenderSystem render(world.runtime(), RenderSettings{.mode = RenderMode::Offscreen, .width = 640, .height = 360});
    ASSERT_TRUE(render.LoadAtlas(WriteTestAtlas(folder.path())));
    auto* camera = world.Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 6;  // 30 pixels per unit
    camera->backgroundColor = {0.03f, 0.04f, 0.10f, 1};

    auto sprite = [&](const char* name, Vec2 at, float scale, float turn, Color tint, int layer, int order = 0) {
        Entity* e = world.Create(name);
        e->transform().SetPosition({at, 0});
        e->transform().SetLocalScale({scale, scale, 1});
        e->transform().SetRotation(turn);
        auto* r = e->AddComponent<SpriteRenderer>();
        r->SetSprite(name);
        r->color = tint;
        r->sortingLayer = layer;
        r->sortingOrder = order;
        return r;
    };
    // Ground tiles in two shades.
    for (int y = -7; y <= 7; ++y) {
        for (int x = -11; x <= 11; ++x) {
            const float shade = (x + y) % 2 == 0 ? 0.20f : 0.16f;
            sprite("test/white", {x * 1.0f, y * 1.0f}, 0.96f, 0, {shade, shade * 1.1f, shade * 1.6f, 1}, -10);
        }
    }
    // The player (green, turned), a flashing enemy, a locked one, creatures in the dark with eyes above it.
    auto* player = sprite("test/green", {0, 0}, 1.2f, 20, Color::White(), 0, 10);
    sprite("test/red", {3, 1.5f}, 1, 0, Color::White(), 0)->material = Material::Flash;
    sprite("test/red", {-3, -1.5f}, 1, -30, Color::White(), 0)->material = Material::Locked;
    sprite("test/blue", {2.5f, -2}, 0.8f, 45, Color::White(), 0);
    for (Vec2 eye : {Vec2{-7, 3}, Vec2{-6.5f, 3}, Vec2{7, -3.5f}, Vec2{7.5f, -3.5f}}) {
        sprite("test/dot", eye, 0.3f, 0, {1, 0.85f, 0.2f, 1}, 200);
    }
    // An animated marker cycling through the test animation.
    auto* marker = sprite("test/red", {-2, 2.5f}, 0.6f, 0, Color::White(), 0);
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Cycle", *render.atlas().FindAnimation("test/cycle"), 0.25f, true}};
    marker->entity().AddComponent<Animator>()->controller = controller;

    // A laser from the player towards the flashing enemy, animated, thinning at its end.
    auto* laser = world.Create("Laser")->AddComponent<LineRenderer>();
    laser->points = {{0.6f, 0.3f, 0}, {2.2f, 1.1f, 0}, {2.6f, 1.3f, 0}};
    laser->startWidth = 0.35f;
    laser->endWidth = 0.1f;
    laser->frames = {render.FindSprite("test/red"), render.FindSprite("test/white")};
    laser->frameRate = 8;
    laser->sortingOrder = 5;

    // A bullet with a trail curving round the player.
    Entity* bullet = world.Create("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->time = 0.6f;
    trail->startWidth = 0.3f;
    trail->startColor = {0.4f, 0.9f, 1, 1};
    trail->endColor = {0.4f, 0.9f, 1, 0};
    auto* head = bullet->AddComponent<SpriteRenderer>();
    head->sprite = render.FindSprite("test/dot");
    head->sortingOrder = 6;

    // Sparks bursting from the blue creature.
    Entity* sparksAt = world.Create("Sparks");
    sparksAt->transform().SetPosition({2.5f, -2, 0});
    auto* sparks = sparksAt->AddComponent<ParticleEmitter>();
    sparks->SetEnabled(false);
    sparks->sprite = render.FindSprite("test/dot");
    sparks->bursts = {{0, 40}};
    sparks->rateOverTime = 30;
    sparks->speedMin = 0.5f;
    sparks->speedMax = 2.5f;
    sparks->lifetimeMin = 0.5f;
    sparks->lifetimeMax = 1.2f;
    sparks->startSize = 0.35f;
    sparks->endSizeScale = 0.3f;
    sparks->colorOverLife = {{0, {1, 0.9f, 0.4f, 1}}, {0.5f, {1, 0.45f, 0.1f, 0.9f}}, {1, {0.6f, 0.1f, 0.05f, 0}}};
    sparks->sortingOrder = 8;
    sparks->SetEnabled(true);

    // The night around the player.
    auto* vision = player->entity().AddComponent<VisionOverlay>();
    vision->radius = 4.5f;

    for (int frame = 0; frame < 45; ++frame) {
        const float t = frame / 60.0f;
        bullet->transform().SetPosition({3 * std::cos(t * 5 - 1), 3 * std::sin(t * 5 - 1), 0});
        world.Step();
    }
    const auto file = std::filesystem::current_path() / "render_showcase.png";
    ASSERT_TRUE(render.SaveScreenshot(file));
    std::printf("Showcase picture: %s (%d draw calls, %d items)\n", file.c_str(), render.lastFrame().drawCalls,
                render.lastFrame().items);

    EXPECT_GT(render.PixelAt(320, 180).g, 0.8f) << "the player in the middle";
    const Color flash = render.PixelAt(320 + 90, 180 - 45);  // in the soft edge of the light, so a little dimmed
    EXPECT_GT(flash.r, 0.6f) << "the flashing enemy is a white silhouette";
    EXPECT_NEAR(flash.g, flash.r, 0.02f);
    EXPECT_NEAR(flash.b, flash.r, 0.02f);
    EXPECT_LT(render.PixelAt(20, 20).r + render.PixelAt(20, 20).b, 0.1f) << "the corner is dark";
    const Color eye = render.PixelAt(320 - 210, 180 - 90);
    EXPECT_GT(eye.r, 0.7f) << "an eye shines through the dark";
    EXPECT_LE(render.lastFrame().drawCalls, 20);
}

}  // namespace
}  // namespace rs::testing
