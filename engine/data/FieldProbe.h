#pragma once
// Probes of registered fields, for the check that copying a component (a template instantiated, a pool filled)
// keeps every registered field: Vary changes a field to a value other than the one it holds, Same tells whether
// two fields hold the same value. Neither reads what a pointer or reference points at, so any value will do.
//
// Kinds without a probe of their own: a registered struct is probed field by field; any other type compares
// with its operator== when it has one and cannot be varied (Vary returns false; the check then falls back on
// reading a sample value from data).
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

namespace rs {

namespace detail {
bool VaryStructFields(void* object, const TypeInfo& type);
bool SameStructFields(const void* a, const void* b, const TypeInfo& type);
/// An address that is never read, for pointer fields (the n-th of a few, so a changed pointer always differs).
const void* ProbeAddress(int n);
}  // namespace detail

template <class T, class = void>
struct FieldProbe {
    static bool Vary(T& v) {
        const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(T)));
        return type && detail::VaryStructFields(&v, *type);
    }
    static bool Same(const T& a, const T& b) {
        if (const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(T)))) {
            return detail::SameStructFields(&a, &b, *type);
        }
        if constexpr (requires { a == b; }) {
            return a == b;
        } else {
            return false;
        }
    }
};

template <>
struct FieldProbe<bool> {
    static bool Vary(bool& v) {
        v = !v;
        return true;
    }
    static bool Same(bool a, bool b) { return a == b; }
};

template <class T>
struct FieldProbe<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Vary(T& v) {
        v = static_cast<T>(v + 1);
        return true;
    }
    static bool Same(T a, T b) { return a == b; }
};

template <class T>
struct FieldProbe<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Vary(T& v) {
        v = static_cast<T>(static_cast<std::underlying_type_t<T>>(v) + 1);
        return true;
    }
    static bool Same(T a, T b) { return a == b; }
};

template <>
struct FieldProbe<std::string> {
    static bool Vary(std::string& v) {
        v += "~probe";
        return true;
    }
    static bool Same(const std::string& a, const std::string& b) { return a == b; }
};

template <>
struct FieldProbe<Vec2> {
    static bool Vary(Vec2& v) {
        v.x += 0.5f;
        v.y -= 0.25f;
        return true;
    }
    static bool Same(const Vec2& a, const Vec2& b) { return a == b; }
};
template <>
struct FieldProbe<Vec3> {
    static bool Vary(Vec3& v) {
        v.x += 0.5f;
        v.y -= 0.25f;
        v.z += 0.125f;
        return true;
    }
    static bool Same(const Vec3& a, const Vec3& b) { return a == b; }
};
template <>
struct FieldProbe<Color> {
    static bool Vary(Color& v) {
        v.r += 0.5f;
        v.g -= 0.25f;
        v.b += 0.125f;
        v.a -= 0.0625f;
        return true;
    }
    static bool Same(const Color& a, const Color& b) { return a == b; }
};

template <class T, class A>
struct FieldProbe<std::vector<T, A>> {
    static bool Vary(std::vector<T, A>& v) {
        if constexpr (std::is_same_v<T, bool>) {
            v.push_back(true);
        } else {
            v.emplace_back();
            FieldProbe<T>::Vary(v.back());
        }
        return true;
    }
    static bool Same(const std::vector<T, A>& a, const std::vector<T, A>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!FieldProbe<T>::Same(a[i], b[i])) return false;
        }
        return true;
    }
};

template <class T>
struct FieldProbe<std::map<std::string, T>> {
    static bool Vary(std::map<std::string, T>& v) {
        T& added = v["~probe" + std::to_string(v.size())];
        FieldProbe<T>::Vary(added);
        return true;
    }
    static bool Same(const std::map<std::string, T>& a, const std::map<std::string, T>& b) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia->first != ib->first || !FieldProbe<T>::Same(ia->second, ib->second)) return false;
        }
        return true;
    }
};

template <class T>
struct FieldProbe<Ref<T>> {
    static bool Vary(Ref<T>& r) {
        ObjectId id = r.id();
        id.slot += 1;
        id.generation += 1;
        r.Rebind(id);
        return true;
    }
    static bool Same(const Ref<T>& a, const Ref<T>& b) { return a.id() == b.id(); }
};

template <class T>
struct FieldProbe<T*> {
    static bool Vary(T*& p) {
        const void* next = detail::ProbeAddress(p == detail::ProbeAddress(0) ? 1 : 0);
        p = static_cast<T*>(const_cast<void*>(next));
        return true;
    }
    static bool Same(const T* a, const T* b) { return a == b; }
};

template <class T>
struct FieldProbe<std::shared_ptr<T>> {
    static bool Vary(std::shared_ptr<T>& p) {
        const void* next = detail::ProbeAddress(p.get() == detail::ProbeAddress(0) ? 1 : 0);
        // Owns nothing: the probe address is never read.
        p = std::shared_ptr<T>(std::shared_ptr<void>(), static_cast<T*>(const_cast<void*>(next)));
        return true;
    }
    static bool Same(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return a == b; }
};

template <class... Args>
struct FieldProbe<Event<Args...>> {
    static bool Vary(Event<Args...>& e) {
        PersistentCall call;
        FieldProbe<Ref<Object>>::Vary(call.target);
        call.arg = static_cast<int>(e.persistentCalls().size()) + 1;
        call.description = "probe";
        e.persistentCalls().push_back(std::move(call));
        return true;
    }
    static bool Same(const Event<Args...>& a, const Event<Args...>& b) {
        const auto& x = a.persistentCalls();
        const auto& y = b.persistentCalls();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i].target.id() != y[i].target.id() || x[i].method != y[i].method || x[i].arg != y[i].arg ||
                x[i].description != y[i].description) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace rs
