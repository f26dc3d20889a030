/*
 * Turns a toggle's value changes into animator triggers. Start subscribes without firing a trigger
 * for the toggle's initial state, so the animator hears only of later changes; OnDestroy
 * unsubscribes.
 */
#include "game/ui/TriggerAnimationOnToggle.h"

#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/ui/Toggle.h"

namespace corvid::UI {

const rs::Reflect<TriggerAnimationOnToggle> kTriggerAnimationOnToggle =
    rs::Reflect<TriggerAnimationOnToggle>("TriggerAnimationOnToggle")
        .Field("toggle", &TriggerAnimationOnToggle::toggle)
        .Field("animator", &TriggerAnimationOnToggle::animator)
        .Field("toggleOnTrigger", &TriggerAnimationOnToggle::toggleOnTrigger)
        .Field("toggleOffTrigger", &TriggerAnimationOnToggle::toggleOffTrigger);

void TriggerAnimationOnToggle::Start() {
    if (toggle) toggle->onValueChanged.AddListener(this, &TriggerAnimationOnToggle::OnValueChanged);
}

void TriggerAnimationOnToggle::OnDestroy() {
    if (toggle) toggle->onValueChanged.RemoveListener(this, &TriggerAnimationOnToggle::OnValueChanged);
}

void TriggerAnimationOnToggle::OnValueChanged(bool on) {
    if (!animator) return;
    if (on) {
        // The opposite trigger is cleared first, so one left pending by a quick off and on can't
        // play after the new one.
        animator->ResetTrigger(toggleOffTrigger);
        animator->SetTrigger(toggleOnTrigger);
    } else {
        animator->ResetTrigger(toggleOnTrigger);
        animator->SetTrigger(toggleOffTrigger);
    }
}

}  // namespace corvid::UI
