#pragma once
// Optional adapter from SDL events to the event system, for programs that have no input-action layer (tools,
// the desktop before the action maps are loaded). The game's input layer calls the event system directly.
//
// Mouse buttons and motion become pointer -1; each finger becomes the lowest free pointer id 0, 1, 2, ...
// while it touches; arrow keys and the d-pad navigate; Enter, Space and the south button submit; Escape, Back
// and the east button cancel.
#include <SDL.h>

#include <array>

namespace rs {

class EventSystem;

class SdlUiInput {
public:
    /// Feeds one event to `events`; `width` and `height` are the screen's pixels (touch positions arrive as
    /// fractions of it). Returns whether the event was one the interface uses.
    bool Feed(EventSystem& events, const SDL_Event& e, int width, int height);

private:
    static constexpr int kMaxFingers = 10;
    int FingerSlot(SDL_FingerID finger, bool claim);
    std::array<SDL_FingerID, kMaxFingers> _fingers{};
    std::array<bool, kMaxFingers> _used{};
};

}  // namespace rs
