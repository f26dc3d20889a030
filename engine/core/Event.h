#pragma once
// A list of callbacks raised by a component: a level gained, a death, a click. Two kinds of entry:
//  - bindings from the scene or template data (a target component and one of its registered operations, with an
//    optional bound argument); these are copied with the template and called first;
//  - delegates bound by code at run time, compared by receiver and operation, so binding the same handler twice
//    leaves one and a freshly made handler removes the one bound before.
// Raising an event calls the entries present when it started; entries removed meanwhile still get this call,
// entries added meanwhile get the next one. A receiver that has been destroyed is never called.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Method.h"
#include "engine/core/Ref.h"

namespace rs {

/// One binding from the data: `{"target": "#Player:Health", "method": "HPChange", "arg": 1}`.
struct PersistentCall {
    Ref<Object> target;
    const MethodInfo* method = nullptr;
    Value arg;                ///< monostate: no bound argument (the event's own argument is passed when it fits).
    std::string description;  ///< "target.method", for messages.
};

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    /// Copies only the data bindings: run-time delegates belong to the original's listeners.
    Event(const Event& o) : _persistent(o._persistent) {}
    Event& operator=(const Event& o) {
        if (this != &o) _persistent = o._persistent;
        return *this;
    }

    /// Adds a handler unless an equal one is bound already (a pending removal of it is cancelled).
    void AddListener(const Handler& h) {
        if (!h) return;
        for (auto& e : _entries) {
            if (e.handler == h) {
                e.removedAt = 0;
                return;
            }
        }
        _entries.push_back({h, 0});
    }
    template <class T>
    void AddListener(T* receiver, void (T::*method)(Args...)) {
        AddListener(Handler::Bind(receiver, method));
    }

    /// Removes the handler equal to h, if any.
    void RemoveListener(const Handler& h) {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].handler == h && _entries[i].removedAt == 0) {
                if (_invoking > 0) {
                    _entries[i].removedAt = ++_stamp;
                    _needsCompaction = true;
                } else {
                    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }
    template <class T>
    void RemoveListener(T* receiver, void (T::*method)(Args...)) {
        RemoveListener(Handler::Bind(receiver, method));
    }

    /// Removes every run-time delegate (data bindings stay).
    void RemoveAllListeners() {
        if (_invoking > 0) {
            const std::uint64_t stamp = ++_stamp;
            for (auto& e : _entries) {
                if (e.removedAt == 0) e.removedAt = stamp;
            }
            _needsCompaction = true;
        } else {
            _entries.clear();
        }
    }

    /// Number of run-time delegates bound (pending removals excluded).
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& e : _entries) n += e.removedAt == 0 ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        const std::size_t persistentCount = _persistent.size();
        for (std::size_t i = 0; i < persistentCount && i < _persistent.size(); ++i) {
            CallPersistent(_persistent[i], args...);
        }
        ++_invoking;
        const std::uint64_t started = ++_stamp;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // An entry removed before this invoke started (by an outer invoke's handler) is not called.
            const std::uint64_t removedAt = _entries[i].removedAt;
            if (removedAt != 0 && removedAt < started) continue;
            // Copy: a handler may add entries and move the vector.
            Handler h = _entries[i].handler;
            if (h.ReceiverAlive()) h(args...);
        }
        if (--_invoking == 0 && _needsCompaction) {
            std::erase_if(_entries, [](const Entry& e) { return e.removedAt != 0; });
            _needsCompaction = false;
        }
    }

    // Data bindings, set by the scene and template loader.
    std::vector<PersistentCall>& persistentCalls() { return _persistent; }
    const std::vector<PersistentCall>& persistentCalls() const { return _persistent; }

private:
    struct Entry {
        Handler handler;
        std::uint64_t removedAt;  ///< 0: bound; else the stamp of its removal during an invoke
    };

    static void CallPersistent(const PersistentCall& call, const Args&... args) {
        Object* target = call.target.get();
        if (!target || !call.method) return;
        if (!std::holds_alternative<std::monostate>(call.arg) || call.method->parameter == ValueKind::None) {
            call.method->invoke(*target, call.arg);
        } else if constexpr (sizeof...(Args) == 1) {
            call.method->invoke(*target, ToValue(args...));
        } else {
            call.method->invoke(*target, Value{});
        }
    }

    std::vector<PersistentCall> _persistent;
    std::vector<Entry> _entries;
    int _invoking = 0;
    std::uint64_t _stamp = 0;  ///< counts invoke starts and removals, to order them
    bool _needsCompaction = false;
};

}  // namespace rs
