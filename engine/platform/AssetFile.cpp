/*
 * Loads files through SDL's RWops, either as an open handle for the caller or as one string of
 * bytes. Read gets its handle, and the text of a failed open, from Open; Exists opens and closes a
 * handle of its own, so it tells what can be opened at that moment. Both turn folders away first,
 * which Open does not do.
 */
#include "engine/platform/AssetFile.h"

#include <SDL_error.h>
#include <SDL_rwops.h>

namespace rs {

SDL_RWops* AssetFile::Open(const std::filesystem::path& path, std::string* error) {
    SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!file && error) {
        const char* why = SDL_GetError();
        *error = why && *why ? why : "it cannot be opened";
    }
    return file;
}

bool AssetFile::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // A folder opens on some systems; it is not a file to read.
    if (std::filesystem::is_directory(path, ec)) return false;
    SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

std::optional<std::string> AssetFile::Read(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = "it is a folder";
        return std::nullopt;
    }
    SDL_RWops* file = Open(path, error);
    if (!file) return std::nullopt;
    std::string text;
    const Sint64 size = SDL_RWsize(file);
    if (size > 0) text.reserve(static_cast<std::size_t>(size));
    char buffer[16384];
    for (;;) {
        const std::size_t got = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (got == 0) break;
        text.append(buffer, got);
    }
    SDL_RWclose(file);
    // Zero or less is an empty file or an unknown length, so only a known length is compared: 10
    // bytes read of 16 fails instead of passing as a shorter file.
    if (size > 0 && text.size() != static_cast<std::size_t>(size)) {
        if (error)
            *error = "it could be read only in part (" + std::to_string(text.size()) + " of " + std::to_string(size) +
                     " bytes)";
        return std::nullopt;
    }
    return text;
}

}  // namespace rs
