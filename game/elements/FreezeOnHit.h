#pragma once
// Freezes what the player's bullets hit, now and then: on every projectile impact a chance is drawn, and when it
// falls below chanceToHit, the projectile is a bullet (tag "Bullet") and the struck entity an enemy (tag contains
// "Enemy"), that enemy is frozen for freezeDuration seconds. Attached to the player by a powerup.
#include "game/core/NotificationTrigger.h"

namespace corvid::PowerupSystem {

class FreezeSystem;

class FreezeOnHit : public Core::NotificationTrigger {
public:
    /// Chance per impact, 0..1.
    float chanceToHit = 0;
    /// Seconds of the freeze, before the freeze system's modifier.
    float freezeDuration = 1;
    /// The battle's freeze system, taken before the first update.
    FreezeSystem* FreezeSys = nullptr;

protected:
    /// Takes the freeze system.
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
