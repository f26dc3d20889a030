#pragma once
// One control of one device, named in the action files by a path:
//   keyboard/<key name> (SDL's key names: "w", "space", "escape", "left shift"), keyboard/anyKey
//   mouse/left, mouse/right, mouse/middle, mouse/anyButton, mouse/position, mouse/delta
//   gamepad/south, east, west, north, start, back, guide, leftShoulder, rightShoulder, leftStickPress,
//     rightStickPress, dpadUp, dpadDown, dpadLeft, dpadRight, anyButton (buttons); leftTrigger, rightTrigger
//     (0..1); leftStick, rightStick, dpad (vectors, up is +y)
//   touch/press, touch/position (the first finger down)
//   virtualMouse/left, virtualMouse/position (the mouse a gamepad steers on the menus)
// Positions are screen pixels with the origin at the bottom-left corner and y pointing up.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rs {

enum class InputDevice : std::uint8_t { Keyboard, Mouse, Gamepad, Touchscreen, VirtualMouse };

/// The device's name in action files ("keyboard", "mouse", "gamepad", "touch", "virtualMouse").
std::string_view DeviceName(InputDevice device);
std::optional<InputDevice> DeviceFromName(std::string_view name);

struct InputControl {
    enum class Kind : std::uint8_t { Button, AnyButton, Axis, Stick, Position, Delta };
    InputDevice device = InputDevice::Keyboard;
    Kind kind = Kind::Button;
    /// Key scancode, mouse button (0 left, 1 right, 2 middle), gamepad button or axis, stick (0 left, 1 right,
    /// 2 d-pad).
    int index = 0;

    /// Parses a path; nullopt when it names no control.
    static std::optional<InputControl> Parse(std::string_view path);
};

}  // namespace rs
