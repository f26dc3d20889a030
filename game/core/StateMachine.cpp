/*
 * Switches states under a flag that blocks nested changes.
 */
#include "game/core/StateMachine.h"

State* StateMachine::CurrentState() const { return _currentState.get(); }

void StateMachine::SetCurrentState(State* value) { Transition(value); }

void StateMachine::Transition(State* value) {
    State* current = _currentState.get();
    if (value == current || _inTransition) return;
    _inTransition = true;
    if (current) current->Exit();
    // Stored between the two calls, so Exit still sees the old state as current and Enter already
    // sees the new one.
    _currentState = value;
    if (value) value->Enter();
    _inTransition = false;
}
