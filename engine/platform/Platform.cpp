#include "engine/platform/Platform.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Log.h"

namespace rs {
namespace {
struct State {
    std::function<void(bool)> handler;
    std::optional<bool> pending;
    bool fullScreen = false;
    std::function<bool(const std::string&)> openURL;
    std::function<std::vector<std::string>()> languages;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Platform::SetFullScreen(bool on) {
    if (S().handler) S().handler(on);
    else S().pending = on;
}

void Platform::SetFullScreenHandler(std::function<void(bool)> handler) {
    S().handler = std::move(handler);
    if (S().handler && S().pending) {
        S().handler(*S().pending);
        S().pending.reset();
    }
}

bool Platform::IsFullScreen() { return S().fullScreen; }

void Platform::NoteFullScreen(bool on) { S().fullScreen = on; }

bool Platform::OpenURL(std::string_view url) {
    const std::string address(url);
    const bool opened = S().openURL ? S().openURL(address) : SDL_OpenURL(address.c_str()) == 0;
    if (!opened) Log::Warning("Platform: could not open the address \"" + address + "\".");
    return opened;
}

void Platform::SetOpenURLHandler(std::function<bool(const std::string&)> handler) { S().openURL = std::move(handler); }

std::vector<std::string> Platform::PreferredLanguages() {
    if (S().languages) return S().languages();
    std::vector<std::string> tags;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language; ++l) {
            tags.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
        }
        SDL_free(locales);
    }
    return tags;
}

void Platform::SetPreferredLanguagesSource(std::function<std::vector<std::string>()> source) {
    S().languages = std::move(source);
}

bool Platform::HasDisplay(std::string* why) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
#if defined(__linux__) && !defined(__ANDROID__)
    // A Linux desktop names its display in the environment; without one SDL would only try every driver in
    // turn (and the libraries underneath would say so on the terminal).
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a window there is one nobody sees. They
    // count only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible =
        (driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (invisible && why) *why = "only SDL's \"" + driver + "\" video driver, which shows nothing, is available";
    return !invisible;
}

}  // namespace rs
