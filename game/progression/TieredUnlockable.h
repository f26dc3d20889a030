#pragma once
// Something bought in levels, one at a time (a rune of a rune tree). Its manager reads and writes the levels as
// one array for the save file.
#include <cstdint>

#include "engine/core/Component.h"

namespace corvid {

class TieredUnlockable : public rs::Component {
public:
    virtual std::int32_t level() const = 0;
    virtual void SetLevel(std::int32_t value) = 0;
};

}  // namespace corvid
