#pragma once
// A number about to change from one value to another, handed to observers so that they can add modifiers (and
// flip its switch, which starts on). The poster then reads the modified target value.
#include <memory>
#include <optional>

#include "game/core/BaseException.h"
#include "game/core/ValueModifier.h"

class ValueChangeException : public BaseException {
public:
    ValueChangeException(float fromValue, float toValue);

    /// Appends `m` (an empty pointer is ignored), making the list on first use.
    void AddModifier(std::unique_ptr<ValueModifier> m);
    /// `toValue` when no modifier was ever added; otherwise sorts `modifiers` in place by ascending sort order
    /// and applies them to `toValue` in turn (each also sees `fromValue`). Not rounded.
    float GetModifiedValue();

    /// The value before the change.
    const float fromValue;
    /// The value the change leads to before any modifier.
    const float toValue;
    /// toValue - fromValue.
    const float delta;
    /// The modifiers added so far; none until the first AddModifier.
    std::optional<ValueModifierList> modifiers;
};
