/*
 * Steers a projectile by adding a little velocity toward its target in each fixed step, through
 * the MoveComponent2D that moves it.
 */
#include "game/weapons/HomingProjectile.h"

#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/shared/MoveComponent2D.h"
#include "game/world/EnemyFinder.h"

namespace corvid {
namespace {
const rs::Reflect<HomingProjectile> kHomingProjectile = rs::Reflect<HomingProjectile>("HomingProjectile")
                                                            .Field("moveComponent", &HomingProjectile::moveComponent)
                                                            .Field("acceleration", &HomingProjectile::acceleration);
}  // namespace

rs::Entity* HomingProjectile::PickTarget() {
    constexpr float kEverywhere = std::numeric_limits<float>::infinity();
    return EnemyFinder::GetRandomEnemy({0, 0}, {kEverywhere, kEverywhere});
}

void HomingProjectile::OnEnable() { _target = PickTarget(); }

void HomingProjectile::FixedUpdate() {
    rs::Entity* target = _target.get();
    // The step that replaces a target applies no pull. With no enemy to be found the search
    // repeats each step, and the flight is left unbent.
    if (!target || !target->activeInHierarchy()) {
        _target = PickTarget();
        return;
    }
    MoveComponent2D* move = moveComponent.get();
    if (!move) return;
    const rs::Vec2 toTarget = target->transform().position().xy() - transform().position().xy();
    // On top of the target there is no direction to normalize.
    if (toTarget.SqrLength() < 1e-12f) return;
    // The pull adds to the present velocity: an acceleration of 50 with a 0.02 s step adds 1 unit
    // per second.
    move->SetVector(move->vector() + toTarget.Normalized() * (acceleration * rs::Time::fixedDeltaTime()));
}

}  // namespace corvid
