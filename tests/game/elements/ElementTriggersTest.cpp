// The element triggers: on-hit chances and tag tests, contact, the fire trail counted in distance walked, the
// reactions to a freeze taking hold, and the heal on burns.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/render/ParticleEmitter.h"
#include "game/effects/FlashSprite.h"
#include "game/elements/BurnOnCollision.h"
#include "game/elements/BurnOnFreeze.h"
#include "game/elements/BurnOnHit.h"
#include "game/elements/BurnOnWalk.h"
#include "game/elements/DamageOnFreeze.h"
#include "game/elements/FreezeOnCollision.h"
#include "game/elements/FreezeOnHit.h"
#include "game/elements/HealOnBurn.h"
#include "game/elements/ThunderOnHit.h"
#include "game/weapons/Projectile.h"
#include "game/world/DisableAction.h"
#include "tests/game/elements/ElementsFixture.h"
#include "tests/game/player/FakePlayer.h"

namespace corvid {
namespace {

using namespace PowerupSystem;

/// Posts impacts as a projectile would.
class FakeProjectile : public rs::Component {
public:
    // The component itself is the sender and the struck entity the argument, so a trigger can read
    // the shot's tag from the sender's entity.
    void Hit(rs::Entity* target) { PostNotification(this, Projectile::ImpactEvent, target); }
};

// Each test puts triggers on carriers, provokes them through impacts, contacts, walking, freezes
// or burns, and reads the result from the real systems and the notification log.
class ElementTriggersTest : public ::testing::Test, public testing::ElementsFixture {
protected:
    /// An entity under the player carrying the trigger, started.
    template <class T>
    T* Carry(rs::Entity* parent = nullptr) {
        rs::Entity* e = world.Create(std::string("Carrier"), parent ? parent : player);
        T* t = e->AddComponent<T>();
        // A trigger looks up its system or the player's health when it starts, so it needs this
        // frame before a test uses it. Fields set on the returned pointer are therefore set after
        // start-up.
        Step(1);
        return t;
    }
    FakeProjectile* Shooter(const std::string& tag) {
        rs::Entity* e = world.Create("Shot");
        e->SetTag(tag);
        return e->AddComponent<FakeProjectile>();
    }
};

// All three triggers listen at the same time, so every impact is judged by each of them and one
// row states all three outcomes. "Bullets" shows that the shot's tag must match whole, while
// "ChampionEnemy" counts as an enemy.
TEST_F(ElementTriggersTest, OnHitTriggersTestTheirChanceAndWhoHitWhat) {
    auto* burnOnHit = Carry<BurnOnHit>();
    auto* freezeOnHit = Carry<FreezeOnHit>();
    auto* thunderOnHit = Carry<ThunderOnHit>();
    ASSERT_EQ(burnOnHit->BurnSys, burn);
    ASSERT_EQ(freezeOnHit->FreezeSys, freeze);
    ASSERT_EQ(thunderOnHit->TGen, thunder);
    burnOnHit->burnDamge = 2;
    freezeOnHit->freezeDuration = 1;
    thunderOnHit->baseDamage = 3;
    const struct {
        const char* shot;
        const char* hit;
        float chance;
        bool burns, freezes, strikes;
    } cases[] = {
        {"Bullet", "Enemy", 1, true, true, true},
        {"Bullet", "ChampionEnemy", 1, true, true, true},
        {"Bullet", "Enemy", 0, false, false, false},
        {"Bullets", "Enemy", 1, false, false, true},  // the thunder asks no tag
        {"Untagged", "Enemy", 1, false, false, true},
        {"Bullet", "Player", 1, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + " on " + c.hit + " " + ::testing::PrintToString(c.chance));
        burnOnHit->chanceToHit = freezeOnHit->chanceToHit = thunderOnHit->chanceToHit = c.chance;
        rs::Entity* target = Enemy("Target", {0, 0}, 100, c.hit);
        // The log keeps growing over the rows, so it is emptied to count only this impact's
        // strike.
        log->struck.clear();
        Shooter(c.shot)->Hit(target);
        EXPECT_EQ(burn->IsBurning(target), c.burns);
        EXPECT_EQ(freeze->IsFrozen(target), c.freezes);
        EXPECT_EQ(log->struck.size(), c.strikes ? 1u : 0u);
        target->SetActive(false);
        // A strike lives 0.3 s; waiting 0.4 s lets it end before the next target appears on the
        // same spot.
        StepSeconds(0.4f);
    }
}

// At 0.3, about 300 of 1000 impacts should burn, with a standard deviation near 14.5, so the
// bounds lie more than three deviations away. The fixed seed makes the result repeatable. Burns
// are counted by announcement, so repeated burns on one target all count.
TEST_F(ElementTriggersTest, AnOnHitChanceIsTheShareOfImpactsThatTriggers) {
    rs::Random::Seed(5);
    auto* burnOnHit = Carry<BurnOnHit>();
    burnOnHit->chanceToHit = 0.3f;
    rs::Entity* target = Enemy("Target");
    FakeProjectile* shot = Shooter("Bullet");
    for (int i = 0; i < 1000; ++i) shot->Hit(target);
    EXPECT_GT(log->burns, 250);
    EXPECT_LT(log->burns, 350);
}

TEST_F(ElementTriggersTest, ContactTriggersActOnSolidAndTriggerContactsWithTheirTag) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        rs::Entity* carrier = world.Create("Ring");
        // Kept inactive while it is put together, so the collider's kind and the tags are set
        // before anything on it runs.
        carrier->SetActive(false);
        carrier->transform().SetPosition({10, 10, 0});
        carrier->AddComponent<rs::Rigidbody2D>()->bodyType = rs::RigidbodyType2D::Kinematic;
        auto* ring = carrier->AddComponent<rs::CircleCollider2D>();
        ring->radius = 0.5f;
        // Solid and trigger colliders report contacts through different callbacks, and both
        // triggers have to answer to either.
        ring->isTrigger = trigger;
        auto* burning = carrier->AddComponent<BurnOnCollision>();
        burning->hitTag = "Enemy";
        burning->burnDamage = 2;
        auto* freezing = carrier->AddComponent<FreezeOnCollision>();
        freezing->hitTag = "Enemy";
        freezing->duration = 1;
        carrier->SetActive(true);
        // The ring's 0.5 and the body's 0.3 reach 0.8, so a distance of 0.5 overlaps. The critter
        // overlaps equally on the other side, leaving the tag as the only difference.
        rs::Entity* enemy = Enemy("Enemy", {10.5f, 10});
        rs::Entity* critter = Enemy("Critter", {9.5f, 10}, 100, "Critter");
        Step(2);
        EXPECT_TRUE(burn->IsBurning(enemy));
        EXPECT_TRUE(freeze->IsFrozen(enemy));
        EXPECT_FALSE(burn->IsBurning(critter));
        EXPECT_FALSE(freeze->IsFrozen(critter));
        // Both rounds use the same place, so the first round's bodies must be out of play before
        // the second begins.
        for (rs::Entity* e : {carrier, enemy, critter}) e->SetActive(false);
        Step(1);
    }
}

