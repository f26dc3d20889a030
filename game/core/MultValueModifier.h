#pragma once
// Multiplies the value by a fixed factor (a damage boost of 50 % is a factor of 1.5).
#include <cstdint>

#include "game/core/ValueModifier.h"

class MultValueModifier : public ValueModifier {
public:
    MultValueModifier(std::int32_t sortOrder, float toMultiply) : ValueModifier(sortOrder), toMultiply(toMultiply) {}

    /// toValue × toMultiply.
    float Modify(float fromValue, float toValue) const override;

    /// The factor.
    const float toMultiply;
};
