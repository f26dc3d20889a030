/*
 * Runs a ping-pong scale tween between enable and disable, with `_tween` holding its id and 0
 * meaning none. The settings are handed over when the tween is created.
 */
#include "game/effects/ScaleBounce.h"

#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<ScaleBounce> kScaleBounce = rs::Reflect<ScaleBounce>("ScaleBounce")
                                                  .Field("scaleTo", &ScaleBounce::scaleTo)
                                                  .Field("bouncePerSecond", &ScaleBounce::bouncePerSecond)
                                                  .Field("ignoreTimeScale", &ScaleBounce::ignoreTimeScale);
}  // namespace

void ScaleBounce::OnEnable() {
    rs::TweenSystem* tweens = rs::TweenSystem::Current();
    // A zero, negative or NaN rate starts nothing, as legSeconds divides by it; a rate of 2 gives
    // 1 second each way.
    if (!tweens || !(bouncePerSecond > 0)) return;
    _tween = tweens->Scale(entity(), scaleTo, legSeconds()).SetPingPong().SetIgnoreTimeScale(ignoreTimeScale).id();
}

void ScaleBounce::OnDisable() {
    if (rs::TweenSystem* tweens = rs::TweenSystem::Current(); tweens && _tween) tweens->Cancel(_tween);
    _tween = 0;
}

}  // namespace corvid
