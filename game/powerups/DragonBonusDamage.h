#pragma once
// While the player has a dragon, every bullet that strikes an enemy also deals a share of the dragon's own
// damage: floor(percentOfDragonsDamage × the dragon's current baseDamage), as a separate hit. The dragon is the
// last shooting summon of type "Dragon" under the player when this behaviour starts.
#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"

namespace corvid {

class ShootingSummon;

class DragonBonusDamage : public Core::NotificationTrigger {
public:
    float percentOfDragonsDamage = 0.5f;
    rs::Ref<ShootingSummon> _dragon;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid
