// DisableOnInvisible: an entity whose sprite leaves the view of every camera goes back to the pool; one that
// has not been on screen yet stays.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"
#include "game/world/DisableOnInvisible.h"

namespace corvid {
namespace {

class DisableOnInvisibleTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Sprite bulletSprite;  // one unit square, pivot in the middle
    rs::Camera* camera = nullptr;

    DisableOnInvisibleTest() {
        // 1280 × 720 pixels at half-height 5: the view spans x in ±8.89 and y in ±5 around the camera.
        camera = world.Create("Camera")->AddComponent<rs::Camera>();
        camera->transform().SetPosition({0, 0, -10});
    }

    DisableOnInvisible* Bullet(rs::Vec2 at) {
        rs::Entity* e = world.Create("Bullet");
        e->transform().SetPosition({at, 0});
        e->AddComponent<rs::SpriteRenderer>()->sprite = &bulletSprite;
        return e->AddComponent<DisableOnInvisible>();
    }
    static void MoveTo(DisableOnInvisible* d, rs::Vec2 at) { d->transform().SetPosition({at, 0}); }
};

TEST_F(DisableOnInvisibleTest, LeavingTheScreenDeactivates) {
    DisableOnInvisible* d = Bullet({0, 0});
    world.Step();
    EXPECT_TRUE(d->isVisible());
    struct Row {
        rs::Vec2 at;
        bool active;
    };
    const Row rows[] = {
        {{9.3f, 0}, true},  // its left half still overlaps the right edge (8.89)
        {{-9.3f, 4.4f}, true},
        {{0, 5.6f}, false},  // wholly above the top edge
    };
    for (const Row& r : rows) {
        MoveTo(d, r.at);
        world.Step();
        EXPECT_EQ(d->entity().activeSelf(), r.active) << r.at.x << ", " << r.at.y;
    }
}

TEST_F(DisableOnInvisibleTest, AnEntityNotYetSeenStaysUntilItHasBeenOnScreenAndLeft) {
    DisableOnInvisible* d = Bullet({20, 0});  // spawned off screen, flying in
    world.Step(5);
    EXPECT_TRUE(d->entity().activeSelf());
    MoveTo(d, {8, 0});
    world.Step();
    EXPECT_TRUE(d->isVisible());
    MoveTo(d, {20, 0});
    world.Step();
    EXPECT_FALSE(d->entity().activeSelf());
    // Back from the pool somewhere off screen: it starts unseen again.
    d->entity().SetActive(true);
    world.Step(3);
    EXPECT_TRUE(d->entity().activeSelf());
}

TEST_F(DisableOnInvisibleTest, TheViewFollowsTheCameraAndAnyCameraKeepsItVisible) {
    DisableOnInvisible* d = Bullet({0, 0});
    world.Step();
    rs::Camera* other = world.Create("MapCamera")->AddComponent<rs::Camera>();
    other->transform().SetPosition({100, 0, -10});
    camera->transform().SetPosition({50, 0, -10});  // the main camera looks away
    MoveTo(d, {100, 0});                            // but the second one sees it
    world.Step();
    EXPECT_TRUE(d->entity().activeSelf());
    other->SetEnabled(false);
    world.Step();
    EXPECT_FALSE(d->entity().activeSelf());
}

TEST_F(DisableOnInvisibleTest, AHiddenSpriteCountsAsNotVisible) {
    DisableOnInvisible* d = Bullet({0, 0});
    world.Step();
    d->GetComponent<rs::SpriteRenderer>()->SetEnabled(false);
    world.Step();
    EXPECT_FALSE(d->entity().activeSelf());
    rs::Entity* bare = world.Create("NoSprite");
    bare->AddComponent<DisableOnInvisible>();
    world.Step(3);
    EXPECT_TRUE(bare->activeSelf()) << "without a sprite it is never seen, so it is never sent back";
}

}  // namespace
}  // namespace corvid
