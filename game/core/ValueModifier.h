#pragma once
// A modifier of a number that is about to change (the damage a Health is about to take, for instance).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/Modifier.h"

class ValueModifier : public Modifier {
public:
    explicit ValueModifier(std::int32_t sortOrder) : Modifier(sortOrder) {}
    ~ValueModifier() override;

    /// The value after this modifier. `fromValue` is the value before any modifier, `toValue` the result of the
    /// modifiers applied so far.
    virtual float Modify(float fromValue, float toValue) const = 0;

    // Modifiers are made for a single change of hit points and dropped with it, many times a frame in a crowded
    // battle: their memory is kept and handed out again rather than taken from the heap every time.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
};

/// The list a poster hands out with a value-change notification; observers append their modifiers to it.
using ValueModifierList = std::vector<std::unique_ptr<ValueModifier>>;
