#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <system_error>

#include "engine/core/Log.h"

namespace rs {
namespace {
std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}
std::filesystem::path& PlatformFolder() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

void DataFolder::SetDataDir(const std::filesystem::path& dir) { Override() = dir; }

std::filesystem::path DataFolder::Path() {
    if (!Override().empty()) {
        std::error_code ec;
        std::filesystem::create_directories(Override(), ec);
        if (ec) Log::Error("Data folder: cannot create " + Override().string() + ": " + ec.message());
        return Override();
    }
    if (PlatformFolder().empty()) {
        char* path = SDL_GetPrefPath("Runesiege", "Runesiege");
        if (path) {
            std::string text = path;
            SDL_free(path);
            while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
            PlatformFolder() = text;
        } else {
            static bool reported = false;
            if (!reported) Log::Error(std::string("Data folder: no persistent-data folder: ") + SDL_GetError());
            reported = true;
        }
    }
    return PlatformFolder();
}

}  // namespace rs
