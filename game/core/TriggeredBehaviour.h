#pragma once
// The shape every triggered behaviour of the battle shares (a powerup's, an element's): once it starts it finds
// what it needs (the player, the pool, the magazine), then listens to its trigger; when it is destroyed it stops
// listening. Each time the trigger fires, the kind filters and acts. NotificationTrigger listens to a notification
// of the bus, EventTrigger to an event of another component; a behaviour with a second trigger extends Listen and
// StopListening.
#include "engine/core/Component.h"

namespace corvid::Core {

class TriggeredBehaviour : public rs::Component {
protected:
    /// Finds what acting needs, before the trigger is listened to.
    virtual void Prepare() {}
    virtual void Listen() = 0;
    virtual void StopListening() = 0;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace corvid::Core
