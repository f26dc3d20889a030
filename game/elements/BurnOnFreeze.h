#pragma once
// Frostburn: every enemy that a freeze takes hold of ("FreezeSystem.InflictFreezeEvent", tag contains "Enemy")
// is also burned with burnDamage. Attached to the player by a powerup.
#include <cstdint>

#include "game/core/NotificationTrigger.h"

namespace corvid::PowerupSystem {

class BurnSystem;

class BurnOnFreeze : public Core::NotificationTrigger {
public:
    std::int32_t burnDamage = 1;
    /// The battle's burn system, taken before the first update.
    BurnSystem* BurnSys = nullptr;

protected:
    /// Takes the burn system.
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
