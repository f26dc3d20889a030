#pragma once
// Frostbite: every target that a freeze takes hold of ("FreezeSystem.InflictFreezeEvent") loses a share of its
// maximum hit points at once, floor(share × maximum), a smaller share for a champion (tag contains
// "Champion"). Attached to the player by a powerup.
#include "game/core/NotificationTrigger.h"

namespace corvid::PowerupSystem {

class DamageOnFreeze : public Core::NotificationTrigger {
public:
    /// Share of the maximum hit points, 0..1.
    float percentDamage = 0;
    /// The share for a champion, 0..1.
    float championPercentDamage = 0;

protected:
    /// Listens for freezes.
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
