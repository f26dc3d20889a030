#pragma once
// Warmth: every burn applied anywhere ("BurnSystem.InflictBurnEvent") gives the player a chance to heal 1 hit
// point. Attached to the player by a powerup; it finds the player's health through the player controller on
// its entity or above it.
#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"

class Health;

namespace corvid::PowerupSystem {

class HealOnBurn : public Core::NotificationTrigger {
public:
    /// Chance per burn, 0..1.
    float chanceToHeal = 0;
    /// The player's health, found before the first update.
    rs::Ref<Health> playerHealth;

protected:
    /// Finds the player's health.
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
