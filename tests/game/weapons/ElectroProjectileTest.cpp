/*
 * Fires a hand-built electro projectile at an enemy or a prop inside a physics world and checks
 * whether a thunder strike follows. The helper assembles the shot, the world moves it into the
 * target, and the results are read from the fixture's log of struck entities and from the pool of
 * strike effects.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/ElectroProjectile.h"
#include "game/weapons/Harmful.h"
#include "tests/game/elements/ElementsFixture.h"

namespace corvid {
namespace {

class ElectroProjectileTest : public ::testing::Test, public testing::ElementsFixture {
protected:
    /// An electro bullet at `at` flying right at 10 units a second, aimed at `hitTag`.
    ElectroProjectile* Shot(rs::Vec2 at, const char* hitTag, float damage) {
        rs::Entity* e = world.Create("Shot");
        // Kept inactive while it is assembled, so activation finds hitTag, rb and move already
        // set. Damage and velocity are given only after activation.
        e->SetActive(false);
        e->SetTag("Bullet");
        e->SetLayer(3);
        e->transform().SetPosition({at.x, at.y, 0});
        auto* rb = e->AddComponent<rs::Rigidbody2D>();
        rb->mass = 0.01f;
        rb->fixedRotation = true;
        e->AddComponent<rs::CircleCollider2D>()->radius = 0.1f;
        auto* move = e->AddComponent<MoveComponent2D>();
        move->Rb = rb;
        auto* p = e->AddComponent<ElectroProjectile>();
        p->hitTag = hitTag;
        p->rb = rb;
        p->move = move;
        e->SetActive(true);
        p->SetDamage(damage);
        p->SetVector({10, 0});
        return p;
    }
};

TEST_F(ElectroProjectileTest, AHitCallsDownAStrikeWithTheFlooredDamageThenTheShotEnds) {
    rs::Entity* enemy = Enemy("Grunt", {2, 0});
    ElectroProjectile* shot = Shot({0, 0}, "Enemy", 7.8f);
    EXPECT_EQ(shot->damage(), 7);
    // At 10 units a second the shot can cover 4 units in this time, enough to reach the enemy at
    // 2.
    StepSeconds(0.4f);
    ASSERT_EQ(log->struck.size(), 1u);
    EXPECT_EQ(log->struck[0], enemy);
    int strikes = 0;
    for (const auto& s : pool->GetAllPooledObjects("effects/thunder")) {
        // The pool also holds idle copies, so only active ones count as strikes.
        if (!s || !s->activeInHierarchy()) continue;
        ++strikes;
        EXPECT_EQ(s->GetComponentInChildren<Harmful>()->damageAmount, 7);
    }
    EXPECT_EQ(strikes, 1);
    EXPECT_FALSE(shot->entity().activeSelf()) << "no bounce or pierce left: the shot ends as any projectile";
}

TEST_F(ElectroProjectileTest, WhatTheShotIsNotAimedAtCallsNoStrike) {
    // Same place and flight as in the hit test; only the tag differs, so the tag alone must
    // prevent the strike.
    Enemy("Crate", {2, 0}, 100, "Prop");
    Shot({0, 0}, "Enemy", 5);
    StepSeconds(0.4f);
    EXPECT_TRUE(log->struck.empty());
}

}  // namespace
}  // namespace corvid
