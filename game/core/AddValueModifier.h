#pragma once
// Adds a fixed amount to the value.
#include <cstdint>

#include "game/core/ValueModifier.h"

class AddValueModifier : public ValueModifier {
public:
    AddValueModifier(std::int32_t sortOrder, float toAdd) : ValueModifier(sortOrder), toAdd(toAdd) {}

    /// toValue + toAdd.
    float Modify(float fromValue, float toValue) const override;

    /// The amount added.
    const float toAdd;
};
