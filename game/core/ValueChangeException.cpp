/*
 * Collects modifiers for a pending change and folds them over the target value.
 */
#include "game/core/ValueChangeException.h"

#include <utility>

#include "game/core/IntExtensions.h"

ValueChangeException::ValueChangeException(float fromValue, float toValue)
    : BaseException(true), fromValue(fromValue), toValue(toValue), delta(toValue - fromValue) {}

void ValueChangeException::AddModifier(std::unique_ptr<ValueModifier> m) {
    // An empty pointer still makes the list, which on its own leaves the value unchanged.
    if (!modifiers) modifiers.emplace();
    if (m) modifiers->push_back(std::move(m));
}

float ValueChangeException::GetModifiedValue() {
    if (!modifiers) return toValue;
    IntExtensions::Sort(*modifiers);
    float value = toValue;
    // Each result feeds the next: for a target of 4, halving and then adding 1 gives 2, then 3.
    for (const auto& modifier : *modifiers) value = modifier->Modify(fromValue, value);
    return value;
}
