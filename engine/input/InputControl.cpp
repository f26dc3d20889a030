/*
 * Turns a control path such as mouse/left into an InputControl made of device, kind and index.
 * Parse splits the path, finds the device through DeviceFromName, then resolves the rest with
 * SDL's key names for the keyboard or by a search of that device's constant table. What the index
 * means depends on device and kind, so the tables here must agree with how InputState::Read uses
 * it. A path that matches nothing gives nullopt.
 */
#include "engine/input/InputControl.h"

#include <SDL.h>

#include <string>

namespace rs {
namespace {
struct Named {
    const char* name;
    InputControl::Kind kind;
    int index;
};
// Button and axis entries carry SDL's own enum values, because InputState indexes padButtons and
// padAxes with them directly. Stick entries carry 0, 1 or 2 instead, which Read turns into a pair
// of axes or the four d-pad buttons.
constexpr Named kGamepad[] = {
    {"south", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_A},
    {"east", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_B},
    {"west", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_X},
    {"north", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_Y},
    {"back", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_BACK},
    {"guide", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_GUIDE},
    {"start", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_START},
    {"leftStickPress", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"rightStickPress", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"leftShoulder", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightShoulder", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"dpadUp", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpadDown", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpadLeft", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpadRight", InputControl::Kind::Button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"anyButton", InputControl::Kind::AnyButton, 0},
    {"leftTrigger", InputControl::Kind::Axis, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {"rightTrigger", InputControl::Kind::Axis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    {"leftStick", InputControl::Kind::Stick, 0},
    {"rightStick", InputControl::Kind::Stick, 1},
    {"dpad", InputControl::Kind::Stick, 2},
};
// These button numbers are the engine's order, not SDL's; InputSystem::HandleSDLEvent translates
// SDL's buttons into the same 0, 1, 2.
constexpr Named kMouse[] = {
    {"left", InputControl::Kind::Button, 0},       {"right", InputControl::Kind::Button, 1},
    {"middle", InputControl::Kind::Button, 2},     {"anyButton", InputControl::Kind::AnyButton, 0},
    {"position", InputControl::Kind::Position, 0}, {"delta", InputControl::Kind::Delta, 0},
};
constexpr Named kTouch[] = {{"press", InputControl::Kind::Button, 0}, {"position", InputControl::Kind::Position, 0}};
constexpr Named kVirtualMouse[] = {{"left", InputControl::Kind::Button, 0},
                                   {"position", InputControl::Kind::Position, 0}};

template <std::size_t N>
std::optional<InputControl> Lookup(InputDevice device, const Named (&table)[N], std::string_view name) {
    for (const Named& n : table)
        if (name == n.name) return InputControl{device, n.kind, n.index};
    return std::nullopt;
}
}  // namespace

std::string_view DeviceName(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard: return "keyboard";
        case InputDevice::Mouse: return "mouse";
        case InputDevice::Gamepad: return "gamepad";
        case InputDevice::Touchscreen: return "touch";
        case InputDevice::VirtualMouse: return "virtualMouse";
    }
    return "?";
}

// Compares against DeviceName, so both directions share one set of spellings. A new device has to
// be added to this list as well as to that switch, or its paths will not parse.
std::optional<InputDevice> DeviceFromName(std::string_view name) {
    for (InputDevice d : {InputDevice::Keyboard, InputDevice::Mouse, InputDevice::Gamepad, InputDevice::Touchscreen,
                          InputDevice::VirtualMouse})
        if (DeviceName(d) == name) return d;
    return std::nullopt;
}

std::optional<InputControl> InputControl::Parse(std::string_view path) {
    // Only the first slash separates, so "keyboard//" leaves "/" as the key name.
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::optional<InputDevice> device = DeviceFromName(path.substr(0, slash));
    std::string_view name = path.substr(slash + 1);
    if (!device || name.empty()) return std::nullopt;
    switch (*device) {
        case InputDevice::Keyboard: {
            // Tested before SDL is asked, since this name is the engine's own and stands for no
            // single scancode.
            if (name == "anyKey") return InputControl{*device, Kind::AnyButton, 0};
            // The copy supplies the terminating null that SDL needs and a string_view does not
            // promise.
            SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
            if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
            return InputControl{*device, Kind::Button, static_cast<int>(code)};
        }
        case InputDevice::Mouse: return Lookup(*device, kMouse, name);
        case InputDevice::Gamepad: return Lookup(*device, kGamepad, name);
        case InputDevice::Touchscreen: return Lookup(*device, kTouch, name);
        case InputDevice::VirtualMouse: return Lookup(*device, kVirtualMouse, name);
    }
    return std::nullopt;
}

}  // namespace rs
