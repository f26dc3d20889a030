#pragma once
// Base of every state machine (the battle, the title screen, the player's actions). Its states are components
// on its own entity, at most one of each type. A change of state exits the current state and enters the new
// one; a change asked for while that runs (from inside an Enter or Exit) is dropped, not queued, so a state
// that must move on at once does so from a timed routine or a later callback.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/core/State.h"

/// What a state machine keeps while it runs. A copy (a template instance) starts in no state: the original's
/// states are not its own.
struct StateMachineRunTime {
protected:
    rs::Ref<State> _currentState;
    bool _inTransition = false;
};

class StateMachine : public rs::Component, public rs::RuntimeState<StateMachineRunTime> {
public:
    /// The current state, or nullptr (also once the current state's component has been destroyed).
    virtual State* CurrentState() const;
    /// Changes to `value` (nullptr: no state) through Transition.
    virtual void SetCurrentState(State* value);

    /// The state of type T on this machine's entity, added to the entity on first use.
    template <class T>
    T* GetState() {
        static_assert(std::is_base_of_v<State, T>, "a state machine holds states");
        T* target = GetComponent<T>();
        if (!target) target = entity().template AddComponent<T>();
        return target;
    }
    /// Changes to the state of type T (made on first use).
    template <class T>
    void ChangeState() {
        SetCurrentState(GetState<T>());
    }

    /// Exits the current state, makes `value` current and enters it. Does nothing when `value` is already the
    /// current state or when a transition is running.
    virtual void Transition(State* value);

protected:
    StateMachine() = default;
};
