/*
 * Connects a triggered behaviour to the bus: Listen registers Notified for any sender, and each
 * post then goes through it to the subclass's Trigger.
 */
#include "game/core/NotificationTrigger.h"

#include "game/core/NotificationExtensions.h"

namespace corvid::Core {

void NotificationTrigger::Listen() {
    AddObserver(this, NotificationHandler::Bind(this, &NotificationTrigger::Notified), Notification());
}

void NotificationTrigger::StopListening() {
    // A freshly bound handler equals the registered one, so none is stored; Notification() must
    // still return the same name.
    RemoveObserver(this, NotificationHandler::Bind(this, &NotificationTrigger::Notified), Notification());
}

void NotificationTrigger::Notified(const NotificationArg& sender, const NotificationArg& e) { Trigger(sender, e); }

}  // namespace corvid::Core
