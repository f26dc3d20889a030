#pragma once
// One stat's accumulated modifiers. For a base value B, with b the summed percentage bonus, r the product of the
// reductions and f the flat bonus:  Modify(B) = r × (1 + b) × B + f,  ModifyInverse(B) = B / ((1 + b) × r) + f.
// Durations (cooldowns) use ModifyInverse so that they shrink as the bonus grows.
#include <cstdint>

#include "engine/core/Event.h"

namespace corvid::Player {

class StatMod {
public:
    float Modify(float baseValue) const {
        return _multiplierReduction * ((1 + _multiplierBonus) * baseValue) + static_cast<float>(_flatBonus);
    }
    float ModifyInverse(float baseValue) const {
        return baseValue / ((1 + _multiplierBonus) * _multiplierReduction) + static_cast<float>(_flatBonus);
    }

    void AddFlatBonus(int value);
    /// A negative value removes an earlier bonus.
    void AddMultiplierBonus(float value);
    /// Multiplies the reduction by `value` (0.9 for -10 %).
    void AddMultiplierReduction(float value);

    int flatBonus() const { return _flatBonus; }
    float multiplierBonus() const { return _multiplierBonus; }
    float multiplierReduction() const { return _multiplierReduction; }

    /// Raised after every change, with this record as the sender.
    rs::Event<const StatMod&> ChangedEvent;

private:
    std::int32_t _flatBonus = 0;
    float _multiplierBonus = 0;
    float _multiplierReduction = 1;
};

}  // namespace corvid::Player
