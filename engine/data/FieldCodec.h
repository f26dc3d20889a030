#pragma once
// How each kind of field is read from JSON and how the references it holds are visited:
//   bool, integers, floats, strings; enums (registered names or numbers); Vec2, Vec3 ([x, y(, z)] or {x, y, z});
//   Color ([r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"); std::vector<T>; Ref<Entity> and Ref<Component type>
//   ("#Path", "#Path:Type", "asset:templates/x"); pointers to data assets ("asset:path" or an inline object with
//   its "type"); Event<...> (a list of {"target", "method", "arg"}); any registered struct (an object of its
//   fields).
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/DataAsset.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeRegistry.h"

namespace rs {

/// Names of an enum's values, registered with ReflectEnum.
class EnumRegistry {
public:
    static void Register(std::type_index type, std::string typeName, std::vector<std::pair<std::string, int>> values);
    /// The value of `name`, or false when the enum has no such name.
    static bool Lookup(std::type_index type, std::string_view name, int& value);
    static std::string Names(std::type_index type);
    /// Whether `value` is one of the enum's registered values; an enum without registered names takes any
    /// number.
    static bool IsValue(std::type_index type, int value);
};

namespace detail {
DataAsset* LoadAssetField(const nlohmann::json& value, LoadContext& ctx, const TypeInfo* expected);
void ReadStructFields(void* object, const TypeInfo& type, const nlohmann::json& value, LoadContext& ctx);
void VisitStructRefs(void* object, const TypeInfo& type, RefVisitor& v);
bool ReadPersistentCall(const nlohmann::json& value, LoadContext& ctx, PersistentCall& call);
}  // namespace detail

template <class T, class = void>
struct FieldCodec {
    // Registered structs: an object of their fields.
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(T)));
        if (!type) {
            ctx.Error(std::string("this kind of field cannot be read from data: ") + typeid(T).name());
            return;
        }
        if (!j.is_object()) return ctx.Expected("an object (" + type->name + ")", j);
        detail::ReadStructFields(&out, *type, j, ctx);
    }
    static constexpr bool kHasRefs = true;
    static void VisitRefs(T& v, RefVisitor& visitor) {
        if (const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(T)))) {
            detail::VisitStructRefs(&v, *type, visitor);
        }
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) return ctx.Expected("true or false", j);
        out = j.get<bool>();
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(bool&, RefVisitor&) {}
};

namespace detail {
/// The whole number in `j` when it is one and fits in T; otherwise false and `j` is left to the caller's
/// message. A float with nothing after the point (3.0) counts as a whole number.
template <class T>
bool WholeNumber(const nlohmann::json& j, T& out) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        const std::uint64_t v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const std::int64_t v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) return false;
        } else {
            if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
                return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Compared as doubles first: converting a double beyond T's range is undefined.
        if (!(d >= static_cast<double>(Limits::min()) && d <= static_cast<double>(Limits::max()))) return false;
        if (d != std::trunc(d)) return false;
        out = static_cast<T>(d);
        return true;
    }
    return false;
}

