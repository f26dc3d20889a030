#pragma once
// Registration of a type with the reflection registry, next to the type's definition (in its .cpp):
//
//   const rs::Reflect<Health> kHealth = rs::Reflect<Health>("Health")
//       .Field("maxHP", &Health::maxHP)
//       .Method("HPChange", &Health::HPChange);
//   const rs::Reflect<StatPowerup> kStat = rs::Reflect<StatPowerup>("StatPowerup").Base<Powerup>();
//
// Components get their name in ComponentType and the reference visitor used when templates are copied; data
// assets can then be created by their "type". Bindable operations take no argument or one bool, int, float,
// string, or pointer to an entity or component.
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/data/DataAsset.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldProbe.h"
#include "engine/data/TypeRegistry.h"

namespace rs {

namespace detail {
void VisitComponentRefs(Component& c, RefVisitor& v);

template <class F>
std::string Shown(F value) {
    if constexpr (std::is_integral_v<F>) {
        return std::to_string(value);
    } else {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
}

template <class F>
struct ElementOf {
    using type = F;
};
template <class E, class A>
struct ElementOf<std::vector<E, A>> {
    using type = E;
};

template <class P>
constexpr ValueKind KindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) return ValueKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ValueKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ValueKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ValueKind::String;
    else if constexpr (std::is_pointer_v<D>) return ValueKind::Object;
    else static_assert(sizeof(P) == 0, "a bindable operation takes a bool, number, string or object pointer");
}

template <class P>
std::remove_cvref_t<P> FromValue(const Value& v) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&v)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&v)) return static_cast<D>(static_cast<int>(*f));
        if (auto* b = std::get_if<bool>(&v)) return static_cast<D>(*b ? 1 : 0);
        return D{};
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&v)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&v)) return static_cast<D>(*i);
        return D{};
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        if (auto* s = std::get_if<std::string>(&v)) return D(*s);
        return D{};
    } else {
        using Target = std::remove_pointer_t<D>;
        if (auto* id = std::get_if<ObjectId>(&v)) {
            Object* o = Object::Find(*id);
            if (auto* t = dynamic_cast<Target*>(o)) return t;
            if constexpr (std::is_base_of_v<Component, Target>) {
                if (auto* e = dynamic_cast<Entity*>(o)) return e->GetComponent<Target>();
            }
        }
        return nullptr;
    }
}

/// The argument handed to a bound operation: a string parameter taken by const reference gets the bound text
/// itself, without a copy (a death binding that names a pool runs once per kill); anything else is converted.
template <class P>
decltype(auto) ArgFromValue(const Value& v) {
    if constexpr (std::is_same_v<P, const std::string&>) {
        static const std::string kNone;
        if (auto* s = std::get_if<std::string>(&v)) return static_cast<const std::string&>(*s);
        return static_cast<const std::string&>(kNone);
    } else {
        return FromValue<P>(v);
    }
}
}  // namespace detail

template <class T>
class Reflect {
public:
    explicit Reflect(std::string name) : _info(&TypeRegistry::Register(name, std::type_index(typeid(T)))) {
        if constexpr (std::is_base_of_v<Component, T>) {
            _info->kind = TypeKind::Component;
            ComponentType& ct = ComponentTypeOf<T>();
            ct.name = name;
            ct.visitRefs = &detail::VisitComponentRefs;
            _info->component = &ct;
            _info->fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            _info->kind = TypeKind::Asset;
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                _info->createAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
            }
            _info->isA = [](const DataAsset& a) { return dynamic_cast<const T*>(&a) != nullptr; };
            _info->fromAsset = [](DataAsset* a) -> void* { return static_cast<T*>(a); };
        }
    }

    /// Declares the registered base type whose fields and operations this type inherits.
    template <class B>
    Reflect& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _info->baseType = std::type_index(typeid(B));
        _info->toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    /// A data-set field.
    template <class F>
    Reflect& Field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.valueType = std::type_index(typeid(F));
        f.elementType = std::type_index(typeid(typename detail::ElementOf<F>::type));
        f.read = [member](void* object, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<F>::Read(j, static_cast<T*>(object)->*member, ctx);
        };
        if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
            f.number = [member](const void* object) {
                return static_cast<double>(static_cast<const T*>(object)->*member);
            };
        }
        f.vary = [member](void* object) { return FieldProbe<F>::Vary(static_cast<T*>(object)->*member); };
        f.same = [member](const void* a, const void* b) {
            return FieldProbe<F>::Same(static_cast<const T*>(a)->*member, static_cast<const T*>(b)->*member);
        };
        if constexpr (FieldCodec<F>::kHasRefs) {
            f.visitRefs = [member](void* object, RefVisitor& v) {
                FieldCodec<F>::VisitRefs(static_cast<T*>(object)->*member, v);
            };
        }
        _info->fields.push_back(std::move(f));
        return *this;
    }

    /// A data-set number that must lie in [least, most], such as a count or an index: a value outside is
    /// reported with the file and the field, and the field keeps its default.
    template <class F>
    Reflect& Field(std::string name, F T::*member, F least, F most) {
        static_assert(std::is_arithmetic_v<F>, "a range belongs to a number");
        Field(name, member);
        _info->fields.back().read = [member, least, most](void* object, const nlohmann::json& j, LoadContext& ctx) {
            F value = static_cast<T*>(object)->*member;
            const std::size_t errors = ctx.errorCount();
            FieldCodec<F>::Read(j, value, ctx);
            if (ctx.errorCount() != errors) return;
            if (!(value >= least && value <= most)) {
                return ctx.Expected("a number from " + detail::Shown(least) + " to " + detail::Shown(most), j);
            }
            static_cast<T*>(object)->*member = value;
        };
        return *this;
    }

    /// A bindable operation taking nothing or one argument.
    template <class R, class... P>
    Reflect& Method(std::string name, R (T::*method)(P...)) {
        static_assert(sizeof...(P) <= 1, "bindable operations take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        if constexpr (sizeof...(P) == 0) {
            m.parameter = ValueKind::None;
            m.invoke = [method](Object& target, const Value&) {
                if (T* t = dynamic_cast<T*>(&target)) (t->*method)();
            };
        } else {
            m.parameter = (detail::KindOf<P>(), ...);
            m.invoke = [method](Object& target, const Value& v) {
                if (T* t = dynamic_cast<T*>(&target)) (t->*method)(detail::ArgFromValue<P>(v)...);
            };
        }
        _info->methods.push_back(std::move(m));
        return *this;
    }

    const TypeInfo& info() const { return *_info; }

private:
    TypeInfo* _info;
};

/// Names the values of an enum for data files: ReflectEnum<StatType>("StatType", {{"MaxHP", StatType::MaxHP}}).
template <class E>
void ReflectEnum(std::string typeName, std::initializer_list<std::pair<const char*, E>> values) {
    std::vector<std::pair<std::string, int>> named;
    for (const auto& [n, v] : values) named.emplace_back(n, static_cast<int>(v));
    EnumRegistry::Register(std::type_index(typeid(E)), std::move(typeName), std::move(named));
}

}  // namespace rs
