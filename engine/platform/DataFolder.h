#pragma once
// The persistent-data folder: where the save file and the preferences live. By default it is the folder SDL
// gives for the application named with SetApplicationName (created on first use); `--data-dir DIR` moves it,
// and tests point it at a temporary folder so they never touch the player's own files.
#include <filesystem>
#include <string>

namespace rs {

class DataFolder {
public:
    /// The application's name, which picks the platform's folder (the app sets it before anything is read or
    /// written). Without a name there is no platform folder, only one set with SetDataDir.
    static void SetApplicationName(const std::string& name);
    /// Uses `dir` (created when missing) instead of the platform's folder from now on. An empty path goes back
    /// to the platform's folder. Preferences already loaded are not reloaded: call Preferences::Reload.
    static void SetDataDir(const std::filesystem::path& dir);
    /// The folder, ending without a separator; created if it does not exist. Empty when no folder can be had
    /// (logged once).
    static std::filesystem::path Path();
    /// Whether files can be written in the folder: checked once per folder by writing and removing a small
    /// file. When they cannot, one error line says so, and the writers (preferences, save file) keep what
    /// they have in memory for the rest of the run without messages of their own.
    static bool Writable();
    /// A file inside the folder.
    static std::filesystem::path File(const std::string& name) { return Path() / name; }
};

}  // namespace rs
