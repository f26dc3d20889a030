#pragma once
// What the gun, the ammunition, the contact damage and the shield need from the player. The player controller
// implements it; these components find it with GetComponent / GetComponentInParent on the player's entity.
#include "game/shared/BoolToggle.h"
#include "game/shared/StatsHolder.h"

class Health;

namespace corvid::Player {

class IPlayerHub {
public:
    virtual ~IPlayerHub() = default;

    /// The player's nineteen stats, made when the player is created and kept for the battle.
    virtual StatsHolder& PlayerStats() = 0;
    /// The player's hit points.
    virtual Health* PlayerHealth() = 0;
    /// While flipped, the player's own movement is off (knock-back and death flip it).
    virtual BoolToggle& DisableMove() = 0;
    /// While flipped, the player neither shoots nor reloads (death flips it for good).
    virtual BoolToggle& DisableAction() = 0;
};

}  // namespace corvid::Player
