#pragma once
// Keeps the value within [min, max].
#include <cstdint>

#include "game/core/ValueModifier.h"

class ClampValueModifier : public ValueModifier {
public:
    ClampValueModifier(std::int32_t sortOrder, float min, float max) : ValueModifier(sortOrder), min(min), max(max) {}

    /// toValue raised to `min` when below it, else lowered to `max` when above it.
    float Modify(float fromValue, float toValue) const override;

    const float min;
    const float max;
};
