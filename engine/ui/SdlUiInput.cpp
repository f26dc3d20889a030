/*
 * Translates SDL mouse, touch, keyboard and controller events into pointer, scroll, navigation,
 * submit and cancel calls on the event system. The only state is the finger table, which ties an
 * SDL finger id to a small pointer id from touch to release. Feed returns false for events it does
 * not use; for the wheel it returns the event system's own answer.
 */
#include "engine/ui/SdlUiInput.h"

#include "engine/ui/EventSystem.h"

namespace rs {

// Looks for the finger's existing slot before taking a free one, so a finger keeps its pointer id
// while it touches. If fingers hold 0 and 1 and the first lifts, the next finger gets 0 and the
// other stays 1.
int SdlUiInput::FingerSlot(SDL_FingerID finger, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i) {
        // A released slot still holds its old finger id, so the id counts only while `_used` is
        // set.
        if (_used[i] && _fingers[i] == finger) return i;
    }
    if (!claim) return -1;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!_used[i]) {
            _used[i] = true;
            _fingers[i] = finger;
            return i;
        }
    }
    return -1;  // more fingers than the interface follows: the extra ones are ignored
}

bool SdlUiInput::Feed(EventSystem& events, const SDL_Event& e, int width, int height) {
    const auto fw = static_cast<float>(width), fh = static_cast<float>(height);
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // already seen as a finger
            events.PointerMove(kMousePointerId, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            const int x = e.wheel.mouseX, y = e.wheel.mouseY;
#else
            int x = 0, y = 0;
            // Older SDL wheel events carry no position, so SDL's current mouse state is used; it
            // may be newer than the event.
            SDL_GetMouseState(&x, &y);
#endif
            // SDL marks reversed ("natural") scrolling as flipped; the sign change brings it back
            // to the usual direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return events.Scroll({static_cast<float>(x), static_cast<float>(y)},
                                 {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.type == SDL_MOUSEBUTTONDOWN) events.PointerDown(kMousePointerId, p);
            else events.PointerUp(kMousePointerId, p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a touch-down may claim a slot. Motion or release of a finger that never got one
            // returns -1 and is dropped, instead of starting a pointer without a press.
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return false;
            // A touch at x 0.25 on a screen 1920 wide lands at pixel 480.
            const Vec2 p{e.tfinger.x * fw, e.tfinger.y * fh};
            if (e.type == SDL_FINGERDOWN) {
                events.PointerDown(slot, p);
            } else if (e.type == SDL_FINGERMOTION) {
                events.PointerMove(slot, p);
            } else {
                events.PointerUp(slot, p);
                // Freed after the release has been delivered, so the next finger may take this id.
                _used[slot] = false;
            }
            return true;
        }
        // SDL repeats key-down events while a key is held, and the repeats are passed on like the
        // first press, so a held arrow key keeps navigating.
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_LEFT: events.Navigate(MoveDirection::Left); return true;
                case SDLK_RIGHT: events.Navigate(MoveDirection::Right); return true;
                case SDLK_UP: events.Navigate(MoveDirection::Up); return true;
                case SDLK_DOWN: events.Navigate(MoveDirection::Down); return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_SPACE: events.Submit(); return true;
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: events.Cancel(); return true;
                default: return false;
            }
        // SDL does not repeat controller buttons, so one press of the d-pad is one step.
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: events.Navigate(MoveDirection::Left); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: events.Navigate(MoveDirection::Right); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: events.Navigate(MoveDirection::Up); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: events.Navigate(MoveDirection::Down); return true;
                case SDL_CONTROLLER_BUTTON_A: events.Submit(); return true;
                case SDL_CONTROLLER_BUTTON_B: events.Cancel(); return true;
                default: return false;
            }
        default: return false;
    }
}

}  // namespace rs
