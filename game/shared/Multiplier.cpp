/*
 * Keeps additive bonuses apart from compounding reductions and raises ChangedEvent after either
 * moves.
 */
#include "game/shared/Multiplier.h"

#include <cmath>

namespace corvid::Player {

void Multiplier::Increase(float amount) {
    if (amount < 0) {
        Decrease(-amount);
        return;
    }
    bonus += amount;
    ChangedEvent.Invoke(*this, value());
}

void Multiplier::Decrease(float amount) {
    // Reductions compound: two calls with 0.5 leave 0.25, not 0.
    reduction *= 1 - std::fabs(amount);
    ChangedEvent.Invoke(*this, value());
}

void Multiplier::ChangeBonus(float amount) {
    bonus += amount;
    ChangedEvent.Invoke(*this, value());
}

}  // namespace corvid::Player
