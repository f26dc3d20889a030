/*
 * Starts an endless ping-pong tween on enable and cancels it by its stored id on disable.
 */
#include "game/effects/HorizontalBounce.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<HorizontalBounce> kHorizontalBounce =
    rs::Reflect<HorizontalBounce>("HorizontalBounce")
        .Field("bounceHeight", &HorizontalBounce::bounceHeight)
        .Field("bouncePerSecond", &HorizontalBounce::bouncePerSecond);
}  // namespace

void HorizontalBounce::OnEnable() {
    rs::TweenSystem* tweens = rs::TweenSystem::Current();
    // The negated test also turns away NaN, and it keeps legSeconds from dividing by zero. A rate
    // of 1 gives 2 seconds each way, a rate of 4 half a second.
    if (!tweens || !(bouncePerSecond > 0)) return;
    _tween =
        tweens->MoveLocalY(entity(), transform().localPosition().y + bounceHeight, legSeconds()).SetPingPong().id();
}

void HorizontalBounce::OnDisable() {
    if (rs::TweenSystem* tweens = rs::TweenSystem::Current(); tweens && _tween) tweens->Cancel(_tween);
    _tween = 0;
}

}  // namespace corvid
