/*
 * Turns the readings of an action's bindings into one value and a phase, and tells listeners when
 * these change. Each Update picks the binding with the greatest magnitude, then the action type
 * decides which callbacks to raise by comparing with the phase and value kept from before. Both
 * are set before a callback runs, so a listener that queries the action sees the new state.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputState.h"

namespace rs {
namespace {
constexpr float kPressPoint = 0.5f;
// Letting go takes a lower value than pressing, 0.5 * 0.75 = 0.375, so a trigger hovering around
// 0.5 does not flicker: 0.5 performs, 0.4 still holds, 0.37 cancels.
constexpr float kReleasePoint = kPressPoint * 0.75f;
}  // namespace

void InputAction::Raise(Callback& callback, InputActionPhase phase) {
    CallbackContext context{this, phase, _value, _device};
    callback.Invoke(context);
}

void InputAction::Disable() {
    if (!_enabled) return;
    _enabled = false;
    // Read before the reset below, which makes the canceled callback report 0. A control still
    // held after Enable then acts as newly actuated.
    bool busy = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    _value = {};
    _phase = InputActionPhase::Waiting;
    if (busy && _type != InputActionType::PassThrough) Raise(canceled, InputActionPhase::Canceled);
}

void InputAction::Update(const InputState& state) {
    if (!_enabled) return;
    Vec2 best;
    // Below any real magnitude, so a binding at rest still counts and -1 is left only when there
    // are no bindings. On a tie the earlier binding wins.
    float bestMagnitude = -1;
    InputDevice bestDevice = _device;
    for (const InputBinding& b : _bindings) {
        Vec2 v;
        InputDevice device = b.control.device;
        if (b.composite) {
            // x is right minus left and y is up minus down, so opposite keys cancel out. Up with
            // right gives (1, 1), shortened to about (0.71, 0.71) so that diagonals are no
            // stronger.
            v = {state.Read(b.parts[3]).x - state.Read(b.parts[2]).x,
                 state.Read(b.parts[0]).x - state.Read(b.parts[1]).x};
            if (v.SqrLength() > 1) v = v.Normalized();
            device = b.parts[0].device;
        } else {
            v = state.Read(b.control);
        }
        // One-dimensional actions take a stick's deflection as their value.
        if ((_type == InputActionType::Button || _type == InputActionType::Value) && v.y != 0) v = {v.Length(), 0};
        float magnitude = v.Length();
        if (magnitude > bestMagnitude) {
            bestMagnitude = magnitude;
            best = v;
            bestDevice = device;
        }
    }
    if (bestMagnitude < 0) return;
    const Vec2 previous = _value;
    const float magnitude = best.Length();

    switch (_type) {
        case InputActionType::Button: {
            _value = best;
            if (_phase == InputActionPhase::Waiting || _phase == InputActionPhase::Canceled) {
                if (magnitude > 0) {
                    _device = bestDevice;
                    _phase = InputActionPhase::Started;
                    Raise(started, InputActionPhase::Started);
                }
            }
            // Not an else: a key going from 0 to 1 starts and performs in one Update. _phase is
            // read again, so if a started listener disables the action, performed is not raised.
            if (_phase == InputActionPhase::Started && magnitude >= kPressPoint) {
                _phase = InputActionPhase::Performed;
                Raise(performed, InputActionPhase::Performed);
            } else if ((_phase == InputActionPhase::Started && magnitude <= 0) ||
                       (_phase == InputActionPhase::Performed && magnitude < kReleasePoint)) {
                _phase = InputActionPhase::Waiting;
                _value = {};
                Raise(canceled, InputActionPhase::Canceled);
            }
            break;
        }
        case InputActionType::Value:
        case InputActionType::Vector: {
            bool actuated = magnitude > 0;
            bool busy = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
            _value = best;
            if (actuated && !busy) {
                _device = bestDevice;
                _phase = InputActionPhase::Started;
                Raise(started, InputActionPhase::Started);
                _phase = InputActionPhase::Performed;
                Raise(performed, InputActionPhase::Performed);
            } else if (actuated && !(best == previous)) {
                // The binding that leads now may belong to another device than the one that
                // started the action.
                _device = bestDevice;
                Raise(performed, InputActionPhase::Performed);
            } else if (!actuated && busy) {
                _phase = InputActionPhase::Waiting;
                _value = {};
                Raise(canceled, InputActionPhase::Canceled);
            }
            break;
        }
        case InputActionType::PassThrough:
            _value = best;
            if (!(best == previous)) {
                _device = bestDevice;
                _phase = InputActionPhase::Performed;
                Raise(performed, InputActionPhase::Performed);
            }
            break;
    }
}

}  // namespace rs
