#pragma once
// Whole-number helpers of the value modifiers. A Health about to apply a change of HP asks its observers for
// modifiers and applies them in order:
//
//   change = IntExtensions::NotifyModifiers(change, Health::TweakDamageEvent, this);
//
// An observer of that Health appends to the list it is handed:
//
//   e.As<ValueModifierList>()->push_back(std::make_unique<MultValueModifier>(0, 1.5f));
#include <cstdint>
#include <string_view>

#include "game/core/NotificationArg.h"
#include "game/core/ValueModifier.h"

class IntExtensions {
public:
    /// Posts `notification` from `notifier` with an empty ValueModifierList as the argument, applies what the
    /// observers appended in ascending sort order (the order among equal sort orders is not defined) and returns
    /// the floor of the result: -5 under ×1.5 gives -8, +7.5 gives 7. A result beyond the 32-bit range is held at
    /// its end; a result that is not a number leaves `value` unchanged.
    static std::int32_t NotifyModifiers(std::int32_t value, std::string_view notification, NotificationArg notifier);

    /// Negative, zero or positive as x's sort order is below, equal to or above y's.
    static int Compare(const ValueModifier& x, const ValueModifier& y);

    /// Sorts by ascending sort order (not stable) after dropping empty entries.
    static void Sort(ValueModifierList& modifiers);
};
