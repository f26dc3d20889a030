/*
 * Scales the running value, including whatever earlier modifiers added to it.
 */
#include "game/core/MultValueModifier.h"

float MultValueModifier::Modify(float, float toValue) const { return toValue * toMultiply; }
