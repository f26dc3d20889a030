/*
 * Collects input from SDL, from a replacement event source or from direct Inject calls, and keeps
 * it in one InputState. OnInput runs once a frame and passes each queued SDL event to Feed, which
 * converts mouse coordinates to pixels, has HandleSDLEvent translate the event into an Inject
 * call, and then tells the sdlEvent listeners. The Inject methods drop input that changes nothing,
 * store the rest and call Changed, which updates the actions and, if the player really used the
 * device, the PlayerInputs. Because this happens per event, the state must be written before
 * Changed is called.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"

namespace rs {
namespace {
InputSystem*& CurrentSystem() {
    static InputSystem* current = nullptr;
    return current;
}
/// A stick or trigger counts as the player picking up the gamepad past this deflection (a resting stick's
/// drift must not switch schemes).
constexpr float kAxisUseThreshold = 0.25f;
}  // namespace

InputSystem* InputSystem::Current() { return CurrentSystem(); }

// Systems nest: the new one becomes current and remembers the one before it, which the destructor
// puts back.
InputSystem::InputSystem(Options options) : _useSDL(options.useSDL) {
    _previous = CurrentSystem();
    CurrentSystem() = this;
    // Up to ten fingers can then be tracked without the list allocating.
    _state.touches.reserve(10);
    // The phone's back button reaches the game as a key ("AC Back") instead of closing the activity.
    if (_useSDL) SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // If controllers cannot start, events alone are tried, so keyboard, mouse and touch still
    // work. If that fails too, _useSDL turns false and the queue is not polled.
    if (_useSDL && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("Input: game controllers are unavailable: ") + SDL_GetError());
        _useSDL = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
}

InputSystem::~InputSystem() {
    // The controllers have to be closed while their subsystem is still running.
    for (void* c : _controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    if (_useSDL) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    if (CurrentSystem() == this) CurrentSystem() = _previous;
}

// Actions are updated first, so a controlsChanged handler already sees them with the new state.
// Releases, resets and moves made by the game pass used as false and so cannot switch the control
// scheme.
void InputSystem::Changed(InputDevice device, bool used) {
    const auto& assets = InputActionAsset::All();
    for (std::size_t i = 0; i < assets.size(); ++i) assets[i]->Update(_state);
    if (!used) return;
    const auto& players = PlayerInput::All();
    // Indexing into the live list stays valid if a handler enables another PlayerInput and the
    // vector grows; an iterator might not.
    for (std::size_t i = 0; i < players.size(); ++i) players[i]->OnDeviceUsed(device);
}

void InputSystem::OnInput() {
    // Last frame's motion is cleared before new events add to it, and the actions are told,
    // otherwise a mouse that stopped would seem to keep moving. Still frames skip the update.
    if (!(_state.mouseDelta == Vec2{})) {
        _state.mouseDelta = {};
        Changed(InputDevice::Mouse, false);
    }
    // A replacement source takes the place of SDL's queue completely; the queue is not polled
    // while one is set.
    if (_eventSource) {
        _eventSource();
    } else if (_useSDL) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Feed(e);
    }
    afterUpdate.Invoke();
}

// Scales each axis by pixels per point. With a 1280x720 window shown in 2560x1440 pixels, (640,
// 360) becomes (1280, 720). An unset window size returns the point unchanged, which also avoids
// dividing by zero.
Vec2 InputSystem::PointsToPixels(Vec2 point, Vec2 windowPoints, Vec2 pixels) {
    if (windowPoints.x <= 0 || windowPoints.y <= 0) return point;
    return {point.x * pixels.x / windowPoints.x, point.y * pixels.y / windowPoints.y};
}

void InputSystem::Feed(const SDL_Event& event) {
    // The caller's event is const, so the conversion works on a copy. Listeners receive that copy,
    // in pixels but still with SDL's y pointing down.
    SDL_Event e = event;
    const auto toPixels = [this](Sint32& x, Sint32& y) {
        const Vec2 p = PointsToPixels({static_cast<float>(x), static_cast<float>(y)}, _windowPoints, _screen);
        x = static_cast<Sint32>(std::lround(p.x));
        y = static_cast<Sint32>(std::lround(p.y));
    };
    if (e.type == SDL_MOUSEMOTION) {
        toPixels(e.motion.x, e.motion.y);
        toPixels(e.motion.xrel, e.motion.yrel);
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        toPixels(e.button.x, e.button.y);
    }
    HandleSDLEvent(e);
    sdlEvent.Invoke(e);
}

void InputSystem::InjectKey(int scancode, bool down) {
    // Scancode 0 is SDL's unknown key, so it is refused along with values beyond the bitset.
    if (scancode <= 0 || scancode >= InputState::kKeys) return;
    if (_state.keys[static_cast<std::size_t>(scancode)] == down) return;
    _state.keys[static_cast<std::size_t>(scancode)] = down;
    Changed(InputDevice::Keyboard, down);
}

void InputSystem::InjectMouseButton(int button, bool down) {
    // HandleSDLEvent passes -1 for buttons other than the three known ones, and they end here.
    if (button < 0 || button > 2 || _state.mouseButtons[static_cast<std::size_t>(button)] == down) return;
    _state.mouseButtons[static_cast<std::size_t>(button)] = down;
    Changed(InputDevice::Mouse, down);
}

void InputSystem::InjectMouseMotion(Vec2 position) {
    if (position == _state.mousePosition) return;
    // Adds rather than assigns, so several motions in one frame sum up: (100, 100) to (103, 100)
    // to (103, 105) gives (3, 5).
    _state.mouseDelta += position - _state.mousePosition;
    _state.mousePosition = position;
    Changed(InputDevice::Mouse, true);
}

void InputSystem::InjectGamepadConnected(bool connected) {
    if (_state.gamepadConnected == connected) return;
    _state.gamepadConnected = connected;
    // Without a pad no release events will come, so held buttons and deflected axes are let go
    // here and cannot reappear on reconnecting.
    if (!connected) {
        _state.padButtons.fill(false);
        _state.padAxes.fill(0.0f);
    }
    Changed(InputDevice::Gamepad, false);
}

void InputSystem::InjectGamepadButton(int button, bool down) {
    if (button < 0 || button >= InputState::kPadButtons) return;
    // Input from a pad implies that one is connected, so injected buttons work without a separate
    // connect call; Read would otherwise return zero.
    _state.gamepadConnected = true;
    if (_state.padButtons[static_cast<std::size_t>(button)] == down) return;
    _state.padButtons[static_cast<std::size_t>(button)] = down;
    Changed(InputDevice::Gamepad, down);
}

void InputSystem::InjectGamepadAxis(int axis, float value) {
    if (axis < 0 || axis >= InputState::kPadAxes) return;
    _state.gamepadConnected = true;
    // Clamped before the comparison, so repeated values beyond the range count as unchanged.
    value = std::clamp(value, -1.0f, 1.0f);
    float& stored = _state.padAxes[static_cast<std::size_t>(axis)];
    if (stored == value) return;
    stored = value;
    Changed(InputDevice::Gamepad, std::abs(value) > kAxisUseThreshold);
}

void InputSystem::InjectTouch(std::int64_t fingerId, TouchPhase phase, Vec2 position) {
    auto& touches = _state.touches;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const InputState::Touch& t) { return t.fingerId == fingerId; });
    switch (phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
            // A move from an unknown finger starts tracking it, but only Began counts as using the
            // touchscreen. New fingers go to the end, which keeps the order of touching.
            if (it == touches.end()) touches.push_back({fingerId, position});
            else it->position = position;
            break;
        case TouchPhase::Ended:
            // An unknown finger changes nothing, so the actions are not updated.
            if (it == touches.end()) return;
            touches.erase(it);
            break;
    }
    Changed(InputDevice::Touchscreen, phase == TouchPhase::Began);
}

void InputSystem::AddVirtualMouse() {
    if (_state.virtualMouseExists) return;
    _state.virtualMouseExists = true;
    // Virtual mouse changes are never reported as use; steering it with a gamepad therefore leaves
    // the gamepad scheme in place.
    Changed(InputDevice::VirtualMouse, false);
}

void InputSystem::RemoveVirtualMouse() {
    if (!_state.virtualMouseExists) return;
    _state.virtualMouseExists = false;
    // Releases a held button along with the mouse. The position stays stored, although Read gives
    // zero until the mouse is added again.
    _state.virtualMouseLeft = false;
    Changed(InputDevice::VirtualMouse, false);
}

void InputSystem::SetVirtualMousePosition(Vec2 position) {
    if (!_state.virtualMouseExists || position == _state.virtualMousePosition) return;
    _state.virtualMousePosition = position;
    Changed(InputDevice::VirtualMouse, false);
}

void InputSystem::SetVirtualMouseButton(bool down) {
    if (!_state.virtualMouseExists || _state.virtualMouseLeft == down) return;
    _state.virtualMouseLeft = down;
    Changed(InputDevice::VirtualMouse, false);
}

void InputSystem::SetSystemPointerVisible(bool visible) {
    // Remembered even when no video subsystem is running, so systemPointerVisible still answers
    // with the requested value.
    _pointerVisible = visible;
    if (_useSDL && SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void InputSystem::WarpMouse(Vec2 position) {
    if (_useSDL && SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* window = SDL_GetMouseFocus()) {
            // SDL places the pointer in the window's points.
            const Vec2 pixels{position.x, _screen.y - position.y};
            // The conversion runs backwards by swapping the two sizes. With 2560x1440 pixels and
            // 1280x720 points, position (1000, 1040) flips to (1000, 400) and becomes point (500,
            // 200).
            const Vec2 points = _windowPoints.x > 0 ? PointsToPixels(pixels, _screen, _windowPoints) : pixels;
            SDL_WarpMouseInWindow(window, static_cast<int>(points.x), static_cast<int>(points.y));
        }
    }
    // Moved by the game, not by the player: no change of scheme.
    _state.mousePosition = position;
    Changed(InputDevice::Mouse, false);
}

void InputSystem::OpenController(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex);
    if (!pad) {
        Log::Warning(std::string("Input: a gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // All opened pads feed the same merged state; this list only tracks which handles to close.
    _controllers.push_back(pad);
    InjectGamepadConnected(true);
}

void InputSystem::HandleSDLEvent(const SDL_Event& e) {
    // Mouse coordinates arrive here already in pixels, so the flip uses the pixel height.
    auto flipY = [this](float y) { return _screen.y - y; };
    switch (e.type) {
        case SDL_QUIT:
            if (Runtime::Exists()) Runtime::Current().Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // SDL gives the new size in points; the pixels follow from the scale until the owner of the
                // window sets them.
                const Vec2 points{static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
                // This must run before _windowPoints is replaced, since the old pair of sizes
                // gives the scale. Going from 1280x720 points and 2560x1440 pixels to 1600x900
                // points yields 3200x1800 pixels. With no point size set, points are pixels and it
                // stays unset.
                _screen = PointsToPixels(points, _windowPoints, _screen);
                _windowPoints = _windowPoints.x > 0 ? points : Vec2{};
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) InjectKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches are handled as touches
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as mouse motion; letting it through would move the mouse
            // and could select the mouse scheme.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            InjectMouseMotion({static_cast<float>(e.motion.x), flipY(static_cast<float>(e.motion.y))});
            break;
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // On removal SDL's which is an instance id, not the device index that the added event
            // carries, so the pad is found by comparing ids.
            auto it = std::find_if(_controllers.begin(), _controllers.end(), [&](void* c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(c))) ==
                       e.cdevice.which;
            });
            if (it != _controllers.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(*it));
                _controllers.erase(it);
            }
            // The merged gamepad counts as disconnected only once the last pad is gone.
            if (_controllers.empty()) InjectGamepadConnected(false);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: InjectGamepadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis range is -32768..32767, so full negative comes out slightly below -1 and
            // is clamped in InjectGamepadAxis.
            InjectGamepadAxis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window from the top-left corner. On a 1280x720
            // screen, (0.25, 0.25) becomes (320, 540).
            Vec2 p{e.tfinger.x * _screen.x, (1.0f - e.tfinger.y) * _screen.y};
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            InjectTouch(static_cast<std::int64_t>(e.tfinger.fingerId), phase, p);
            break;
        }
        default: break;
    }
}

}  // namespace rs
