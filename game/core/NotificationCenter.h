#pragma once
// The process-wide event bus. A notification is a name ("Health.DeathEvent"), a sender and one optional
// argument; observers register a handler for a name, either for every sender or for one sender. The names of
// the game live in static fields of the classes that post them. Game code goes through the free functions of
// NotificationExtensions.h rather than through the center.
//
// Posting from inside a handler, and adding or removing observers (the handler itself included) from inside a
// handler, are all allowed:
//  - a post calls the observers of its sender first, then the observers of any sender, each list in order of
//    registration;
//  - a handler added during a post is not called by that post; a handler removed during a post is still called
//    by it when it comes later in the list (a list that changes while a post walks it is copied first, into a
//    list kept from an earlier such change, so a change in the middle of a post takes nothing from the heap);
//  - a list counts as "being walked" by membership, not by depth: once a nested post of the same name ends,
//    changes made by the outer post's handlers act on the list the outer post is walking.
// A post looks up the name and at most two senders and allocates nothing.
//
// The bus outlives every scene: an observer removes its registrations when it is destroyed. A handler whose
// receiver (an entity or component) has been destroyed without removing itself is skipped, never called.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/core/NotificationArg.h"

/// An observer's handler: (sender, argument). Made with NotificationHandler::Bind(this, &X::OnSomething);
/// two handlers are equal when they name the same receiver and the same operation.
using NotificationHandler = rs::Delegate<void(const NotificationArg& sender, const NotificationArg& e)>;

class NotificationCenter {
public:
    /// The one center of the process, made on first use and never replaced.
    static NotificationCenter& instance();

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    /// Calls `handler` for every post of `notificationName` by `sender`, or by any sender when `sender` is none.
    /// A handler is registered at most once per name and sender. An empty handler or name is logged and refused.
    void AddObserver(const NotificationHandler& handler, std::string_view notificationName,
                     NotificationArg sender = {});
    /// Removes the registration equal to `handler` for that name and sender (none: the any-sender one). Removing
    /// what is not registered does nothing. Emptied entries stay until Clean.
    void RemoveObserver(const NotificationHandler& handler, std::string_view notificationName,
                        NotificationArg sender = {});
    /// Calls the observers of `sender` (when given), then the observers of any sender, with (sender, e). A post
    /// without a sender reaches only the any-sender observers. An empty name is logged and refused.
    void PostNotification(std::string_view notificationName, NotificationArg sender = {}, NotificationArg e = {});
    /// Drops the emptied entries: sender keys without observers, then names without sender keys.
    void Clean();

    /// Whether the name has an entry, empty or not (for tests and tools).
    bool HasEntry(std::string_view notificationName) const;
    /// Whether the name has an entry under `sender` (none: the any-sender entry), empty or not.
    bool HasEntry(std::string_view notificationName, NotificationArg sender) const;
    /// Number of handlers registered for the name under `sender` (none: the any-sender ones).
    std::size_t ObserverCount(std::string_view notificationName, NotificationArg sender = {}) const;

private:
    using HandlerList = std::vector<NotificationHandler>;
    /// Sender identity (the center itself for "any sender") to its handlers. Lists are shared so that a post can
    /// keep walking a list that has meanwhile been replaced by a copy or dropped by Clean.
    using SenderMap = std::unordered_map<const void*, std::shared_ptr<HandlerList>>;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    using Table = std::unordered_map<std::string, SenderMap, NameHash, std::equal_to<>>;

    NotificationCenter();
    const void* KeyOf(const NotificationArg& sender) const;
    const HandlerList* Find(std::string_view notificationName, const NotificationArg& sender) const;
    /// The list under `slot`, replaced by a copy first when a post is walking it.
    HandlerList& Writable(std::shared_ptr<HandlerList>& slot);
    /// Walks `list` and, when it has meanwhile been replaced and no other post walks it, keeps it for the next
    /// copy.
    void Invoke(std::shared_ptr<HandlerList> list, const NotificationArg& sender, const NotificationArg& e);
    bool IsInvoking(const HandlerList* list) const;

    Table _table;
    /// The lists that posts are walking right now, each at most once (a set kept in a small reserved array).
    std::vector<const HandlerList*> _invoking;
    /// Emptied lists with their room, held by nobody else: a list replaced during a post comes back here when
    /// its post ends, and the next replacement is copied into one of them.
    std::vector<std::shared_ptr<HandlerList>> _spare;
};
