#pragma once
// The player's progress between runs: the point balance, the unlocked characters and guns, the level of every
// rune and the selected rune of each rune-tree row. The file is one compact JSON object with the fields in this
// order; a field that is absent is left out of the file.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progression/RunRecord.h"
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

    // The codex, kept after the fields above (a file from before the codex has none of these, and a file with
    // them still gives an older game everything it knows). Each is left out of the file while it is empty.
    /// Powerups offered or taken in some run, as asset paths ("powerups/aegis"), in the order first met.
    std::vector<std::string> discoveredPowerups;
    /// Powerups taken in some run.
    std::vector<std::string> takenPowerups;
    /// Runes carried into some run.
    std::vector<std::string> discoveredRunes;
    /// Kinds of enemy met, as text keys ("enemy_chaser").
    std::vector<std::string> metEnemies;
    /// The last runs, the latest first, at most kRunHistoryLength.
    std::vector<RunRecord> runHistory;

    static constexpr std::size_t kRunHistoryLength = 20;

    bool operator==(const SaveData&) const = default;

    /// {"points":240,"characterUnlocks":{"unlocks":[true,false]},...}: no whitespace, fields in order.
    std::string ToJson() const;
    /// Puts `run` first in the history and drops what falls beyond its length.
    void AddRun(RunRecord run);
    /// Adds `name` at the end of `list` unless it is there already; true when it was new.
    static bool Discover(std::vector<std::string>& list, const std::string& name);

    /// The record in `text`; nothing (and `error` says where) when the text is not a save file. Values the
    /// game can use after a correction (a negative balance, a key of a later version) are corrected, and each
    /// correction is added to `warnings` with the field's place. A codex field that cannot be read is
    /// said in `warnings` and passed over (a run of the history alone when only that run is bad); the rest of the
    /// file loads.
    static std::optional<SaveData> FromJson(const std::string& text, std::string& error,
                                            std::vector<std::string>* warnings = nullptr);
};

}  // namespace corvid
