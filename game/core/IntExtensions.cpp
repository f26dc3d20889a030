#include "game/core/IntExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/NotificationExtensions.h"

std::int32_t IntExtensions::NotifyModifiers(std::int32_t value, std::string_view notification,
                                            NotificationArg notifier) {
    ValueModifierList modifiers;
    PostNotification(notifier, notification, &modifiers);
    Sort(modifiers);
    const float from = static_cast<float>(value);
    float result = from;
    for (const auto& modifier : modifiers) result = modifier->Modify(from, result);

    if (std::isnan(result)) return value;
    const float floored = std::floor(result);
    // 2^31 is exact in a float; anything at or past it does not fit.
    constexpr float kLimit = 2147483648.0f;
    if (floored >= kLimit) return std::numeric_limits<std::int32_t>::max();
    if (floored < -kLimit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(floored);
}

int IntExtensions::Compare(const ValueModifier& x, const ValueModifier& y) {
    return x.sortOrder < y.sortOrder ? -1 : (x.sortOrder > y.sortOrder ? 1 : 0);
}

void IntExtensions::Sort(ValueModifierList& modifiers) {
    // An observer that appended nothing usable is ignored rather than taking the hit down with it.
    std::erase(modifiers, nullptr);
    std::sort(modifiers.begin(), modifiers.end(), [](const auto& x, const auto& y) { return Compare(*x, *y) < 0; });
}
