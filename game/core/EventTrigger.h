#pragma once
// A triggered behaviour that acts on an event of another component (the magazine's reload, the gun's shot). The
// event is asked for again when listening stops: its owner may have gone first, and then there is none.
#include "engine/core/Event.h"
#include "game/core/TriggeredBehaviour.h"

namespace corvid::Core {

template <class... Args>
class EventTrigger : public TriggeredBehaviour {
protected:
    /// The event listened to; none while its owner is missing.
    virtual rs::Event<Args...>* TriggerEvent() = 0;
    /// Filters and acts on one raise.
    virtual void Trigger(Args... args) = 0;

    void Listen() override {
        if (rs::Event<Args...>* event = TriggerEvent()) event->AddListener(this, &EventTrigger::Raised);
    }
    void StopListening() override {
        if (rs::Event<Args...>* event = TriggerEvent()) event->RemoveListener(this, &EventTrigger::Raised);
    }

private:
    void Raised(Args... args) { Trigger(args...); }
};

}  // namespace corvid::Core
