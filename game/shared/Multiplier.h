#pragma once
// A two-factor multiplier, value = (1 + bonus) × reduction, still used by the burn system.
#include "engine/core/Event.h"

namespace corvid::Player {

class Multiplier {
public:
    float value() const { return (1 + bonus) * reduction; }
    /// A non-negative amount adds to the bonus; a negative one is a Decrease by its magnitude.
    void Increase(float amount);
    /// reduction ×= (1 - |amount|).
    void Decrease(float amount);
    /// bonus += amount, whatever its sign.
    void ChangeBonus(float amount);

    float bonus = 0;
    float reduction = 1;
    /// Raised after every change with the new value.
    rs::Event<const Multiplier&, float> ChangedEvent;
};

}  // namespace corvid::Player
