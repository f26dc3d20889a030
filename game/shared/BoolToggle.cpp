/*
 * Moves one counter up or down, then raises the event even when overlapping flips leave value()
 * unchanged.
 */
#include "game/shared/BoolToggle.h"

namespace corvid::Player {

void BoolToggle::Flip() {
    ++_flip;
    ToggleEvent.Invoke(*this, value());
}

void BoolToggle::UnFlip() {
    --_flip;
    ToggleEvent.Invoke(*this, value());
}

}  // namespace corvid::Player
