/*
 * Joins one Apply to two triggers, activation and the settings event, with Collect run first so
 * that Apply has its targets.
 */
#include "game/shared/ComfortFollower.h"

#include "game/shared/ComfortSettings.h"

namespace corvid {

void ComfortFollower::Awake() {
    Collect();
    ComfortSettings::changed.AddListener(this, &ComfortFollower::Apply);
    _listening = true;
}

void ComfortFollower::OnEnable() { Apply(); }

void ComfortFollower::OnDestroy() {
    // The flag spares a component that never woke from removing a listener it never added.
    if (_listening) ComfortSettings::changed.RemoveListener(this, &ComfortFollower::Apply);
    _listening = false;
}

}  // namespace corvid
