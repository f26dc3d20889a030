#pragma once
// Four powerups shown together as a tree (start, left, right, final) beside a powerup's description. Display
// only: the order in which a tree opens up in play comes from the members' prerequisites.
#include "engine/data/DataAsset.h"

namespace corvid::PowerupSystem {

class Powerup;

struct PowerupTreeUIData : rs::DataAsset {
    Powerup* startingPowerup = nullptr;
    Powerup* leftPowerup = nullptr;
    Powerup* rightPowerup = nullptr;
    Powerup* finalPowerup = nullptr;
};

}  // namespace corvid::PowerupSystem
