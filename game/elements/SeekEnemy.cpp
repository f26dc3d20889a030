/*
 * Steers a mover by adding to its velocity on each fixed step, so it curves toward a target
 * instead of turning at once. Start picks the first target, and FixedUpdate asks GetNewTarget for
 * another when the current one is gone or reached. The player is both the centre of the search and
 * the target to fall back on.
 */
#include "game/elements/SeekEnemy.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/shared/MoveComponent2D.h"
#include "game/world/EnemyFinder.h"

namespace corvid {
namespace {
const rs::Reflect<SeekEnemy> kSeekEnemy = rs::Reflect<SeekEnemy>("SeekEnemy")
                                              .Field("moveComponent", &SeekEnemy::moveComponent)
                                              .Field("acceleration", &SeekEnemy::acceleration)
                                              .Field("seekDistanceX", &SeekEnemy::seekDistanceX)
                                              .Field("seekDistanceY", &SeekEnemy::seekDistanceY);
}  // namespace

void SeekEnemy::Start() {
    // Without an owner above, a player set earlier is kept; a seeker already detached from the
    // player depends on that.
    if (auto* owner = GetComponentInParent<Player::PlayerController>(true)) player = &owner->entity();
    GetNewTarget();
}

void SeekEnemy::GetNewTarget() {
    rs::Entity* p = player.get();
    if (!p) {
        // With no target, FixedUpdate calls this again on each step, so seeking begins once a
        // player is set.
        _target = nullptr;
        return;
    }
    rs::Entity* enemy = EnemyFinder::GetRandomEnemy(p->transform().position().xy(), {seekDistanceX, seekDistanceY});
    _target = enemy ? enemy : p;
}

void SeekEnemy::FixedUpdate() {
    rs::Entity* target = _target.get();
    if (!target) {
        GetNewTarget();
        return;
    }
    const rs::Vec2 toTarget = target->transform().position().xy() - transform().position().xy();
    // toTarget still holds the way to the old target, which steers the rest of this step.
    if (toTarget.SqrLength() < 1) GetNewTarget();
    MoveComponent2D* move = moveComponent.get();
    // Closer than a millionth of a unit there is no usable direction to normalize.
    if (!move || toTarget.SqrLength() < 1e-12f) return;
    // With acceleration 20 and a step of 0.02 s, the velocity gains 0.4 units per second toward
    // the target.
    move->SetVector(move->vector() + toTarget.Normalized() * (acceleration * rs::Time::fixedDeltaTime()));
}

}  // namespace corvid
