#pragma once
// The one way the game reads its shipped files (scenes, templates, data assets, the text table, the art atlas
// and its pages, sounds): through SDL's RWops, which on Android reads a relative path from inside the APK's
// assets and elsewhere reads the file system. The player's own files (save, settings) are not assets: they
// go through TextFile in the persistent-data folder.
#include <filesystem>
#include <optional>
#include <string>

struct SDL_RWops;

namespace rs {

class AssetFile {
public:
    /// The whole file, or nullopt with the reason in `error` (it does not exist, cannot be read).
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
    /// Whether the file can be opened for reading.
    static bool Exists(const std::filesystem::path& path);
    /// An open reader for libraries that take one (images, fonts, sounds); the caller closes it (or hands it to
    /// a loader that does). nullptr with the reason in `error`.
    static SDL_RWops* Open(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace rs
