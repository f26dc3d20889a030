#pragma once
// The devil's price of bullets that do nothing: before its first update the player's BulletDamage multiplier
// becomes zero for the rest of the battle, so bullets deal only their flat bonus (and the factory's minimum).
#include "engine/core/Component.h"

namespace corvid::PowerupSystems {

class NoBulletDamage : public rs::Component {
protected:
    void Start() override;
};

}  // namespace corvid::PowerupSystems
