#pragma once
// Hit points of the player and of every enemy. Every change of hit points in the game, damage or healing, goes
// through HPChange: observers of this Health may adjust the change first through "Health.TweakDamageEvent"
// (they append value modifiers to the list they are handed), then the hit points move, the events are raised
// and, on a fall to zero, the whole game hears "Health.DeathEvent" with this Health as the sender.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/shared/MaxHPTarget.h"

class Health : public rs::Component, public corvid::MaxHPTarget {
public:
    /// Posted once per fall to zero hit points; sender: the Health, no argument.
    static inline const std::string DeathEvent = "Health.DeathEvent";
    /// Posted before every change with an empty ValueModifierList for the observers of this Health to fill.
    static inline const std::string TweakDamageEvent = "Health.TweakDamageEvent";

    /// When true (a debug build started with --dev), pressing Q raises every Health's maximum by 1.
    static inline bool devKeyEnabled = false;

    /// Maximum hit points as authored (data-set start value). At run time read maxHP() and write SetMaxHP().
    std::int32_t _maxHP = 1;
    /// Current hit points, 0 <= HP <= maxHP after every change. Writing it directly raises nothing.
    std::int32_t HP = 0;
    /// While true, damage is refused (healing is not).
    bool isInvincible = false;

    /// Raised with the new HP after every change.
    rs::Event<int> onHealthChange;
    /// Raised with the new maximum.
    rs::Event<int> onMaxHealthChange;
    /// Raised with the applied change (after modifiers) of every damaging call that was not refused.
    rs::Event<int> onHurt;
    /// Raised once when HP falls to 0.
    rs::Event<> onDeath;
    /// Raised for every Health of the game after a damaging call took hit points, with that Health and the hit
    /// points it lost (the run statistics listen).
    static inline rs::Event<Health*, std::int32_t> onAnyHurt;
    /// Raised for every damaging call refused because of isInvincible.
    rs::Event<> onDamagePrevented;

    std::int32_t maxHP() const { return _maxHP; }
    /// Sets the maximum. A raise of at least 1 heals by the same amount; otherwise HP is clamped to the new
    /// maximum, and a maximum of 0 or less raises onDeath (without "Health.DeathEvent").
    void SetMaxHP(std::int32_t value) override;
    bool isDead() const { return HP <= 0; }

    /// Damages (negative) or heals (positive). Refused while invincible when negative (only onDamagePrevented is
    /// raised); otherwise passes through the tweak, clamps HP to [0, maxHP], raises onHealthChange, onHurt for
    /// damage, and onDeath then "Health.DeathEvent" when HP has just reached 0.
    void HPChange(std::int32_t change);
    /// HPChange of -HP: an instant kill that still passes through the tweak and is refused while invincible.
    void AutoKill();

protected:
    /// Every activation (also from the object pool) restores full health.
    void OnEnable() override;

#ifndef NDEBUG
private:
    void Update() override;
#endif
};
