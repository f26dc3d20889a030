#pragma once
// The player's nineteen stats, indexed by StatType (Count is not an index). Made by the player controller and
// shared by reference with the gun and the summons; every stat starts at bonus 0, reduction 1, flat 0.
#include <array>
#include <cassert>
#include <cstddef>

#include "game/shared/StatMod.h"
#include "game/shared/StatType.h"

namespace corvid::Player {

class StatsHolder {
public:
    StatMod& operator[](StatType stat) {
        assert(stat != StatType::Count);
        return _data[static_cast<std::size_t>(stat)];
    }
    const StatMod& operator[](StatType stat) const {
        assert(stat != StatType::Count);
        return _data[static_cast<std::size_t>(stat)];
    }

private:
    std::array<StatMod, static_cast<std::size_t>(StatType::Count)> _data;
};

}  // namespace corvid::Player
