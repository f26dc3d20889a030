/*
 * Turns the stored device state into the value of one control. Read picks the device first, then
 * the kind, and returns a Vec2 whose x holds the scalar for buttons and triggers. It changes
 * nothing, so the result depends only on what InputSystem last wrote. A kind the device does not
 * offer, or a device that is absent, reads as zero.
 */
#include "engine/input/InputState.h"

#include <SDL.h>

#include <algorithm>

namespace rs {

Vec2 InputState::ApplyDeadZone(Vec2 raw) {
    float length = raw.Length();
    // This also keeps a zero length away from the division below.
    if (length < kStickDeadZoneMin) return {};
    // Rescales the range between the two bounds to 0..1, so the value grows from zero at the edge
    // instead of jumping. A length of 0.525 gives (0.525 - 0.125) / 0.8 = 0.5; a corner at (1, 1)
    // is capped to length 1.
    float scaled = std::min(1.0f, (length - kStickDeadZoneMin) / (kStickDeadZoneMax - kStickDeadZoneMin));
    return raw * (scaled / length);
}

Vec2 InputState::Read(const InputControl& c) const {
    using Kind = InputControl::Kind;
    switch (c.device) {
        case InputDevice::Keyboard:
            if (c.kind == Kind::AnyButton) return {keys.any() ? 1.0f : 0.0f, 0};
            // The range check comes first because operator[] on a bitset does not check its index.
            return {c.index >= 0 && c.index < kKeys && keys[static_cast<std::size_t>(c.index)] ? 1.0f : 0.0f, 0};
        case InputDevice::Mouse:
            switch (c.kind) {
                case Kind::Button: return {mouseButtons[static_cast<std::size_t>(c.index) % 3] ? 1.0f : 0.0f, 0};
                case Kind::AnyButton:
                    return {
                        std::any_of(mouseButtons.begin(), mouseButtons.end(), [](bool b) { return b; }) ? 1.0f : 0.0f,
                        0};
                case Kind::Position: return mousePosition;
                case Kind::Delta: return mouseDelta;
                default: return {};
            }
        case InputDevice::Gamepad:
            // The flag decides, not the arrays: InputSystem::RestoreDevices can clear it while
            // buttons and axes keep their values.
            if (!gamepadConnected) return {};
            switch (c.kind) {
                case Kind::Button:
                    return {c.index >= 0 && c.index < kPadButtons && padButtons[static_cast<std::size_t>(c.index)]
                                ? 1.0f
                                : 0.0f,
                            0};
                case Kind::AnyButton:
                    return {std::any_of(padButtons.begin(), padButtons.end(), [](bool b) { return b; }) ? 1.0f : 0.0f,
                            0};
                case Kind::Axis:
                    return {c.index >= 0 && c.index < kPadAxes
                                ? std::clamp(padAxes[static_cast<std::size_t>(c.index)], 0.0f, 1.0f)
                                : 0.0f,
                            0};
                case Kind::Stick: {
                    if (c.index == 2) {
                        Vec2 d{(padButtons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] ? 1.0f : 0.0f) -
                                   (padButtons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] ? 1.0f : 0.0f),
                               (padButtons[SDL_CONTROLLER_BUTTON_DPAD_UP] ? 1.0f : 0.0f) -
                                   (padButtons[SDL_CONTROLLER_BUTTON_DPAD_DOWN] ? 1.0f : 0.0f)};
                        // Opposite directions cancel to 0. Up and right together give (1, 1),
                        // shortened to about (0.71, 0.71) so that diagonals are no stronger than
                        // straight presses.
                        return d.SqrLength() > 1 ? d.Normalized() : d;
                    }
                    int x = c.index == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
                    int y = c.index == 0 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
                    // SDL's y points down, so it is flipped here; subtracting from 0 keeps a
                    // resting axis at +0 rather than -0.
                    return ApplyDeadZone(
                        {padAxes[static_cast<std::size_t>(x)], 0.0f - padAxes[static_cast<std::size_t>(y)]});
                }
                default: return {};
            }
        case InputDevice::Touchscreen:
            if (c.kind == Kind::Button) return {touches.empty() ? 0.0f : 1.0f, 0};
            // The front is the finger held longest; when it lifts, the next one takes over the
            // position.
            if (c.kind == Kind::Position) return touches.empty() ? Vec2{} : touches.front().position;
            return {};
        case InputDevice::VirtualMouse:
            if (!virtualMouseExists) return {};
            if (c.kind == Kind::Button) return {virtualMouseLeft ? 1.0f : 0.0f, 0};
            if (c.kind == Kind::Position) return virtualMousePosition;
            return {};
    }
    return {};
}

}  // namespace rs
