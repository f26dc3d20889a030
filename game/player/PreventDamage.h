#pragma once
// The holy shield: while it is up the player is invincible, so the next damaging contact costs nothing. The hit
// it absorbs starts its cooldown: 0.5 s of grace in which the player stays invincible, then `cooldownTime` with
// the shield down, then it comes back up as soon as no other invincibility (the blinking after a hit) holds.
// Attached to the player by a powerup.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

class Health;

namespace corvid::Player {

/// What a damage shield keeps during a battle; a copy guards no health yet and is not cooling down.
struct PreventDamageRunTime {
    /// The player's health; found before the first update.
    rs::Ref<Health> playerHealth;
    /// True while the shield is up.
    bool isActive = false;

protected:
    /// The running cooldown, from the absorbed hit until the shield is up again; empty while it is up.
    rs::CoroutineHandle _waitCooldownCoroutine;
};

class PreventDamage : public rs::Component, public rs::RuntimeState<PreventDamageRunTime> {
public:
    PreventDamage() = default;

    /// Seconds the shield stays down after its grace; data-set, shortened by the cooldown powerup.
    float cooldownTime = 5.0f;
    /// Raised when the shield absorbs a hit.
    rs::Event<> OnDamagePrevented;
    /// Raised each time the shield comes up.
    rs::Event<> OnCooldownDone;

    /// Seconds of grace after an absorbed hit, during which the player stays invincible.
    static constexpr float kGraceSeconds = 0.5f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPreventDamage();
    rs::Coroutine WaitToApplyInvincibilityCR();
    rs::Coroutine InvincibilityCooldownCR();
};

}  // namespace corvid::Player
