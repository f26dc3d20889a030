#include "game/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
// Deeper nesting than this still works; the set then grows once.
constexpr std::size_t kInvokingReserve = 32;
// Lists replaced during posts that are kept for the next replacement (more are let go), the few made ready at
// start, and the handlers each of those has room for (a longer list grows its copy once).
constexpr std::size_t kSpareLists = 16;
constexpr std::size_t kSpareReady = 4;
constexpr std::size_t kSpareRoom = 32;
constexpr std::size_t kAnySenderRoom = 32;
}  // namespace

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter() {
    _invoking.reserve(kInvokingReserve);
    _spare.reserve(kSpareLists);
    for (std::size_t i = 0; i < kSpareReady; ++i) {
        _spare.push_back(std::make_shared<HandlerList>());
        _spare.back()->reserve(kSpareRoom);
    }
}

const void* NotificationCenter::KeyOf(const NotificationArg& sender) const {
    return sender ? sender.identity() : static_cast<const void*>(this);
}

void NotificationCenter::AddObserver(const NotificationHandler& handler, std::string_view notificationName,
                                     NotificationArg sender) {
    if (!handler) {
        rs::Log::Error("Can't add a null event handler for notification, " + std::string(notificationName));
        return;
    }
    if (notificationName.empty()) {
        rs::Log::Error("Can't observe an unnamed notification");
        return;
    }
    auto named = _table.find(notificationName);
    if (named == _table.end()) named = _table.emplace(std::string(notificationName), SenderMap{}).first;
    std::shared_ptr<HandlerList>& slot = named->second[KeyOf(sender)];
    if (!slot) {
        slot = std::make_shared<HandlerList>();
        // The any-sender lists gain observers all night (each powerup taken adds its own): room is made now.
        if (!sender) slot->reserve(kAnySenderRoom);
    }
    if (std::find(slot->begin(), slot->end(), handler) != slot->end()) return;
    Writable(slot).push_back(handler);
}

void NotificationCenter::RemoveObserver(const NotificationHandler& handler, std::string_view notificationName,
                                        NotificationArg sender) {
    if (!handler) {
        rs::Log::Error("Can't remove a null event handler for notification, " + std::string(notificationName));
        return;
    }
    if (notificationName.empty()) {
        rs::Log::Error("A notification name is required to stop observation");
        return;
    }
    auto named = _table.find(notificationName);
    if (named == _table.end()) return;
    auto keyed = named->second.find(KeyOf(sender));
    if (keyed == named->second.end()) return;
    const HandlerList& current = *keyed->second;
    const auto position = std::find(current.begin(), current.end(), handler);
    if (position == current.end()) return;
    const auto index = position - current.begin();
    HandlerList& list = Writable(keyed->second);
    list.erase(list.begin() + index);
}

void NotificationCenter::PostNotification(std::string_view notificationName, NotificationArg sender,
                                          NotificationArg e) {
    if (notificationName.empty()) {
        rs::Log::Error("A notification name is required");
        return;
    }
    auto named = _table.find(notificationName);
    if (named == _table.end()) return;
    if (sender) {
        auto keyed = named->second.find(sender.identity());
        if (keyed != named->second.end()) {
            Invoke(keyed->second, sender, e);
            // The handlers may have cleaned the table; look the name up again.
            named = _table.find(notificationName);
            if (named == _table.end()) return;
        }
    }
    auto any = named->second.find(static_cast<const void*>(this));
    if (any != named->second.end()) Invoke(any->second, sender, e);
}

void NotificationCenter::Invoke(std::shared_ptr<HandlerList> list, const NotificationArg& sender,
                                const NotificationArg& e) {
    // `list` is held by value: a handler may replace it in the table (or Clean may drop it) while it is walked.
    const HandlerList* marked = list.get();
    if (!IsInvoking(marked)) _invoking.push_back(marked);
    {
        // Unmarks even if a handler throws, so the list is not copied on every later change.
        struct Unmark {
            std::vector<const HandlerList*>& invoking;
            const HandlerList* list;
            ~Unmark() { std::erase(invoking, list); }
        } unmark{_invoking, marked};
        // The count is read afresh each time: after a nested post has unmarked the list, handlers appended by
        // this post's handlers land in this very list and are called too.
        for (std::size_t i = 0; i < list->size(); ++i) {
            const NotificationHandler handler = (*list)[i];  // a handler may grow the list and move its storage
            if (handler.ReceiverAlive()) handler(sender, e);
        }
    }
    // Replaced while walked and walked by no outer post: nobody reads it again, so its room serves the next copy.
    if (list.use_count() == 1 && _spare.size() < kSpareLists) {
        list->clear();
        _spare.push_back(std::move(list));
    }
}

bool NotificationCenter::IsInvoking(const HandlerList* list) const {
    return std::find(_invoking.begin(), _invoking.end(), list) != _invoking.end();
}

NotificationCenter::HandlerList& NotificationCenter::Writable(std::shared_ptr<HandlerList>& slot) {
    if (!IsInvoking(slot.get())) return *slot;
    std::shared_ptr<HandlerList> copy;
    if (_spare.empty()) {
        copy = std::make_shared<HandlerList>();
    } else {
        copy = std::move(_spare.back());
        _spare.pop_back();
    }
    copy->assign(slot->begin(), slot->end());
    slot = std::move(copy);  // the post walking the old list holds it
    return *slot;
}

void NotificationCenter::Clean() {
    for (auto named = _table.begin(); named != _table.end();) {
        SenderMap& senders = named->second;
        std::erase_if(senders, [](const auto& entry) { return entry.second->empty(); });
        named = senders.empty() ? _table.erase(named) : std::next(named);
    }
}

const NotificationCenter::HandlerList* NotificationCenter::Find(std::string_view notificationName,
                                                                const NotificationArg& sender) const {
    auto named = _table.find(notificationName);
    if (named == _table.end()) return nullptr;
    auto keyed = named->second.find(KeyOf(sender));
    return keyed == named->second.end() ? nullptr : keyed->second.get();
}

bool NotificationCenter::HasEntry(std::string_view notificationName) const {
    return _table.find(notificationName) != _table.end();
}

bool NotificationCenter::HasEntry(std::string_view notificationName, NotificationArg sender) const {
    return Find(notificationName, sender) != nullptr;
}

std::size_t NotificationCenter::ObserverCount(std::string_view notificationName, NotificationArg sender) const {
    const HandlerList* list = Find(notificationName, sender);
    return list ? list->size() : 0;
}
