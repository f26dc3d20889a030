/*
 * Shows and hides an element by moving its canvas group's alpha. Show, Hide and SetOff all go
 * through FadeTo, which either starts a tween or sets the value at once.
 */
#include "game/ui/AlphaTween.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/CanvasGroup.h"

namespace corvid::UI {

const rs::Reflect<AlphaTween> kAlphaTween = rs::Reflect<AlphaTween>("AlphaTween").Base<UITweener>();

void AlphaTween::Awake() {
    canvasGroup = GetComponent<rs::CanvasGroup>();
    if (!canvasGroup)
        rs::Log::Error("AlphaTween on \"" + entity().name() + "\": the entity has no CanvasGroup to fade");
}

void AlphaTween::Show() { FadeTo(1, duration); }

void AlphaTween::Hide() { FadeTo(0, duration); }

void AlphaTween::SetOff() { FadeTo(0, 0); }

void AlphaTween::FadeTo(float alpha, float seconds) {
    if (!canvasGroup) return;
    // The old fade must end first, even for an immediate change, or it would go on writing its own
    // alpha over the new one.
    Stop(_tween);
    rs::TweenSystem* tweens = rs::TweenSystem::Current();
    if (seconds <= 0 || !tweens) {
        Apply(alpha);
        return;
    }
    auto step = rs::Delegate<void(float)>::BindLambda(this, [self = this](float a) { self->Apply(a); });
    // Starts from the present alpha, so a Hide during a half-done Show fades from there without a
    // jump, over the full duration.
    _tween = tweens->Value(this, canvasGroup->alpha, alpha, seconds, step).SetIgnoreTimeScale().id();
}

void AlphaTween::Apply(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

}  // namespace corvid::UI
