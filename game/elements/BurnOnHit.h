#pragma once
// Burns what the player's bullets hit, now and then: on every projectile impact a chance is drawn, and when it
// falls below chanceToHit, the projectile is a bullet (tag "Bullet") and the struck entity an enemy (tag contains
// "Enemy"), that enemy is burned with burnDamge. Attached to the player by a powerup.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/NotificationArg.h"

namespace corvid::PowerupSystem {

class BurnSystem;

class BurnOnHit : public rs::Component {
public:
    /// Chance per impact, 0..1.
    float chanceToHit = 0;
    /// Damage of the burn (spelled so in the game's data).
    std::int32_t burnDamge = 1;
    /// The battle's burn system, taken before the first update.
    BurnSystem* BurnSys = nullptr;

protected:
    /// Takes the burn system and starts listening for impacts.
    void Start() override;
    void OnDestroy() override;

private:
    void OnImpact(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid::PowerupSystem
