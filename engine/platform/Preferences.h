#pragma once
// The key-value preferences store of the game's settings (volumes, camera shake, language, remembered menu
// choices). One store per process, kept as `prefs.json` in the persistent-data folder: a JSON object whose
// values are integers, floats or strings. It is read on first use; every change is written at once, atomically
// (see TextFile), so a setting is never lost or half-written. A file that cannot be read is kept aside under a
// new name with one log line naming it, and the defaults are used.
#include <filesystem>
#include <string>
#include <string_view>

namespace rs {

class Preferences {
public:
    /// The integer under `key`, or `fallback` when there is none or it is not an integer.
    static int GetInt(std::string_view key, int fallback = 0);
    /// The number under `key` (integers are read as floats too), or `fallback`.
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    /// The string under `key`, or `fallback`.
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the store when a value changed since the last write or there is no file yet; false (logged)
    /// when the file could not be written. Changes already save themselves, so the game only needs this
    /// after SetAutoSave(false).
    static bool Save();
    /// When off, changes stay in memory until Save (batch edits). On by default.
    static void SetAutoSave(bool on);
    /// Forgets the store in memory and reads the file again from the current data folder (after
    /// DataFolder::SetDataDir, and in tests to simulate a restart).
    static void Reload();
    /// Every value as one JSON object's text (a run journal keeps the settings its battle started with).
    static std::string ToJsonText();
    /// Replaces every value in memory with those of `text` (as ToJsonText writes it); written to the file only
    /// when autosave is on. Text that is not a JSON object of numbers and strings changes nothing (false).
    static bool ReplaceInMemory(std::string_view text);
    /// The file the store lives in.
    static std::filesystem::path FilePath();
};

}  // namespace rs
