/*
 * Forwards each call to the one NotificationCenter, moving the posting object from first argument
 * to sender. The observing calls leave their first argument unnamed and unused, so a registration
 * is identified by handler, name and sender alone, and a removal has to repeat those three to
 * match.
 */
#include "game/core/NotificationExtensions.h"

void PostNotification(NotificationArg obj, std::string_view notificationName) {
    // No argument is passed on, so handlers receive the center's default, an empty
    // NotificationArg.
    NotificationCenter::instance().PostNotification(notificationName, obj);
}

void PostNotification(NotificationArg obj, std::string_view notificationName, NotificationArg e) {
    NotificationCenter::instance().PostNotification(notificationName, obj, e);
}

void AddObserver(NotificationArg, const NotificationHandler& handler, std::string_view notificationName) {
    NotificationCenter::instance().AddObserver(handler, notificationName);
}

void AddObserver(NotificationArg, const NotificationHandler& handler, std::string_view notificationName,
                 NotificationArg sender) {
    NotificationCenter::instance().AddObserver(handler, notificationName, sender);
}

void RemoveObserver(NotificationArg, const NotificationHandler& handler, std::string_view notificationName) {
    NotificationCenter::instance().RemoveObserver(handler, notificationName);
}

void RemoveObserver(NotificationArg, const NotificationHandler& handler, std::string_view notificationName,
                    NotificationArg sender) {
    NotificationCenter::instance().RemoveObserver(handler, notificationName, sender);
}
