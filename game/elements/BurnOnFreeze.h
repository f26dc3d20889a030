#pragma once
// Frostburn: every enemy that a freeze takes hold of ("FreezeSystem.InflictFreezeEvent", tag contains "Enemy")
// is also burned with burnDamage. Attached to the player by a powerup.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/NotificationArg.h"

namespace corvid::PowerupSystem {

class BurnSystem;

class BurnOnFreeze : public rs::Component {
public:
    std::int32_t burnDamage = 1;
    /// The battle's burn system, taken before the first update.
    BurnSystem* BurnSys = nullptr;

protected:
    /// Takes the burn system and starts listening for freezes.
    void Start() override;
    void OnDestroy() override;

private:
    void OnFreeze(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid::PowerupSystem
