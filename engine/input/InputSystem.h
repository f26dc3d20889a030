#pragma once
// The devices of the game: keyboard, mouse, gamepads (SDL game controllers, plugged in and out while the game
// runs), touches, and a virtual mouse that game code steers with a gamepad on the menus. Each frame, in the input
// hook, it reads SDL's events (when made with useSDL), updates the device state and every action of every live
// InputActionAsset after each event (so a press and release within one frame still start and cancel), and tells
// each PlayerInput which device was used. Tests and the autoplay bot feed the same path with the Inject calls,
// without SDL.
//
// The system made last and still alive is InputSystem::Current(); game code reaches the devices through it.
// Positions are screen pixels, origin at the bottom-left corner, y up.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"

union SDL_Event;

namespace rs {

class InputSystem : public EngineSystem {
public:
    struct Options {
        /// Read SDL's events and open game controllers (false in tests and headless runs).
        bool useSDL = true;
    };
    explicit InputSystem(Options options);
    InputSystem() : InputSystem(Options{}) {}
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();

    void OnInput() override;

    const InputState& state() const { return _state; }
    /// The screen size in pixels (for touches and flipping SDL's y); set from the window.
    Vec2 screenSize() const { return _screen; }
    void SetScreenSize(Vec2 pixels) { _screen = pixels; }
    /// The window's size in points, which SDL measures mouse positions in. On a high-density screen the
    /// picture has more pixels than the window has points; mouse positions are turned into pixels before
    /// anyone sees them. Zero (the default): points are pixels.
    void SetWindowPoints(Vec2 points) { _windowPoints = points; }
    /// A position in the window's points as a position in the picture's pixels.
    static Vec2 PointsToPixels(Vec2 point, Vec2 windowPoints, Vec2 pixels);

    /// Handles one SDL event as if it came from the queue: mouse positions are turned into pixels, the
    /// devices are updated, then sdlEvent is raised with the converted event. OnInput feeds every queued
    /// event here; tests and hosts without the queue feed events themselves.
    void Feed(const SDL_Event& event);

    // --- feeding events (tests, the autoplay bot, and SDL's events all come through here) ---
    /// A key by SDL scancode.
    void InjectKey(int scancode, bool down);
    /// Mouse button 0 left, 1 right, 2 middle.
    void InjectMouseButton(int button, bool down);
    void InjectMouseMotion(Vec2 position);
    void InjectGamepadConnected(bool connected);
    /// SDL game-controller button.
    void InjectGamepadButton(int button, bool down);
    /// SDL game-controller axis: sticks -1..1 with y down as SDL reports them, triggers 0..1.
    void InjectGamepadAxis(int axis, float value);
    enum class TouchPhase : std::uint8_t { Began, Moved, Ended };
    void InjectTouch(std::int64_t fingerId, TouchPhase phase, Vec2 position);

    // --- the virtual mouse ---
    void AddVirtualMouse();
    void RemoveVirtualMouse();
    bool hasVirtualMouse() const { return _state.virtualMouseExists; }
    void SetVirtualMousePosition(Vec2 position);
    void SetVirtualMouseButton(bool down);
    /// Raised after each frame's events are handled: the place for steps that move the virtual mouse.
    Event<> afterUpdate;

    // --- the system pointer ---
    void SetSystemPointerVisible(bool visible);
    bool systemPointerVisible() const { return _pointerVisible; }
    /// Moves the real mouse pointer (and the mouse position) there.
    void WarpMouse(Vec2 position);

    /// Every SDL event read, for others that care (windows, text entry).
    Event<const SDL_Event&> sdlEvent;

    /// Puts the mouse's position and whether a gamepad is connected back as they were (a replayed run starts
    /// from the recorded devices), telling nobody: no action or player sees a device used.
    void RestoreDevices(Vec2 mousePosition, bool gamepadConnected) {
        _state.mousePosition = mousePosition;
        _state.mouseDelta = {};
        _state.gamepadConnected = gamepadConnected;
    }

    /// Replaces where the frame's events come from: called in the input hook, where SDL's queue is read
    /// otherwise (a replayed run feeds its recorded events there). nullptr: SDL's queue again.
    void SetEventSource(std::function<void()> source) { _eventSource = std::move(source); }

private:
    void HandleSDLEvent(const SDL_Event& e);
    void Changed(InputDevice device, bool used);
    void OpenController(int joystickIndex);

    InputState _state;
    Vec2 _screen{1280, 720};
    Vec2 _windowPoints{};
    bool _useSDL = false;
    bool _pointerVisible = true;
    std::vector<void*> _controllers;  // SDL_GameController*
    std::function<void()> _eventSource;
    InputSystem* _previous = nullptr;
};

}  // namespace rs