/// "a whole number from <min> to <max>", for the messages of integer fields.
template <class T>
std::string WholeNumberRange() {
    return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if (!detail::WholeNumber(j, out)) ctx.Expected(detail::WholeNumberRange<T>(), j);
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(T&, RefVisitor&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if (!j.is_number()) return ctx.Expected("a number", j);
        const double d = j.get<double>();
        // A double beyond a float's range would become an infinity (and its conversion is undefined).
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
            return ctx.Expected("a number within the range of a " + std::string(sizeof(T) == 4 ? "float" : "double"),
                                j);
        }
        out = static_cast<T>(d);
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(T&, RefVisitor&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            // A number must be one of the enum's values: a stat of type 40 would index past the stats.
            int v = 0;
            if (detail::WholeNumber(j, v) && EnumRegistry::IsValue(std::type_index(typeid(T)), v)) {
                out = static_cast<T>(v);
            } else {
                ctx.Expected("one of " + EnumRegistry::Names(std::type_index(typeid(T))) + " or its number", j);
            }
        } else if (j.is_string()) {
            int v = 0;
            if (EnumRegistry::Lookup(std::type_index(typeid(T)), j.get<std::string>(), v)) {
                out = static_cast<T>(v);
            } else {
                ctx.Expected("one of " + EnumRegistry::Names(std::type_index(typeid(T))), j);
            }
        } else {
            ctx.Expected("a name or a number", j);
        }
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(T&, RefVisitor&) {}
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Expected("a string", j);
        out = j.get<std::string>();
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(std::string&, RefVisitor&) {}
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx);
    static constexpr bool kHasRefs = false;
    static void VisitRefs(Vec2&, RefVisitor&) {}
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx);
    static constexpr bool kHasRefs = false;
    static void VisitRefs(Vec3&, RefVisitor&) {}
};
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
    static constexpr bool kHasRefs = false;
    static void VisitRefs(Color&, RefVisitor&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Expected("a list", j);
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope scope(ctx, i);
            out.emplace_back();
            FieldCodec<T>::Read(j[i], out.back(), ctx);
        }
    }
    static constexpr bool kHasRefs = FieldCodec<T>::kHasRefs;
    static void VisitRefs(std::vector<T>& v, RefVisitor& visitor) {
        if constexpr (FieldCodec<T>::kHasRefs) {
            for (T& item : v) FieldCodec<T>::VisitRefs(item, visitor);
        }
    }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void Read(const nlohmann::json& j, std::map<std::string, T>& out, LoadContext& ctx) {
        if (!j.is_object()) return ctx.Expected("an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            LoadContext::Scope scope(ctx, it.key());
            FieldCodec<T>::Read(it.value(), out[it.key()], ctx);
        }
    }
    static constexpr bool kHasRefs = FieldCodec<T>::kHasRefs;
    static void VisitRefs(std::map<std::string, T>& v, RefVisitor& visitor) {
        if constexpr (FieldCodec<T>::kHasRefs) {
            for (auto& [key, item] : v) FieldCodec<T>::VisitRefs(item, visitor);
        }
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_string())
            return ctx.Expected("a reference (\"#Path\", \"#Path:Type\" or \"asset:templates/...\")", j);
        Object* o = ctx.ResolveObject(j.get<std::string>());
        if (!o) return;
        if constexpr (std::is_same_v<T, Object>) {
            out = Ref<T>(o);
        } else {
            T* typed = dynamic_cast<T*>(o);
            if (!typed) {
                // "#Path" names an entity; a component field takes the first component of its type there.
                if constexpr (std::is_base_of_v<Component, T>) {
                    if (auto* e = dynamic_cast<Entity*>(o)) typed = e->GetComponent<T>();
                }
            }
            if (!typed) {
                const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(T)));
                return ctx.Expected("a reference to a " + (type ? type->name : std::string(typeid(T).name())), j);
            }
            out = Ref<T>(typed);
        }
    }
    static constexpr bool kHasRefs = true;
    static void VisitRefs(Ref<T>& r, RefVisitor& visitor) {
        ObjectId id = r.id();
        if (!id) return;
        visitor.Visit(id);
        r.Rebind(id);
    }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static void Read(const nlohmann::json& j, T*& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        DataAsset* a = detail::LoadAssetField(j, ctx, TypeRegistry::Find(std::type_index(typeid(T))));
        if (!a) return;
        T* typed = dynamic_cast<T*>(a);
        if (!typed) {
            const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(T)));
            return ctx.Expected("an asset of type " + (type ? type->name : std::string(typeid(T).name())), j);
        }
        out = typed;
    }
    static constexpr bool kHasRefs = false;
    static void VisitRefs(T*&, RefVisitor&) {}
};

template <class... Args>
struct FieldCodec<Event<Args...>> {
    static void Read(const nlohmann::json& j, Event<Args...>& out, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Expected("a list of {\"target\", \"method\", \"arg\"}", j);
        out.persistentCalls().clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope scope(ctx, i);
            PersistentCall call;
            if (detail::ReadPersistentCall(j[i], ctx, call)) out.persistentCalls().push_back(std::move(call));
        }
    }
    static constexpr bool kHasRefs = true;
    static void VisitRefs(Event<Args...>& e, RefVisitor& visitor) {
        for (PersistentCall& call : e.persistentCalls()) FieldCodec<Ref<Object>>::VisitRefs(call.target, visitor);
    }
};

}  // namespace rs
