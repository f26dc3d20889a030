#pragma once
// Warmth: every burn applied anywhere ("BurnSystem.InflictBurnEvent") gives the player a chance to heal 1 hit
// point. Attached to the player by a powerup; it finds the player's health through the player controller on
// its entity or above it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"

class Health;

namespace corvid::PowerupSystem {

class HealOnBurn : public rs::Component {
public:
    /// Chance per burn, 0..1.
    float chanceToHeal = 0;
    /// The player's health, found before the first update.
    rs::Ref<Health> playerHealth;

protected:
    /// Finds the player's health and starts listening for burns.
    void Start() override;
    void OnDestroy() override;

private:
    void OnBurn(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid::PowerupSystem
