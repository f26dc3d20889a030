/*
 * Fires a pooled projectile each time the base class calls Attack. Init must run first, since it
 * fetches the pooler and registers the template; without a pooler, a template or a pooled copy,
 * the attack is skipped. One turned direction sets both the velocity and the drawn angle, so the
 * shot faces the way it flies.
 */
#include "game/powerups/ProjectileOnShoot.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/elements/BehaviourSupport.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/IAimCursor.h"
#include "game/weapons/Projectile.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ProjectileOnShoot> kProjectileOnShoot =
    rs::Reflect<ProjectileOnShoot>("ProjectileOnShoot")
        .Base<AttackOnShoot>()
        .Field("projectilePrefab", &ProjectileOnShoot::projectilePrefab)
        .Field("speed", &ProjectileOnShoot::speed)
        .Field("inaccuracy", &ProjectileOnShoot::inaccuracy);
constexpr int kProjectileCopies = 50;
}  // namespace

void ProjectileOnShoot::Init() {
    OP = ObjectPooler::SharedInstance;
    SC = IAimCursor::Instance;
    RegisterPools();
}

void ProjectileOnShoot::Attack() {
    rs::Entity* prefab = projectilePrefab.get();
    if (!OP || !prefab) return;
    // The pool is keyed by the template's name, so two templates of the same name would be
    // confused.
    rs::Entity* shot = OP->GetPooledObject(prefab->name());
    if (!shot) return;
    shot->SetActive(true);
    const rs::Vec3 from = transform().position();
    shot->transform().SetPosition(from);
    rs::Vec2 direction = Behaviour::AimPoint(from.xy() + rs::Vec2{1, 0}) - from.xy();
    // An inaccuracy of 45 turns the shot by at most 22.5 degrees to either side.
    direction = rs::Rotate(direction, rs::Random::Range(inaccuracy * 0.5f, inaccuracy * -0.5f));
    // An aim point on the behaviour itself has no direction to normalize, so the shot goes right,
    // at angle 0.
    if (direction.SqrLength() < 1e-12f) direction = {1, 0};
    if (auto* move = shot->GetComponent<MoveComponent2D>()) move->SetVector(direction.Normalized() * speed);
    const float angle = std::atan2(direction.y, direction.x) * rs::kRadToDeg;
    // A Projectile takes the angle itself; the body is turned directly only when there is none.
    if (auto* projectile = shot->GetComponent<Projectile>()) {
        projectile->SetAngle(angle);
    } else if (auto* body = shot->GetComponent<rs::Rigidbody2D>()) {
        body->SetRotation(angle);
    }
}

void ProjectileOnShoot::RegisterPools() const {
    Behaviour::RegisterWithPool(projectilePrefab.get(), kProjectileCopies);
}

}  // namespace corvid::PowerupSystem
