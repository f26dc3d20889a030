#pragma once
// A rune that lets the player's bullets burn and freeze: on each bullet hit on an enemy, one draw below
// chancePerLevel × level burns it and a second, independent draw freezes it, so one hit can do both.
#include <cstdint>

#include "game/core/NotificationArg.h"
#include "game/progression/Rune.h"

namespace corvid::PowerupSystem {
class BurnSystem;
class FreezeSystem;
}  // namespace corvid::PowerupSystem

namespace corvid::RuneSystem {

class BurnFreezeOnHitRune : public Rune {
public:
    /// Chance per level of each element, 0..1.
    float chancePerLevel = 0;
    /// Damage of the burn (spelled so in the game's data).
    std::int32_t burnDamge = 1;
    /// Seconds of scaled time the freeze holds.
    float freezeDuration = 1;

    PowerupSystem::BurnSystem* BurnSys = nullptr;
    PowerupSystem::FreezeSystem* FreezeSys = nullptr;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void OnImpact(const NotificationArg& sender, const NotificationArg& e);
    bool _listening = false;
};

}  // namespace corvid::RuneSystem
