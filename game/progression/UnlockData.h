#pragma once
// The unlocked flags of one list of unlockables (characters or guns), by position in the list.
#include <optional>
#include <vector>

namespace corvid {

struct UnlockData {
    UnlockData() = default;
    /// `size` flags, all locked.
    explicit UnlockData(int size) : unlocks(std::vector<bool>(static_cast<std::size_t>(size < 0 ? 0 : size), false)) {}

    /// Element i is true when the i-th unlockable of its list is unlocked; none when the file had no array.
    std::optional<std::vector<bool>> unlocks;
    bool operator==(const UnlockData&) const = default;
};

}  // namespace corvid
