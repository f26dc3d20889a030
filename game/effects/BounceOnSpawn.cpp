/*
 * Chains two tweens into one hop: OnEnable records the local position and starts the rise, whose
 * completion calls Fall to start the drop. _tween holds the id of the part started last, so
 * OnDisable can cancel either.
 */
#include "game/effects/BounceOnSpawn.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<BounceOnSpawn> kBounceOnSpawn = rs::Reflect<BounceOnSpawn>("BounceOnSpawn")
                                                      .Field("bounceHeight", &BounceOnSpawn::bounceHeight)
                                                      .Field("duration", &BounceOnSpawn::duration);
}  // namespace

void BounceOnSpawn::OnEnable() {
    rs::TweenSystem* tweens = rs::TweenSystem::Current();
    if (!tweens) return;
    _restingPosition = transform().localPosition();
    // With the default duration the rise takes 0.125 s and the fall 0.375 s.
    _tween = tweens->MoveLocalY(entity(), _restingPosition.y + bounceHeight, 0.25f * duration)
                 .SetEase(rs::Ease::OutSine)
                 .SetOnComplete(rs::Delegate<void()>::Bind(this, &BounceOnSpawn::Fall))
                 .id();
}

void BounceOnSpawn::Fall() {
    rs::TweenSystem* tweens = rs::TweenSystem::Current();
    if (!tweens) return;
    // Aims at the whole resting position, not just its height, so x and z end there as well.
    _tween = tweens->MoveLocal(entity(), _restingPosition, 0.75f * duration).SetEase(rs::Ease::OutBounce).id();
}

void BounceOnSpawn::OnDisable() {
    if (rs::TweenSystem* tweens = rs::TweenSystem::Current(); tweens && _tween) tweens->Cancel(_tween);
    _tween = 0;
}

}  // namespace corvid
