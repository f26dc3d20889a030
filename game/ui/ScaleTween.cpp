/*
 * Show, Hide and SetOff all end in ScaleTo, which runs one tween per axis and keeps their ids in
 * _tweenX and _tweenY. Awake puts the element at its hidden scale, so it stays at that size until
 * Show is called.
 */
#include "game/ui/ScaleTween.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"

const rs::Reflect<ScaleTween> kScaleTween = rs::Reflect<ScaleTween>("ScaleTween")
                                                .Base<UITweener>()
                                                .Field("easeType", &ScaleTween::easeType)
                                                .Field("startScaleX", &ScaleTween::startScaleX)
                                                .Field("startScaleY", &ScaleTween::startScaleY);

void ScaleTween::Awake() { transform().SetLocalScale({startScaleX, startScaleY, 1}); }

void ScaleTween::Show() { ScaleTo(1, 1, easeType); }

void ScaleTween::Hide() { ScaleTo(startScaleX, startScaleY, rs::Ease::Linear); }

void ScaleTween::SetOff() { Hide(); }

void ScaleTween::ScaleTo(float x, float y, rs::Ease ease) {
    // A Hide during a running Show would otherwise leave two tweens writing the same axis with
    // different targets.
    Stop(_tweenX);
    Stop(_tweenY);
    rs::TweenSystem* tweens = rs::TweenSystem::Current();
    // With no tween system, or a duration of 0 or less, the target scale is set at once, keeping
    // the current z.
    if (!tweens || duration <= 0) {
        rs::Vec3 s = transform().localScale();
        transform().SetLocalScale({x, y, s.z});
        return;
    }
    // Ignoring the time scale lets the element grow or shrink while game time is stopped.
    _tweenX = tweens->ScaleX(entity(), x, duration).SetEase(ease).SetIgnoreTimeScale().id();
    _tweenY = tweens->ScaleY(entity(), y, duration).SetEase(ease).SetIgnoreTimeScale().id();
}
