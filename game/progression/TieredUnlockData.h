#pragma once
// The purchased level of each tiered unlockable (the runes), by position in its manager's list.
#include <optional>
#include <vector>

namespace corvid {

struct TieredUnlockData {
    TieredUnlockData() = default;
    /// `size` levels, all 0.
    explicit TieredUnlockData(int size) : unlocks(std::vector<int>(static_cast<std::size_t>(size < 0 ? 0 : size), 0)) {}

    /// Element i is the level of the i-th tiered unlockable; none when the file had no array.
    std::optional<std::vector<int>> unlocks;
    bool operator==(const TieredUnlockData&) const = default;
};

}  // namespace corvid
