#pragma once
// Raises onDisableEvent whenever its entity is deactivated (also when the pool puts a fresh copy away).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace corvid {

class OnDisableEvent : public rs::Component {
public:
    /// Raised on every deactivation.
    rs::Event<> onDisableEvent;

protected:
    void OnDisable() override { onDisableEvent.Invoke(); }
};

}  // namespace corvid
