#pragma once
// One state of a state machine: a component on the machine's entity, made on first use and kept (with its
// fields) for the life of the entity, so entering it again reuses it. A state registers its listeners when
// entered and removes them when exited, and removes them again when destroyed, since the event bus outlives
// the scene.
#include "engine/core/Component.h"

class State : public rs::Component {
public:
    /// Called by the machine when this state becomes current. Calls AddListeners.
    virtual void Enter();
    /// Called by the machine when another state (or none) replaces this one. Calls RemoveListeners.
    virtual void Exit();

protected:
    /// Calls RemoveListeners. A state that overrides this calls the base first.
    void OnDestroy() override;
    /// Binds what the state listens to; nothing here.
    virtual void AddListeners();
    /// Unbinds what AddListeners bound; nothing here. Must be safe to call when nothing is bound.
    virtual void RemoveListeners();
};
