#pragma once
// One object reference as the event bus passes it around: the sender of a notification, or its one argument.
// It does not own what it points to and costs nothing to make (no allocation), so any object can post or be
// posted: a component, an entity, a contact record, the list of value modifiers of a damage tweak.
//
//   PostNotification(this, Projectile::ImpactEvent, hitEntity);
//   void OnImpact(const NotificationArg& sender, const NotificationArg& e) {
//       if (rs::Entity* hit = e.As<rs::Entity>()) ...
//   }
//
// Two references are the same object when they lead to the same most-derived object, whichever base they were
// made from: an observer of one `Health` matches that `Health` however the poster names it.
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

class NotificationArg {
public:
    /// No object.
    constexpr NotificationArg() = default;
    constexpr NotificationArg(std::nullptr_t) {}

    /// Refers to `object` (nullptr: no object). Do not make one from an object under construction or in its
    /// destructor: its most-derived part is not there, so its identity would be wrong.
    template <class T>
    NotificationArg(T* object) {
        Set(object, false);
    }
    /// A read-only reference: As<T>() gives it out only as a const T.
    template <class T>
    NotificationArg(const T* object) {
        Set(const_cast<T*>(object), true);
    }

    /// The object as a T, or nullptr when there is none or it is not a T. It is a T when T is the type it was
    /// passed as or its most-derived type, or, for entities and components, any type it derives from or that
    /// derives from T. An object passed read-only is only given out as `const T`.
    template <class T>
    T* As() const {
        using U = std::remove_cv_t<T>;
        if (!_pointer) return nullptr;
        if (_readOnly && !std::is_const_v<T>) return nullptr;
        if (*_static == typeid(U)) return static_cast<T*>(_pointer);
        if (*_dynamic == typeid(U)) return static_cast<T*>(const_cast<void*>(_identity));
        if constexpr (std::is_base_of_v<rs::Object, U>) {
            if (_object) return dynamic_cast<U*>(_object);
        }
        return nullptr;
    }

    /// The address of the most-derived object (nullptr when there is none): what identifies it.
    const void* identity() const { return _identity; }
    explicit operator bool() const { return _pointer != nullptr; }
    /// Same object (or both none).
    bool operator==(const NotificationArg& other) const { return _identity == other._identity; }

private:
    template <class T>
    void Set(T* object, bool readOnly) {
        static_assert(!std::is_void_v<T> && !std::is_function_v<T>, "the bus passes objects, not raw memory");
        if (!object) return;
        _pointer = static_cast<void*>(object);
        _static = &typeid(T);
        _readOnly = readOnly;
        if constexpr (std::is_polymorphic_v<T>) {
            _identity = dynamic_cast<const void*>(object);
            _dynamic = &typeid(*object);
        } else {
            _identity = _pointer;
            _dynamic = _static;
        }
        if constexpr (std::is_base_of_v<rs::Object, T>) _object = static_cast<rs::Object*>(object);
    }

    void* _pointer = nullptr;
    const void* _identity = nullptr;
    const std::type_info* _static = nullptr;
    const std::type_info* _dynamic = nullptr;
    rs::Object* _object = nullptr;
    bool _readOnly = false;
};
