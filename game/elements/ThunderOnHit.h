#pragma once
// Calls thunder down on what is hit, now and then: on every impact (a bullet's, or a damaging aura's that counts
// as a hit), when a drawn chance falls below chanceToHit, a strike of baseDamage falls on the struck entity,
// whatever it is. Attached to the player by a powerup.
#include <cstdint>

#include "game/core/NotificationTrigger.h"

namespace corvid::PowerupSystem {

class ThunderGenerator;

class ThunderOnHit : public Core::NotificationTrigger {
public:
    /// Chance per impact, 0..1.
    float chanceToHit = 0;
    /// Damage of the strike, before the generator's modifier.
    std::int32_t baseDamage = 1;
    /// The battle's thunder generator, taken before the first update.
    ThunderGenerator* TGen = nullptr;

protected:
    /// Takes the generator.
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