// With a cast every 2 units, 50 steps of 0.1 walk 5 units, cast twice and leave 1. A single step
// of 5 casts only once and keeps 3 for later frames. Nineteen steps reach 1.9 and cast nothing.
TEST_F(ElementTriggersTest, TheFireTrailCastsEverySoManyUnitsWalkedOncePerFrameAtMost) {
    const struct {
        int frames;
        float perFrame;
        int casts;
        float left;
    } walks[] = {{50, 0.1f, 2, 1}, {1, 5, 1, 3}, {19, 0.1f, 0, 1.9f}};
    for (const auto& w : walks) {
        SCOPED_TRACE(::testing::PrintToString(w.frames) + " x " + ::testing::PrintToString(w.perFrame));
        // The player goes back to the origin before this round's trail exists, so the jump is not
        // part of its walk.
        player->transform().SetPosition({0, 0, 0});
        rs::Entity* near = Enemy("Enemy", {2, 1});
        near->AddComponent<rs::SpriteRenderer>();
        auto* flash = near->AddComponent<FlashSprite>();
        // Long enough that a flash begun by the first cast is still on when the walk ends.
        flash->duration = 10;
        rs::Entity* passive = Enemy("Critter", {2, -1}, 100, "PassiveEnemy");
        rs::Entity* far = Enemy("Enemy", {9, 0});
        auto* trail = Carry<BurnOnWalk>();
        auto* particles = world.Create("Particles", &trail->entity())->AddComponent<rs::ParticleEmitter>();
        particles->loop = false;
        particles->Stop();  // it started on creation
        trail->particles = particles;
        trail->soundFX = &thunderSound;  // any counted sound
        trail->range = 1.5f;
        trail->distanceToCast = 2;
        trail->burnDamage = 2;
        const int soundsBefore = thunderSound.playIndex;
        ASSERT_EQ(trail->BS, burn);
        for (int i = 0; i < w.frames; ++i) {
            const rs::Vec3 p = player->transform().position();
            player->transform().SetPosition({p.x + w.perFrame, p.y, 0});
            Step(1);
        }
        // playIndex cycles through 16 clips, so the difference is taken modulo 16: going from 15
        // to 1 counts as 2 plays.
        EXPECT_EQ((thunderSound.playIndex - soundsBefore + 16) % 16, w.casts);
        EXPECT_NEAR(trail->_distanceCtr, w.left, 1e-3f);
        // Walking slowly, the first cast comes near x = 2, one unit from this enemy and inside the
        // range of 1.5. The single long step casts at x = 5, more than 3 units away, so it sounds
        // but burns nobody here.
        EXPECT_EQ(burn->IsBurning(near), w.casts > 0 && w.perFrame < 1);
        EXPECT_EQ(flash->isFlashing(), burn->IsBurning(near));
        // Without looping, emission may be over while the emitter still plays, so either state
        // shows it was started.
        EXPECT_EQ(particles->isEmitting() || particles->isPlaying(), w.casts > 0);
        EXPECT_FALSE(burn->IsBurning(passive)) << "only entities tagged exactly Enemy";
        EXPECT_FALSE(burn->IsBurning(far));
        for (rs::Entity* e : {near, passive, far, &trail->entity()}) e->SetActive(false);
        Step(1);
    }
}

