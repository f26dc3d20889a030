#pragma once
// The save file "gamedata.json" in the persistent-data folder and the record both scenes share.
//
// Load reads the file into `data`; with no file the record is empty (0 points, nothing set). A file that cannot
// be read as a save file is never overwritten: it is kept aside under a new name, the game starts from an
// empty record and the log says so. Save replaces the file atomically, so a crash leaves the old file or the new
// one, never half of one.
#include <filesystem>
#include <optional>

#include "game/progression/SaveData.h"

namespace corvid {

class SaveSystem {
public:
    static inline const char* kFileName = "gamedata.json";

    /// The current record, shared by the title and battle scenes; none until the first Load.
    static inline std::optional<SaveData> data;

    static void Load();
    /// Writes `data` (nothing to write: does nothing). False when the file could not be written (logged); the
    /// file on disk is then the one from before.
    static bool Save();
    static std::filesystem::path FilePath();
};

}  // namespace corvid
