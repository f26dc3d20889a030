#pragma once
// A callable bound to a receiver and an operation, compared by value: two delegates are equal when they name the
// same receiver and the same operation. A handler made afresh therefore matches (and removes) the one registered
// before, which every observer of the game relies on. Delegates never allocate.
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace rs {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    /// receiver->*method; equality: same receiver object and same member function.
    template <class T>
    static Delegate Bind(T* receiver, R (T::*method)(A...)) {
        Delegate d;
        d.SetReceiver(receiver);
        static_assert(sizeof(method) <= kStorage);
        std::memcpy(d._storage, &method, sizeof(method));
        d._thunk = [](const Delegate& self, A... args) -> R {
            R (T::*m)(A...);
            std::memcpy(&m, self._storage, sizeof(m));
            return (static_cast<T*>(const_cast<void*>(self._receiver))->*m)(std::forward<A>(args)...);
        };
        return d;
    }

    /// A free function; equality: the same function.
    static Delegate Bind(R (*function)(A...)) {
        Delegate d;
        static_assert(sizeof(function) <= kStorage);
        std::memcpy(d._storage, &function, sizeof(function));
        d._thunk = [](const Delegate& self, A... args) -> R {
            R (*f)(A...);
            std::memcpy(&f, self._storage, sizeof(f));
            return f(std::forward<A>(args)...);
        };
        return d;
    }

    /// A small lambda owned by `receiver`; equality: the same receiver and the same lambda expression (its type),
    /// whatever it captured. The lambda must be trivially copyable and fit in a few pointers.
    template <class T, class F>
    static Delegate BindLambda(T* receiver, F function) {
        static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= kStorage,
                      "a delegate lambda captures at most a few pointers by value");
        Delegate d;
        d.SetReceiver(receiver);
        new (d._storage) F(function);
        d._thunk = [](const Delegate& self, A... args) -> R {
            return (*reinterpret_cast<const F*>(self._storage))(std::forward<A>(args)...);
        };
        d._lambdaOnly = true;
        return d;
    }

    R operator()(A... args) const { return _thunk(*this, std::forward<A>(args)...); }
    explicit operator bool() const { return _thunk != nullptr; }

    /// False once the receiver (when it is an entity or component) has been destroyed.
    bool ReceiverAlive() const { return !_receiverId || Object::IsAlive(_receiverId); }
    const void* receiver() const { return _receiver; }

    bool operator==(const Delegate& o) const {
        if (_thunk != o._thunk || _receiver != o._receiver) return false;
        return _lambdaOnly || std::memcmp(_storage, o._storage, kStorage) == 0;
    }

private:
    static constexpr std::size_t kStorage = 3 * sizeof(void*);

    template <class T>
    void SetReceiver(T* receiver) {
        _receiver = static_cast<const void*>(receiver);
        if constexpr (std::is_base_of_v<Object, T>) {
            if (receiver) _receiverId = static_cast<const Object*>(receiver)->id();
        }
    }

    alignas(void*) unsigned char _storage[kStorage]{};
    const void* _receiver = nullptr;
    ObjectId _receiverId{};
    R (*_thunk)(const Delegate&, A...) = nullptr;
    bool _lambdaOnly = false;
};

}  // namespace rs