// The cost is a share of the maximum, rounded down: 25% of 50 is 12.5, so 12 are lost and 38
// remain; 25% of 10 costs 2. A champion pays its own 5%, 10 of 200. The critter loses hit points
// but does not burn.
TEST_F(ElementTriggersTest, AFreezeTakingHoldBurnsEnemiesAndCostsAShareOfTheMaximum) {
    auto* burnOnFreeze = Carry<BurnOnFreeze>();
    burnOnFreeze->burnDamage = 2;
    auto* damageOnFreeze = Carry<DamageOnFreeze>();
    damageOnFreeze->percentDamage = 0.25f;
    damageOnFreeze->championPercentDamage = 0.05f;
    const struct {
        const char* tag;
        int maxHP, hpAfter;
        bool burns;
    } cases[] = {{"Enemy", 50, 38, true}, {"ChampionEnemy", 200, 190, true}, {"Critter", 10, 8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        rs::Entity* target = Enemy("Target", {0, 0}, c.maxHP, c.tag);
        freeze->Freeze(target, 2);
        // No frame has passed, so both reactions ran inside the Freeze call, and no burn tick is
        // mixed into the hit points.
        EXPECT_EQ(target->GetComponent<Health>()->HP, c.hpAfter);
        EXPECT_EQ(burn->IsBurning(target), c.burns);
        freeze->Freeze(target, 5);  // a longer freeze on a frozen target is no new freeze
        EXPECT_EQ(target->GetComponent<Health>()->HP, c.hpAfter);
        target->SetActive(false);
        Step(1);
    }
}

// A share of 1 costs all 4 hit points, and the death listener deactivates the target while Freeze
// is still announcing. Freeze must notice this on return, or the target would stay listed and
// frozen and its ice would be left out of the pool.
TEST_F(ElementTriggersTest, AFreezeWhoseAnnouncementKillsItsTargetHoldsNothing) {
    auto* damageOnFreeze = Carry<DamageOnFreeze>();
    damageOnFreeze->percentDamage = 1;
    rs::Entity* target = Enemy("Target", {0, 0}, 4);
    auto* disable = target->AddComponent<DisableAction>();
    target->GetComponent<Health>()->onDeath.AddListener(disable, &DisableAction::Disable);
    freeze->Freeze(target, 3);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_FALSE(freeze->IsFrozen(target));
    EXPECT_FALSE(target->GetComponent<AIComponent>()->frozen);
    EXPECT_TRUE(AllHome("effects/ice"));
}

TEST_F(ElementTriggersTest, EveryBurnMayHealThePlayer) {
    auto* hub = player->AddComponent<testing::FakePlayer>();
    hub->health = player->AddComponent<Health>();
    hub->health->_maxHP = 5;
    Step(1);
    // Written after the frame in which Health starts, since start-up fills the hit points from the
    // maximum. Starting at 2 of 5 leaves room for a wrong extra heal to show.
    hub->health->HP = 2;
    auto* heal = Carry<HealOnBurn>();
    ASSERT_EQ(heal->playerHealth.get(), hub->health);
    rs::Entity* rock = world.Create("Rock");  // no health: not burned, but the burn is still announced
    // The first burn has no chance to heal and the second is certain to, so exactly one point is
    // gained: 2 becomes 3.
    for (const float chance : {0.0f, 1.0f}) {
        heal->chanceToHeal = chance;
        burn->Burn(rock, 1);
    }
    EXPECT_EQ(hub->health->HP, 3);
}

TEST_F(ElementTriggersTest, AHealOnBurnAwayFromThePlayerIsReported) {
    rs::Entity* stray = world.Create("Stray");
    // The carrier hangs under an entity that is not the player, so its start-up finds no health to
    // heal; the error names it by its path in the hierarchy.
    Carry<HealOnBurn>(stray);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "HealOnBurn on \"Stray/Carrier\""));
    burn->Burn(Enemy("Enemy"), 1);  // nothing to heal, nothing breaks
}

}  // namespace
}  // namespace corvid
