#pragma once
// The player's progress between runs: the point balance, the unlocked characters and guns, the level of every
// rune and the selected rune of each rune-tree row. The file is one compact JSON object with the fields in this
// order; a field that is absent is left out of the file.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progression/TieredUnlockData.h"
#include "game/progression/UnlockData.h"

namespace corvid {

struct SaveData {
    int points = 0;
    std::optional<UnlockData> characterUnlocks;
    std::optional<UnlockData> gunUnlocks;
    std::optional<TieredUnlockData> runeUnlocks;
    /// Per row of the sword rune tree, the selected rune's index in the row, or -1 for none.
    std::optional<std::vector<int>> swordRuneSelections;
    std::optional<std::vector<int>> shieldRuneSelections;

    bool operator==(const SaveData&) const = default;

    /// {"points":240,"characterUnlocks":{"unlocks":[true,false]},...}: no whitespace, fields in order.
    std::string ToJson() const;
    /// The record in `text`; nothing (and `error` says where) when the text is not a save file. Values the
    /// game can use after a correction (a negative balance, a key of a later version) are corrected, and each
    /// correction is added to `warnings` with the field's place.
    static std::optional<SaveData> FromJson(const std::string& text, std::string& error,
                                            std::vector<std::string>* warnings = nullptr);
};

}  // namespace corvid
