#pragma once
// Operations of a component type that scenes and templates may bind to events by name, and the one optional
// argument such a binding carries. The reflection registry fills these in; events call them.
#include <functional>
#include <string>
#include <variant>

#include "engine/core/Object.h"

namespace rs {

/// Kind of the single parameter of a bindable operation.
enum class ValueKind { None, Bool, Int, Float, String, Object };

/// An argument given to a bound operation: bound in the data or passed on by the event.
using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectId>;

/// A bindable operation of a registered type.
struct MethodInfo {
    std::string name;
    ValueKind parameter = ValueKind::None;  ///< None: takes no argument.
    /// Calls the operation on `target` (an object of the registered type) with `arg` converted to `parameter`.
    std::function<void(Object& target, const Value& arg)> invoke;
};

/// Converts an event argument to a Value when it is of a kind a bound operation can take.
template <class T>
Value ToValue(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return Value{v};
    } else if constexpr (std::is_enum_v<D>) {
        return Value{static_cast<int>(v)};
    } else if constexpr (std::is_integral_v<D>) {
        return Value{static_cast<int>(v)};
    } else if constexpr (std::is_floating_point_v<D>) {
        return Value{static_cast<float>(v)};
    } else if constexpr (std::is_convertible_v<D, std::string>) {
        return Value{std::string(v)};
    } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
        return v ? Value{static_cast<const Object*>(v)->id()} : Value{};
    } else {
        return Value{};
    }
}

}  // namespace rs
