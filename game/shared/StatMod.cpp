/*
 * Changes one modifier record, raising its event after the write so that listeners read the new
 * value.
 */
#include "game/shared/StatMod.h"

namespace corvid::Player {

void StatMod::AddFlatBonus(int value) {
    _flatBonus += value;
    ChangedEvent.Invoke(*this);
}

void StatMod::AddMultiplierBonus(float value) {
    _multiplierBonus += value;
    ChangedEvent.Invoke(*this);
}

// Two calls with 0.9 leave 0.81.
void StatMod::AddMultiplierReduction(float value) {
    _multiplierReduction *= value;
    ChangedEvent.Invoke(*this);
}

}  // namespace corvid::Player
