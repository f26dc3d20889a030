#pragma once
// One change of one player stat, as stat powerups and stat runes carry it: a flat amount added to the stat's
// flat bonus, or a fraction used as a multiplier (0.25 is +25 %, -0.1 is -10 %).
#include <cstdint>

#include "game/shared/StatType.h"

struct StatChange {
    /// The stat to change.
    StatType type = StatType::FireRate;
    /// True: add flatValue to the flat bonus. False: use value as a multiplier.
    bool isFlatMod = false;
    /// The flat amount, used when isFlatMod.
    std::int32_t flatValue = 0;
    /// The multiplier as a fraction, used when not isFlatMod: above 0 adds to the bonus, below 0 multiplies the
    /// stat's reduction by 1 + value, 0 does nothing.
    float value = 0;
};
