#pragma once
// A named action of the game ("Fire", "Move") fed by one or more bindings to device controls. It goes through
// phases and raises started, performed and canceled with the action's value:
//   button       started when a bound control is first actuated, performed when it is pressed past half-way
//                (a key or button: both at once), canceled when released;
//   value/vector started and performed when actuated, performed again on every change of the value while
//                actuated (a stick held still raises nothing more), canceled with 0 when back at rest;
//   passThrough  performed on every change of the value, a return to 0 included; never started or canceled.
// With several bindings, the most actuated control drives the action.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputControl.h"

namespace rs {

struct InputState;
class InputActionMap;

enum class InputActionType : std::uint8_t { Button, Value, Vector, PassThrough };
enum class InputActionPhase : std::uint8_t { Waiting, Started, Performed, Canceled };

/// One binding: a control, or a keyboard-style composite of four buttons making a vector.
struct InputBinding {
    InputControl control;
    bool composite = false;
    /// Composite parts: up, down, left, right.
    InputControl parts[4];
    /// The control scheme the binding belongs to (informative; schemes follow the devices).
    std::string scheme;
};

class InputAction {
public:
    /// What a callback receives.
    struct CallbackContext {
        const InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        /// The action's value (scalar actions in x).
        Vec2 value;
        /// The device of the control that drives the action.
        InputDevice device = InputDevice::Keyboard;
        float ReadValue() const { return value.x; }
        Vec2 ReadVector() const { return value; }
    };
    using Callback = Event<const CallbackContext&>;

    InputAction(std::string name, InputActionType type) : _name(std::move(name)), _type(type) {}
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return _name; }
    InputActionType type() const { return _type; }
    InputActionPhase phase() const { return _phase; }
    std::vector<InputBinding>& bindings() { return _bindings; }
    const std::vector<InputBinding>& bindings() const { return _bindings; }
    InputActionMap* map() const { return _map; }

    /// The current value: buttons 0..1, values in x, vectors.
    float ReadValue() const { return _value.x; }
    Vec2 ReadVector() const { return _value; }
    /// A button action is pressed past half-way.
    bool IsPressed() const { return _phase == InputActionPhase::Performed && _type == InputActionType::Button; }

    Callback started;
    Callback performed;
    Callback canceled;

    /// Whether the action listens to the devices; a disabled action is reset to rest (canceled if it was busy).
    bool enabled() const { return _enabled; }
    void Enable() { _enabled = true; }
    void Disable();

    /// Re-reads the bindings from the device state and raises the callbacks the change calls for.
    void Update(const InputState& state);

private:
    friend class InputActionMap;
    void Raise(Callback& callback, InputActionPhase phase);

    std::string _name;
    InputActionType _type;
    std::vector<InputBinding> _bindings;
    InputActionMap* _map = nullptr;
    InputActionPhase _phase = InputActionPhase::Waiting;
    Vec2 _value;
    InputDevice _device = InputDevice::Keyboard;
    bool _enabled = true;
};

}  // namespace rs
