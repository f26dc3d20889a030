#include "game/core/IntExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "game/core/NotificationExtensions.h"

namespace {
// The lists handed to observers are kept for the next change of the same depth (an observer may deal damage
// of its own while it is asked, so each depth of nesting has its list): posting allocates nothing once warm.
std::vector<std::unique_ptr<ValueModifierList>> g_lists;
std::size_t g_depth = 0;

struct ListLease {
    ListLease() : list(Take()) {}
    ~ListLease() {
        list.clear();
        --g_depth;
    }
    ListLease(const ListLease&) = delete;
    ListLease& operator=(const ListLease&) = delete;
    ValueModifierList& list;

private:
    static ValueModifierList& Take() {
        if (g_depth == g_lists.size()) g_lists.push_back(std::make_unique<ValueModifierList>());
        return *g_lists[g_depth++];
    }
};
}  // namespace

std::int32_t IntExtensions::NotifyModifiers(std::int32_t value, std::string_view notification,
                                            NotificationArg notifier) {
    ListLease lease;
    ValueModifierList& modifiers = lease.list;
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
