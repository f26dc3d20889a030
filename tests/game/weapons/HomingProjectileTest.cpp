/*
 * Checks how a homing shot picks a target, accelerates toward it and replaces it when it is lost.
 * The fixture pools tagged enemies and homing bullets; the tests place enemies, fire one shot
 * upward, and compare its velocity before and after single fixed steps. Enemies must be placed
 * before firing, because the target is chosen as the shot leaves the pool.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/weapons/HomingProjectile.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace corvid {
namespace {

class HomingProjectileTest : public ::testing::Test, public testing::WeaponsFixture {
protected:
    HomingProjectileTest() {
        rs::Entity* grunt = world.runtime().BeginTemplate("Grunt");
        grunt->SetTag("Enemy");
        Pool("grunt", grunt, 3);
        rs::Entity* shot = BulletTemplate("Homing");
        auto* homing = shot->AddComponent<HomingProjectile>();
        homing->moveComponent = shot->GetComponent<MoveComponent2D>();
        homing->acceleration = 50;
        Pool("Homing", shot, 2);
    }
    rs::Entity* PlaceEnemy(rs::Vec2 at) {
        rs::Entity* e = pool->GetPooledObject("grunt");
        // The enemy is moved before it is activated, so it never appears active at its old place.
        e->transform().SetPosition({at, 0});
        e->SetActive(true);
        return e;
    }
    HomingProjectile* Fire() {
        Projectile* p = factory->SpawnProjectile(Recipe("Homing"), {0, 1}, {0, 0, 0});
        return p->GetComponent<HomingProjectile>();
    }
};

TEST_F(HomingProjectileTest, WithNoEnemyTheShotFliesStraight) {
    HomingProjectile* homing = Fire();
    EXPECT_EQ(homing->target(), nullptr);
    const rs::Vec2 before = homing->GetComponent<MoveComponent2D>()->vector();
    world.Step(1, 0.02f);
    // Exact equality is meant: without a target the step must not touch the velocity at all.
    EXPECT_EQ(homing->GetComponent<MoveComponent2D>()->vector(), before);
}

TEST_F(HomingProjectileTest, AcceleratesTowardItsTargetEveryFixedStep) {
    rs::Entity* enemy = PlaceEnemy({30, 0});
    HomingProjectile* homing = Fire();
    ASSERT_EQ(homing->target(), enemy) << "the target is picked when the shot leaves the pool";
    auto* move = homing->GetComponent<MoveComponent2D>();
    const rs::Vec2 before = move->vector();
    world.Step(1, 0.02f);  // one fixed step: +50 * 0.02 = 1 along x (the enemy is straight to the right)
    const rs::Vec2 after = move->vector();
    EXPECT_NEAR(after.x - before.x, 1.0f, 0.05f);
    EXPECT_NEAR(after.y, before.y, 0.05f) << "no drag on the test bullet";
}

TEST_F(HomingProjectileTest, ALostTargetIsReplacedAndThatStepLeavesTheFlightAlone) {
    rs::Entity* first = PlaceEnemy({30, 0});
    HomingProjectile* homing = Fire();
    ASSERT_EQ(homing->target(), first);
    // The second enemy is placed after the shot has locked on, so it cannot be the first choice,
    // and before the first one vanishes, so a replacement is ready.
    rs::Entity* second = PlaceEnemy({-30, 0});
    first->SetActive(false);
    auto* move = homing->GetComponent<MoveComponent2D>();
    const rs::Vec2 before = move->vector();
    // This step is spent on finding the new target; acceleration resumes only with the next one.
    world.Step(1, 0.02f);
    EXPECT_EQ(homing->target(), second);
    EXPECT_EQ(move->vector(), before);
    world.Step(1, 0.02f);
    // The new target lies to the left, so the x velocity must fall.
    EXPECT_LT(move->vector().x, before.x) << "then it turns toward the new target";
}

}  // namespace
}  // namespace corvid
