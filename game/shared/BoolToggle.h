#pragma once
// A boolean that several owners can flip at once: it reads the opposite of its default while any flip is
// outstanding. Every Flip is paired with one UnFlip by the same owner.
#include <cstdint>

#include "engine/core/Event.h"

namespace corvid::Player {

class BoolToggle {
public:
    explicit BoolToggle(bool defaultValue = false) : defaultValue(defaultValue) {}

    bool value() const { return _flip > 0 ? !defaultValue : defaultValue; }
    void Flip();
    void UnFlip();

    bool defaultValue;
    /// Raised after every Flip and UnFlip with the new value.
    rs::Event<const BoolToggle&, bool> ToggleEvent;

private:
    std::int32_t _flip = 0;
};

}  // namespace corvid::Player
