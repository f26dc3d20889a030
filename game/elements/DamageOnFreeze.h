#pragma once
// Frostbite: every target that a freeze takes hold of ("FreezeSystem.InflictFreezeEvent") loses a share of its
// maximum hit points at once, floor(share × maximum), a smaller share for a champion (tag contains
// "Champion"). Attached to the player by a powerup.
#include "engine/core/Component.h"
#include "game/core/NotificationArg.h"

namespace corvid::PowerupSystem {

class DamageOnFreeze : public rs::Component {
public:
    /// Share of the maximum hit points, 0..1.
    float percentDamage = 0;
    /// The share for a champion, 0..1.
    float championPercentDamage = 0;

protected:
    /// Starts listening for freezes.
    void Start() override;
    void OnDestroy() override;

private:
    void OnFreeze(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid::PowerupSystem
