/*
 * Puts a player with 3 HP into a physics world and checks what contact damage and the shield do to
 * it. The base fixture wires the collider, the health and an event counter by hand; a test places
 * tagged bodies that overlap the player, steps the world and reads the health, the disable toggles
 * and the counter. The derived fixture adds a shield under the same player. Contacts arise in the
 * physics steps, so their effects are read only after stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenSystem.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PreventDamage.h"
#include "game/shared/Health.h"
#include "tests/game/player/FakePlayer.h"

namespace corvid::Player {
namespace {

/// Counts the raises of the events it is bound to.
class Counter : public rs::Component {
public:
    int blinks = 0, screenFlashes = 0, prevented = 0, shieldHits = 0, shieldUps = 0;
    void Blink() { ++blinks; }
    // Adds the argument instead of counting raises, so the 2 expected on death is a sum of flashes
    // and not a number of calls.
    void ScreenFlash(int times) { screenFlashes += times; }
    void Prevented() { ++prevented; }
    void ShieldHit() { ++shieldHits; }
    void ShieldUp() { ++shieldUps; }
};

class PlayerColliderTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Physics2D physics;
    rs::TweenSystem tweens;
    testing::FakePlayer* player = nullptr;
    Health* health = nullptr;
    PlayerCollider* collider = nullptr;
    rs::Entity* impact = nullptr;
    Counter* counter = nullptr;

    // The player stays inactive until its references and listeners are set, so its components wake
    // up fully wired; the closing step lets them run once before a test begins.
    PlayerColliderTest() {
        world.runtime().AddSystem(physics);
        world.runtime().AddSystem(tweens);
        counter = world.Create("Counter")->AddComponent<Counter>();
        rs::Entity* p = world.Create("Player");
        p->SetActive(false);
        p->SetTag("Player");
        auto* rb = p->AddComponent<rs::Rigidbody2D>();
        rb->bodyType = rs::RigidbodyType2D::Kinematic;
        player = p->AddComponent<testing::FakePlayer>();
        health = p->AddComponent<Health>();
        health->_maxHP = 3;
        player->health = health;
        rs::Entity* c = world.Create("Collider", p);
        c->AddComponent<rs::CircleCollider2D>()->radius = 0.5f;
        collider = c->AddComponent<PlayerCollider>();
        collider->playerController = p;
        collider->health = health;
        impact = world.Create("DeathImpact", p);
        // Off at the start, so finding it active after a death shows that the death switched it
        // on.
        impact->SetActive(false);
        collider->deathImpactSprite = impact;
        collider->flasher.AddListener(counter, &Counter::Blink);
        collider->damageScreenFlash.AddListener(counter, &Counter::ScreenFlash);
        health->onDamagePrevented.AddListener(counter, &Counter::Prevented);
        p->SetActive(true);
        world.Step(1);
    }

    /// A dynamic body with `tag` placed at `x`, touching the player from the right when x < 1.
    rs::Entity* Toucher(const char* tag, float x) {
        rs::Entity* e = world.Create(tag);
        e->SetTag(tag);
        // Two circles of radius 0.5 touch when their centres are less than 1 apart; at x = 0.9
        // they overlap by 0.1 from the start.
        e->transform().SetPosition({x, 0, 0});
        e->AddComponent<rs::Rigidbody2D>();
        e->AddComponent<rs::CircleCollider2D>()->radius = 0.5f;
        return e;
    }
    rs::Vec3 PlayerPosition() const { return player->entity().transform().position(); }
};

TEST_F(PlayerColliderTest, AnEnemyContactCostsOneHPKnocksBackAndBlinksForASecond) {
    Toucher("Enemy", 0.9f);
    world.Step(2);  // the contact happens in the first fixed step
    EXPECT_EQ(health->HP, 2);
    EXPECT_TRUE(health->isInvincible);
    EXPECT_TRUE(player->disableMove.value());
    EXPECT_EQ(counter->screenFlashes, 1);

    world.StepSeconds(0.3f);
    // Pushed away from the enemy (to the left) at 7 units per second for 0.2 s.
    EXPECT_NEAR(PlayerPosition().x, -1.4f, 0.15f);
    EXPECT_NEAR(PlayerPosition().y, 0.0f, 0.05f);
    EXPECT_FALSE(player->disableMove.value());

    // With the 0.3 s above this makes 1.1 s since the hit, just past the second of invincibility.
    world.StepSeconds(0.8f);
    EXPECT_FALSE(health->isInvincible);
    EXPECT_EQ(counter->blinks, 5);
}

TEST_F(PlayerColliderTest, ASecondContactWhileBlinkingOnlyRaisesDamagePrevented) {
    Toucher("Enemy", 0.9f);
    world.Step(2);
    ASSERT_EQ(health->HP, 2);
    // The knockback has already moved the player, so the second body is placed relative to where
    // the player is now.
    Toucher("HarmfulToPlayer", PlayerPosition().x + 0.9f);
    world.Step(2);
    EXPECT_EQ(health->HP, 2);
    EXPECT_EQ(counter->prevented, 1);
    EXPECT_EQ(counter->screenFlashes, 1);
}

TEST_F(PlayerColliderTest, HarmlessContactsAreIgnored) {
    // The same distance as the enemy in the other tests, so only the tag can make the difference.
    Toucher("Pickup", 0.9f);
    world.Step(3);
    EXPECT_EQ(health->HP, 3);
    EXPECT_FALSE(health->isInvincible);
}

TEST_F(PlayerColliderTest, DeathFreezesAndSquashesThePlayerAndEndsContacts) {
    health->HP = 1;
    Toucher("Enemy", 0.9f);
    world.Step(2);
    EXPECT_EQ(health->HP, 0);
    EXPECT_TRUE(collider->deathAnimPlayed());
    EXPECT_TRUE(player->disableMove.value());
    EXPECT_TRUE(player->disableAction.value());
    EXPECT_TRUE(impact->activeSelf());
    EXPECT_EQ(counter->screenFlashes, 2);
    EXPECT_FALSE(health->isInvincible);  // no blinking for the dead

    // A fresh contact on a dead player must not even reach the damage check, hence the 0 prevented
    // hits below.
    Toucher("Enemy", -0.9f);
    world.StepSeconds(2.1f);
    EXPECT_EQ(counter->prevented, 0);
    EXPECT_NEAR(collider->entity().transform().localScale().y, 0.0f, 1e-4f);
    // A surviving player gets movement back after 0.2 s; a dead one is still frozen after 2.1 s.
    EXPECT_TRUE(player->disableMove.value());
}

class PreventDamageTest : public PlayerColliderTest {
protected:
    PreventDamage* shield = nullptr;
    void AddShield(float cooldown) {
        rs::Entity* e = world.Create("HolyShield", &player->entity());
        // Inactive while it is set up, so that the raise of OnCooldownDone when the shield first
        // comes up is counted as well.
        e->SetActive(false);
        shield = e->AddComponent<PreventDamage>();
        shield->cooldownTime = cooldown;
        shield->OnDamagePrevented.AddListener(counter, &Counter::ShieldHit);
        shield->OnCooldownDone.AddListener(counter, &Counter::ShieldUp);
        e->SetActive(true);
        world.Step(1);
    }
};

TEST_F(PreventDamageTest, AbsorbsAHitThenGraceThenCooldownThenUpAgain) {
    AddShield(2.0f);
    ASSERT_TRUE(shield->isActive);
    EXPECT_TRUE(health->isInvincible);
    EXPECT_EQ(counter->shieldUps, 1);

    Toucher("Enemy", 0.9f);
    world.Step(2);
    EXPECT_EQ(health->HP, 3);
    EXPECT_EQ(counter->shieldHits, 1);
    health->HPChange(-1);  // during the grace: refused, the cooldown is not restarted
    EXPECT_EQ(counter->shieldHits, 1);

    world.StepSeconds(0.55f);
    EXPECT_FALSE(shield->isActive);
    EXPECT_FALSE(health->isInvincible);
    // At 0.55 + 1.8 = 2.35 s after the hit the shield is still down, and 0.3 s later it is up. A
    // cooldown of 2 s counted from the hit would have ended already, so it starts after the grace.
    world.StepSeconds(1.8f);
    EXPECT_FALSE(shield->isActive);
    world.StepSeconds(0.3f);
    EXPECT_TRUE(shield->isActive);
    EXPECT_TRUE(health->isInvincible);
    EXPECT_EQ(counter->shieldUps, 2);
}

TEST_F(PreventDamageTest, WaitsForTheBlinkingToEndBeforeComingUp) {
    AddShield(0.1f);
    health->HPChange(-1);
    world.StepSeconds(0.55f);  // grace over, shield down
    ASSERT_FALSE(shield->isActive);
    health->HPChange(-1);  // a real hit while the shield is down
    EXPECT_EQ(health->HP, 2);
    health->isInvincible = true;  // as the blinking after that hit does
    // Far longer than the 0.1 s cooldown, so only the invincibility can be holding the shield
    // down.
    world.StepSeconds(0.5f);
    EXPECT_FALSE(shield->isActive);
    health->isInvincible = false;
    world.Step(2);
    EXPECT_TRUE(shield->isActive);
    EXPECT_TRUE(health->isInvincible);
}

}  // namespace
}  // namespace corvid::Player
