/*
 * Runs the shield as a cycle. Start finds the health and waits to raise the shield; a refused hit
 * reported by the health starts the cooldown, which ends in the same wait and raises the shield
 * again. The coroutine handle doubles as the "cooling down" flag that makes OnPreventDamage ignore
 * further reports, so it has to be cleared whenever the shield comes up.
 */
#include "game/player/PreventDamage.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/shared/Health.h"
#include "game/shared/IPlayerHub.h"

namespace corvid::Player {
namespace {
const rs::Reflect<PreventDamage> kPreventDamage = rs::Reflect<PreventDamage>("PreventDamage")
                                                      .Field("cooldownTime", &PreventDamage::cooldownTime)
                                                      .Field("OnDamagePrevented", &PreventDamage::OnDamagePrevented)
                                                      .Field("OnCooldownDone", &PreventDamage::OnCooldownDone);
}  // namespace

void PreventDamage::Start() {
    _waitCooldownCoroutine = {};
    IPlayerHub* hub = GetComponentInParent<IPlayerHub>();
    playerHealth = hub ? hub->PlayerHealth() : nullptr;
    Health* health = playerHealth.get();
    if (!health) {
        rs::Log::Error("PreventDamage on \"" + entity().Path() +
                       "\": no player controller with a health on this entity or above it; the shield stays down.");
        return;
    }
    health->onDamagePrevented.AddListener(this, &PreventDamage::OnPreventDamage);
    StartCoroutine(WaitToApplyInvincibilityCR());
}

void PreventDamage::OnDestroy() {
    // The health may never have been found, or may already be gone.
    if (Health* health = playerHealth.get()) {
        health->onDamagePrevented.RemoveListener(this, &PreventDamage::OnPreventDamage);
    }
}

rs::Coroutine PreventDamage::WaitToApplyInvincibilityCR() {
    while (playerHealth && playerHealth->isInvincible) co_await rs::NextFrame{};
    // The loop also ends when the health disappears, hence the second check.
    Health* health = playerHealth.get();
    if (!health) co_return;
    health->isInvincible = true;
    // Rearms OnPreventDamage before listeners hear that the shield is up.
    _waitCooldownCoroutine = {};
    isActive = true;
    OnCooldownDone.Invoke();
}

void PreventDamage::OnPreventDamage() {
    // Hits refused during the grace, the cooldown or the wait for other invincibility change nothing.
    if (_waitCooldownCoroutine) return;
    _waitCooldownCoroutine = StartCoroutine(InvincibilityCooldownCR());
}

rs::Coroutine PreventDamage::InvincibilityCooldownCR() {
    OnDamagePrevented.Invoke();
    co_await rs::WaitForSeconds{kGraceSeconds};
    // With cooldownTime at 5, a hit at 0 s leaves the player invincible until 0.5 s, and the
    // shield returns at 5.5 s at the earliest.
    if (Health* health = playerHealth.get()) health->isInvincible = false;
    isActive = false;
    co_await rs::WaitForSeconds{cooldownTime};
    // Awaited as part of the cooldown, so the handle stays set until the shield is really up.
    co_await WaitToApplyInvincibilityCR();
}

}  // namespace corvid::Player
