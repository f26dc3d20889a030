/*
 * Moves the shared record between memory and disk. Load turns the file's text into a SaveData and
 * leaves `data` filled on each of its paths, whether the file was missing, read or rejected, so
 * code that runs after it finds a record. Save goes the other way and writes whatever `data` holds
 * at that moment, so it has something to write only after Load.
 */
#include "game/progression/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TextFile.h"

namespace corvid {

std::filesystem::path SaveSystem::FilePath() { return rs::DataFolder::File(kFileName); }

void SaveSystem::Load() {
    const std::filesystem::path path = FilePath();
    rs::TextFile::RemoveStaleTemporaries(path);  // left by a save that the system cut short
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        data = SaveData{};
        return;
    }
    std::string error;
    const std::optional<std::string> text = rs::TextFile::Read(path, &error);
    std::optional<SaveData> loaded;
    std::vector<std::string> warnings;
    // A failed read and a failed parse end the same way: `loaded` stays empty and the log line
    // below prints `error`. Warnings alone do not reject a file.
    if (text) loaded = SaveData::FromJson(*text, error, &warnings);
    for (const std::string& warning : warnings) rs::Log::Warning("The save file " + path.string() + ": " + warning);
    if (loaded) {
        data = std::move(loaded);
        return;
    }
    const std::filesystem::path aside = rs::TextFile::KeepAside(path);
    rs::Log::Error("The save file " + path.string() + " could not be read (" + error + "); it was kept as " +
                   (aside.empty() ? std::string("(could not be moved)") : aside.string()) +
                   " and the game starts from an empty record.");
    data = SaveData{};
}

bool SaveSystem::Save() {
    if (!data) return true;
    if (!rs::DataFolder::Writable()) return false;  // said once by the data folder; the record stays in memory
    std::string error;
    if (!rs::TextFile::WriteAtomic(FilePath(), data->ToJson(), &error)) {
        rs::Log::Error("The save file " + FilePath().string() + " could not be written: " + error);
        return false;
    }
    return true;
}

}  // namespace corvid
