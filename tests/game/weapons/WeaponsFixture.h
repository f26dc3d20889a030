#pragma once
// A small battle for the weapon tests: physics, movement, a pool, the projectile factory, a player with stats,
// a gun aimed by a fake cursor through a camera at the origin, and helpers for bullets and enemies.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "game/shared/Health.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/MoveSystem2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/ExplosiveProjectile.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"
#include "game/weapons/Harmful.h"
#include "game/weapons/IAimCursor.h"
#include "game/weapons/Knockback.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileFactory.h"
#include "game/weapons/Shooter.h"
#include "tests/game/player/FakePlayer.h"

namespace corvid::testing {

/// Aims where the test says, in screen pixels.
class FakeCursor : public IAimCursor {
public:
    rs::Vec2 screen{640, 360};
    rs::Vec2 AimScreenPosition() const override { return screen; }
};

class WeaponsFixture {
public:
    rs::testing::TestWorld world;
    rs::Physics2D physics;
    FakeCursor cursor;
    ObjectPooler* pool = nullptr;
    ProjectileFactory* factory = nullptr;
    FakePlayer* player = nullptr;

    WeaponsFixture() {
        world.runtime().AddSystem(physics);
        IAimCursor::Instance = &cursor;
        world.Create("Movement")->AddComponent<MoveSystem2D>();
        pool = world.Create("Pool")->AddComponent<ObjectPooler>();
        factory = world.Create("Factory")->AddComponent<ProjectileFactory>();
        world.Create("Camera")->AddComponent<rs::Camera>();
        player = world.Create("Player")->AddComponent<FakePlayer>();
        world.Step(1);
    }
    ~WeaponsFixture() { IAimCursor::Instance = nullptr; }

    /// A bullet template: a light dynamic body that does not turn, a small disc, movement, projectile, harm and
    /// push, all aimed at "Enemy".
    template <class P = Projectile>
    rs::Entity* BulletTemplate(const std::string& name) {
        rs::Entity* t = world.runtime().BeginTemplate(name);
        t->SetTag("Bullet");
        auto* rb = t->AddComponent<rs::Rigidbody2D>();
        rb->mass = 0.01f;
        rb->fixedRotation = true;
        t->AddComponent<rs::CircleCollider2D>()->radius = 0.1f;
        auto* move = t->AddComponent<MoveComponent2D>();
        move->Rb = rb;
        auto* p = t->AddComponent<P>();
        auto* harm = t->AddComponent<Harmful>();
        auto* kb = t->AddComponent<Knockback>();
        harm->hitTag = kb->hitTag = p->hitTag = "Enemy";
        p->rb = rb;
        p->move = move;
        p->harm = harm;
        p->kb = kb;
        return t;
    }
    void Pool(const std::string& tag, rs::Entity* source, int amount = 4) {
        pool->AddObject(tag, source, amount, true);
    }

    /// A dynamic enemy disc at `position` with `hp` hit points.
    Health* Enemy(rs::Vec2 position, int hp, float radius = 0.5f) {
        rs::Entity* e = world.Create("Enemy");
        e->SetActive(false);
        e->SetTag("Enemy");
        e->transform().SetPosition({position.x, position.y, 0});
        auto* rb = e->AddComponent<rs::Rigidbody2D>();
        e->AddComponent<rs::CircleCollider2D>()->radius = radius;
        e->AddComponent<MoveComponent2D>()->Rb = rb;
        auto* h = e->AddComponent<Health>();
        h->_maxHP = hp;
        e->SetActive(true);
        return h;
    }

    /// A recipe for the pool tag with the given numbers.
    static ProjectileRecipe Recipe(const std::string& tag, float damage = 1, int bounce = 0, int piercing = 0) {
        ProjectileRecipe r;
        r.objectPoolTag = tag;
        r.damage = damage;
        r.projectileSpeed = 10;
        r.bounce = bounce;
        r.piercing = piercing;
        r.knockback = 3;
        return r;
    }

    /// Active copies of a pool tag.
    int ActiveCount(const std::string& tag) const {
        int n = 0;
        for (const auto& e : pool->GetAllPooledObjects(tag)) n += e && e->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

}  // namespace corvid::testing
