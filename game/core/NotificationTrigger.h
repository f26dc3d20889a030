#pragma once
// A triggered behaviour that acts on a notification of the bus, from any sender (an enemy's death, a thunder
// strike, an experience pickup).
#include <string_view>

#include "game/core/NotificationArg.h"
#include "game/core/TriggeredBehaviour.h"

namespace corvid::Core {

class NotificationTrigger : public TriggeredBehaviour {
protected:
    /// The name listened to ("Health.DeathEvent").
    virtual std::string_view Notification() const = 0;
    /// Filters and acts on one post.
    virtual void Trigger(const NotificationArg& sender, const NotificationArg& e) = 0;

    void Listen() override;
    void StopListening() override;

private:
    void Notified(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid::Core
