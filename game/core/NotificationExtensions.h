#pragma once
// The event bus as the game's code uses it: operations called on the object that posts or observes, so that
// the sender of a post is always the object itself.
//
//   PostNotification(this, Health::DeathEvent);                       // sender: this Health, no argument
//   AddObserver(this, NotificationHandler::Bind(this, &ScoreCalculator::OnDeath), Health::DeathEvent);
//   RemoveObserver(this, NotificationHandler::Bind(this, &ScoreCalculator::OnDeath), Health::DeathEvent);
//
// For the observing operations `obj` plays no part: it only mirrors the posting ones.
#include <string_view>

#include "game/core/NotificationArg.h"
#include "game/core/NotificationCenter.h"

/// Posts `notificationName` with `obj` as the sender and no argument.
void PostNotification(NotificationArg obj, std::string_view notificationName);
/// Posts `notificationName` with `obj` as the sender and `e` as the argument.
void PostNotification(NotificationArg obj, std::string_view notificationName, NotificationArg e);

/// Observes `notificationName` from any sender.
void AddObserver(NotificationArg obj, const NotificationHandler& handler, std::string_view notificationName);
/// Observes `notificationName` from `sender` only (none: from any sender).
void AddObserver(NotificationArg obj, const NotificationHandler& handler, std::string_view notificationName,
                 NotificationArg sender);

/// Stops observing `notificationName` from any sender.
void RemoveObserver(NotificationArg obj, const NotificationHandler& handler, std::string_view notificationName);
/// Stops observing `notificationName` from `sender` (none: the any-sender observation).
void RemoveObserver(NotificationArg obj, const NotificationHandler& handler, std::string_view notificationName,
                    NotificationArg sender);
