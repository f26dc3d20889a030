#include "game/core/ClampValueModifier.h"

// Written out rather than std::clamp, so that a misconfigured range (min above max) still gives a defined result.
float ClampValueModifier::Modify(float, float toValue) const {
    if (toValue < min) return min;
    if (toValue > max) return max;
    return toValue;
}
