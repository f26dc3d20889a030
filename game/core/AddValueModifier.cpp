/*
 * Shifts the running value by a fixed amount, ignoring the starting value.
 */
#include "game/core/AddValueModifier.h"

float AddValueModifier::Modify(float, float toValue) const { return toValue + toAdd; }
