/*
 * Follows projectiles from the factory through contact to their return to the pool, covering
 * damage rounding, bounce, pierce, knockback and explosions. Shots are spawned from pooled
 * templates and moved by physics, while a log component records the kill and impact notifications
 * in the order they are posted. The explosive tests build on the same fixture, adding a bomb and a
 * blast pool and a counter of activated blasts. Much depends on order: a kill is announced before
 * the impact, and before the projectile decides whether it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "game/core/NotificationExtensions.h"
#include "game/world/TimeToLive.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace corvid {
namespace {

constexpr float kRadToDeg = 57.2957795f;
// Gives degrees from the positive x axis, from -180 to 180, so a shot flying left reads close to
// either end.
float AngleOf(rs::Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

/// Writes down the projectile notifications in order; may grant a pierce on a kill.
class ProjectileLog : public rs::Component {
public:
    std::vector<std::string> lines;
    bool pierceOnKill = false;
    ProjectileLog() = default;
    // No particular sender is named, so one log hears the shots of several projectiles.
    void Watch() {
        AddObserver(this, NotificationHandler::Bind(this, &ProjectileLog::OnKill), Projectile::KillEvent);
        AddObserver(this, NotificationHandler::Bind(this, &ProjectileLog::OnImpact), Projectile::ImpactEvent);
    }
    // A kill carries the collision as its argument and the projectile as its sender. The pierce is
    // added inside the handler, so the projectile finds it when it goes on with the same contact.
    void OnKill(const NotificationArg& sender, const NotificationArg& e) {
        const rs::Collision2D* c = e.As<const rs::Collision2D>();
        lines.push_back(std::string("kill ") + (c && c->otherEntity ? c->otherEntity->name() : "?"));
        if (pierceOnKill) {
            if (Projectile* p = sender.As<Projectile>()) p->piercing += 1;
        }
    }
    // An impact carries the entity that was hit, not the collision, hence the different cast.
    void OnImpact(const NotificationArg&, const NotificationArg& e) {
        const rs::Entity* hit = e.As<rs::Entity>();
        lines.push_back("impact " + (hit ? hit->name() : std::string("?")));
    }

protected:
    // Takes back both registrations from Watch with the same handler and event pairs, so no
    // notification reaches a destroyed log.
    void OnDestroy() override {
        RemoveObserver(this, NotificationHandler::Bind(this, &ProjectileLog::OnKill), Projectile::KillEvent);
        RemoveObserver(this, NotificationHandler::Bind(this, &ProjectileLog::OnImpact), Projectile::ImpactEvent);
    }
};

class ProjectileTest : public ::testing::Test, public testing::WeaponsFixture {
protected:
    ProjectileLog* log = nullptr;
    // The fixture base is built first, so the pool and the world already exist here.
    ProjectileTest() {
        Pool("Shot", BulletTemplate("Shot"));
        log = world.Create("Log")->AddComponent<ProjectileLog>();
        log->Watch();
    }
    Projectile* Fire(rs::Vec2 direction, float damage, int bounce = 0, int piercing = 0) {
        return factory->SpawnProjectile(Recipe("Shot", damage, bounce, piercing), direction, {0, 0, 0});
    }
    static void Name(Health* h, const char* name) { h->entity().SetName(name); }
};

TEST_F(ProjectileTest, TheFactorySetsUpAPooledProjectile) {
    // Damage times multiplier is rounded down but never below 1: 2.7 gives 2, 0.3 gives 1, 3 * 0.1
    // gives 1, and 3 * 1.5 = 4.5 gives 4.
    const struct {
        float damage, multiplier, size;
        int expectedDamage;
    } cases[] = {{2.7f, 1, 1, 2}, {0.3f, 1, 1, 1}, {3, 0.1f, 2, 1}, {3, 1.5f, 0.5f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage * c.multiplier);
        ProjectileRecipe r = Recipe("Shot", c.damage, 2, 3);
        r.size = c.size;
        Projectile* p = factory->SpawnProjectile(r, {0, 2}, {1, 2, 0}, c.multiplier);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->entity().parent(), &pool->entity());
        EXPECT_TRUE(p->entity().activeSelf());
        EXPECT_EQ(p->harm->damageAmount, c.expectedDamage);
        // The knockback is the same in each row: the damage multiplier does not scale it.
        EXPECT_FLOAT_EQ(p->kb->knockbackForce, 3);
        EXPECT_EQ(p->bounce, 2);
        EXPECT_EQ(p->piercing, 3);
        // The direction has length 2 but the speed is still 10, so only its heading counts.
        EXPECT_NEAR(p->move->vector().y, 10, 1e-4f);
        EXPECT_NEAR(p->rb->rotation(), 90, 1e-3f);
        EXPECT_FLOAT_EQ(p->entity().transform().localScale().x, c.size);
        EXPECT_FLOAT_EQ(p->entity().transform().position().x, 1);
        // Gives the shot back to the pool before the next row spawns one.
        p->entity().SetActive(false);
    }
}

TEST_F(ProjectileTest, ExactlyLethalDamagePostsTheKillBeforeTheImpact) {
    Name(Enemy({1.5f, 0}, 3), "Exact");
    Name(Enemy({1.5f, 5}, 4), "Tough");
    Fire({1, 0}, 3);
    // This target is about 5.2 units away against 1.5 for the other, so its impact is logged last.
    // It has 4 health against 3 damage and survives, so no kill line appears for it.
    Fire({1.5f, 5}, 3);  // towards the tough one, from the origin
    world.StepSeconds(0.8f);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"kill Exact", "impact Exact", "impact Tough"}));
}

TEST_F(ProjectileTest, BounceThenPierceThenBackToThePool) {
    // A fixed seed makes the random turn of the bounce repeatable.
    rs::Random::Seed(7);
    Health* right = Enemy({1.5f, 0}, 100);
    Projectile* p = Fire({1, 0}, 1, 1, 1);
    world.StepSeconds(0.25f);
    ASSERT_EQ(right->HP, 99);
    EXPECT_EQ(p->bounce, 0);
    EXPECT_EQ(p->piercing, 1);
    // Sent back the way it came, turned by at most 45 degrees, at the same speed.
    const rs::Vec2 v = p->move->vector();
    EXPECT_NEAR(v.Length(), 10, 1e-3f);
    const float back = std::fabs(AngleOf(v));
    // Straight back is 180 degrees; a turn of up to 45 either way leaves at least 135.
    EXPECT_GE(back, 135 - 1e-3f);

    // Put two more enemies in its way.
    const rs::Vec2 pos = p->entity().transform().position().xy();
    const rs::Vec2 dir = v.Normalized();
    const rs::Vec2 side{-dir.y * 0.34f, dir.x * 0.34f};  // glancing hits, so the pierced body does not block it
    // At 10 units a second each wait covers 2.5 units: the first enemy, 1.5 ahead, is reached in
    // one wait and the second, 3.5 ahead, in the next. An offset of 0.34 against a radius of 0.3
    // means that only the edges touch.
    Health* first = Enemy(pos + dir * 1.5f + side, 100, 0.3f);
    Health* second = Enemy(pos + dir * 3.5f - side, 100, 0.3f);
    world.StepSeconds(0.25f);
    EXPECT_EQ(first->HP, 99);
    EXPECT_EQ(p->piercing, 0);
    EXPECT_TRUE(p->entity().activeSelf());
    world.StepSeconds(0.25f);
    EXPECT_EQ(second->HP, 99);
    // Bounce and pierce are both used up by now, so this hit ends the shot.
    EXPECT_FALSE(p->entity().activeSelf());
}

TEST_F(ProjectileTest, BounceTurnsAreWholeDegreesBelowFortyFive) {
    // Facing right, moving right at speed 10: the reflected direction is straight back; the turn is what is
    // left of it.
    Projectile* p = Fire({1, 0}, 1, 1000, 0);
    rs::Entity* target = world.Create("Enemy");
    target->SetTag("Enemy");
    rs::Collision2D c;
    c.otherEntity = target;
    std::vector<int> seen;
    for (int i = 0; i < 400; ++i) {
        // Velocity and bounce are restored each round, so each contact starts alike and only the
        // random turn differs.
        p->move->SetVector({10, 0});
        p->bounce = 1;
        // The contact handler as physics calls it.
        rs::ComponentCallbacks::CollisionEnter(*p, c);
        // Measures the turn away from straight back. A heading of -170 gives -350, which the next
        // line folds to 10.
        float turn = AngleOf(p->move->vector()) - 180;
        if (turn < -180) turn += 360;
        EXPECT_NEAR(turn, std::round(turn), 1e-2f);
        seen.push_back(static_cast<int>(std::lround(turn)));
    }
    // The range includes -45 but stops at 44, one short of 45.
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), -45);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 44);
}

TEST_F(ProjectileTest, APierceGrantedOnTheKillIsUsedOnTheSameContact) {
    log->pierceOnKill = true;
    // Off the bullet's line a little: a solid body struck dead centre would stop the bullet.
    Health* victim = Enemy({1.5f, 0.35f}, 2);
    // The shot starts with no pierce. The kill grants one, the same contact spends it, and the
    // shot flies on to take this enemy from 50 to 48, where it ends.
    Health* behind = Enemy({3.5f, -0.35f}, 50);
    Projectile* p = Fire({1, 0}, 2);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(victim->isDead());
    EXPECT_EQ(behind->HP, 48);
    EXPECT_FALSE(p->entity().activeSelf());
}

TEST_F(ProjectileTest, KnockbackPushesAlongTheBulletsFlight) {
    Health* target = Enemy({1.5f, 0}, 50);
    Fire({1, 0}, 1);
    world.StepSeconds(0.2f);
    const rs::Vec2 pushed = target->GetComponent<MoveComponent2D>()->vector();
    EXPECT_GT(pushed.x, 2.5f);
    EXPECT_NEAR(pushed.y, 0, 0.1f);
}

TEST_F(ProjectileTest, ContactsWithOtherTagsAreIgnored) {
    Health* friendHealth = Enemy({1.5f, 0}, 5);
    friendHealth->entity().SetTag("Player");
    Projectile* p = Fire({1, 0}, 1);
    // In this time the shot travels about 3 units, well past the entity at 1.5.
    world.StepSeconds(0.3f);
    EXPECT_EQ(friendHealth->HP, 5);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_TRUE(p->entity().activeSelf());
}

/// Counts activations of the explosion copies.
class ExplosionCount : public rs::Component {
public:
    // Shared by all copies, since the pool creates them and the test holds none of them; it has to
    // be reset for each test.
    static inline int enabled = 0;

protected:
    void OnEnable() override { ++enabled; }
};

class ExplosiveProjectileTest : public ProjectileTest {
protected:
    // The bomb refers to its blast only by the pool tag, so the tag here and the name given to
    // Pool must agree. At 10 units a second the bomb's 0.3 s lifetime allows about 3 units of
    // flight.
    ExplosiveProjectileTest() {
        rs::Entity* bomb = BulletTemplate<ExplosiveProjectile>("Bomb");
        bomb->GetComponent<ExplosiveProjectile>()->explosionOPTag = "Blast";
        bomb->AddComponent<TimeToLive>()->lifetime = 0.3f;
        Pool("Bomb", bomb);
        rs::Entity* blast = world.runtime().BeginTemplate("Blast");
        blast->AddComponent<rs::Rigidbody2D>()->bodyType = rs::RigidbodyType2D::Kinematic;
        blast->AddComponent<rs::CircleCollider2D>()->radius = 1.0f;
        blast->AddComponent<Harmful>()->hitTag = "Enemy";
        blast->AddComponent<TimeToLive>()->lifetime = 0.2f;
        blast->AddComponent<ExplosionCount>();
        ExplosionCount::enabled = 0;
        Pool("Blast", blast);
        ExplosionCount::enabled = 0;  // the pool's own copies do not count
        world.Step(1);
    }
    Projectile* Throw(rs::Vec2 direction, float damage, float size = 1) {
        ProjectileRecipe r = Recipe("Bomb", damage);
        r.size = size;
        return factory->SpawnProjectile(r, direction, {0, 0, 0});
    }
};

TEST_F(ExplosiveProjectileTest, TheLastHitLeavesAnExplosionThatHurtsTheCrowd) {
    Health* hit = Enemy({1.5f, 0}, 20);
    // About 1.28 units from the enemy that is hit: inside the blast, whose radius of 1 is scaled
    // to 1.5. The far one stands 4.5 units away and stays unhurt.
    Health* near = Enemy({2.3f, 1.0f}, 20);
    Health* far = Enemy({6, 0}, 20);
    Projectile* bomb = Throw({1, 0}, 7.9f, 1.5f);
    EXPECT_EQ(static_cast<ExplosiveProjectile*>(bomb)->damage(), 7);
    // Stops as soon as the bomb is gone, so the blast is examined while its own 0.2 s lifetime
    // still runs.
    for (int i = 0; i < 30 && bomb->entity().activeSelf(); ++i) world.Step(1);
    EXPECT_FALSE(bomb->entity().activeSelf());
    EXPECT_EQ(ExplosionCount::enabled, 1);
    const auto& blasts = pool->GetAllPooledObjects("Blast");
    bool found = false;
    for (const auto& b : blasts) {
        if (b && b->activeSelf()) {
            found = true;
            EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.5f);
            // The size scales the blast in the plane only; z keeps its value.
            EXPECT_FLOAT_EQ(b->transform().localScale().z, 1.0f);
        }
    }
    EXPECT_TRUE(found);
    // Gives physics a few steps to report the blast's contacts. Damage of 7.9 was floored to 7, so
    // 20 becomes 13.
    world.Step(3);
    EXPECT_EQ(hit->HP, 13);  // the bomb's own Harmful is not armed; the blast deals the damage
    EXPECT_EQ(near->HP, 13);
    EXPECT_EQ(far->HP, 20);
}

TEST_F(ExplosiveProjectileTest, ExplodesAtTheEndOfItsLifetimeButNotWhenTheSceneIsLeft) {
    Projectile* bomb = Throw({0, 1}, 3);
    // Nothing stands in the way, so only the 0.3 s lifetime can end this bomb.
    world.StepSeconds(0.4f);
    EXPECT_FALSE(bomb->entity().activeSelf());
    EXPECT_EQ(ExplosionCount::enabled, 1);

    Throw({0, 1}, 3);
    // Two steps leave the second bomb in flight when the scene changes. The count stays at 1 from
    // the first bomb, showing that being removed with the scene sets off no blast.
    world.Step(2);
    world.RegisterScene("Elsewhere", [](rs::Runtime&, rs::Scene&) {});
    world.runtime().LoadScene("Elsewhere");
    world.Step(2);
    EXPECT_EQ(ExplosionCount::enabled, 1);
}

}  // namespace
}  // namespace corvid
