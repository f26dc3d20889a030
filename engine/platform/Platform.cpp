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

}  // namespace rs
