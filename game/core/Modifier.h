#pragma once
// Base of the modifiers that observers hand back to a poster: each has a sort order, and the poster applies
// them from the lowest order to the highest.
#include <cstdint>

class Modifier {
public:
    explicit Modifier(std::int32_t sortOrder) : sortOrder(sortOrder) {}
    virtual ~Modifier();

    /// Where the modifier goes among the others: lower orders are applied first.
    const std::int32_t sortOrder;
};
