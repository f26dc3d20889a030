#pragma once
// Burns what the player's bullets hit, now and then: on every projectile impact a chance is drawn, and when it
// falls below chanceToHit, the projectile is a bullet (tag "Bullet") and the struck entity an enemy (tag contains
// "Enemy"), that enemy is burned with burnDamge. Attached to the player by a powerup.
#include <cstdint>

#include "game/core/NotificationTrigger.h"

namespace corvid::PowerupSystem {

class BurnSystem;

class BurnOnHit : public Core::NotificationTrigger {
public:
    /// Chance per impact, 0..1.
    float chanceToHit = 0;
    /// Damage of the burn (spelled so in the game's data).
    std::int32_t burnDamge = 1;
    /// The battle's burn system, taken before the first update.
    BurnSystem* BurnSys = nullptr;

protected:
    /// Takes the burn system.
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
