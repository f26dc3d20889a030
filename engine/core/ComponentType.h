#pragma once
// What the runtime knows of each component type: its registered name, how to make and copy one, which
// per-frame callbacks it really overrides, and how to visit the references it holds (so that a copied template
// points at its own parts). The reflection registry adds fields and operations on top.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace rs {

class Component;

/// Bits of the callbacks a type overrides; a type is only visited for the ones it has.
enum CallbackBits : std::uint16_t {
    kCallbackUpdate = 1 << 0,
    kCallbackFixedUpdate = 1 << 1,
    kCallbackLateUpdate = 1 << 2,
    kCallbackCollisionEnter = 1 << 3,
    kCallbackCollisionExit = 1 << 4,
    kCallbackTriggerEnter = 1 << 5,
    kCallbackTriggerExit = 1 << 6,
    kCallbackAll = 0x7f,
};

/// Visits the object ids a component refers to, each by reference so it can be moved to another object.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void Visit(ObjectId& id) = 0;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    /// Callbacks still believed overridden. Starts with all; the base implementation of a callback clears its
    /// bit the first time it is reached, so a type that does not override it is never visited again.
    std::uint16_t callbacks = kCallbackAll;
    std::unique_ptr<Component> (*create)() = nullptr;
    /// nullptr when the type cannot be copied.
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    /// Set by the reflection registry for types with reference fields.
    void (*visitRefs)(Component&, RefVisitor&) = nullptr;
    /// Whether a component of this type is also of the type with a given look-up number (see LookupId): 0 not
    /// asked yet, 1 yes, -1 no. Filled as component look-ups ask, so each pair of types is checked once with a
    /// dynamic cast and then read from here.
    mutable std::vector<std::int8_t> isA;
    /// Room made in isA when the type is first met: more than the game's look-up types, so that a look-up by a
    /// type asked for the first time in the middle of a battle (of every component it walks past) allocates
    /// nothing.
    static constexpr std::size_t kLookupRoom = 256;
};

namespace detail {
inline std::size_t NextLookupId() {
    static std::size_t next = 0;
    return next++;
}
}  // namespace detail

/// A small number of its own for each type that components are looked up by (GetComponent<T>).
template <class T>
std::size_t LookupId() {
    static const std::size_t id = detail::NextLookupId();
    return id;
}

/// The one ComponentType of T.
template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType info = [] {
        ComponentType t{typeid(T).name(), std::type_index(typeid(T)), kCallbackAll, nullptr, nullptr, nullptr, {}};
        t.isA.reserve(ComponentType::kLookupRoom);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        return t;
    }();
    return info;
}

}  // namespace rs
