/*
 * Keeps the TypeInfo of registered C++ types, found by name or by type index, and answers
 * questions about a type by walking up its bases. Register returns the entry for the caller to
 * fill in. Bases are stored as type indexes and looked up at each step, so these walks do not
 * depend on the order of registration.
 */
#include "engine/data/TypeRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace rs {
namespace {
struct Tables {
    // Owns the entries; byType points at the same objects. std::less<> allows lookup by
    // string_view without building a string.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Tables& T() {
    // Built on first use, since static initialisers in different files run in no fixed order.
    static Tables tables;
    return tables;
}
}  // namespace

TypeInfo& TypeRegistry::Register(std::string name, std::type_index type) {
    Tables& t = T();
    auto it = t.byType.find(type);
    // A type registered again gets its first entry back, and the new name is ignored.
    if (it != t.byType.end()) return *it->second;
    if (t.byName.count(name)) Log::Error("Two types are registered under the name \"" + name + "\".");
    auto info = std::make_unique<TypeInfo>(name, type);
    TypeInfo* raw = info.get();
    t.byName[name] = std::move(info);
    t.byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& m = T().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& m = T().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    all.reserve(T().byName.size());
    for (const auto& [name, info] : T().byName) all.push_back(info.get());
    return all;
}

const TypeInfo* TypeRegistry::Of(const Component& component) { return Find(component.type().type); }

const TypeInfo* TypeInfo::Base() const {
    return baseType == std::type_index(typeid(void)) ? nullptr : TypeRegistry::Find(baseType);
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName, const TypeInfo** owner) const {
    // The most derived type is searched first, so its field hides one of the same name in a base.
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) {
                if (owner) *owner = t;
                return &f;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == methodName) return &m;
        }
    }
    return nullptr;
}

bool TypeInfo::IsOrDerivesFrom(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        if (t->name == typeName) return true;
    }
    return false;
}

void* TypeInfo::CastTo(void* object, const TypeInfo& target) const {
    const TypeInfo* t = this;
    while (t && t != &target) {
        // A base part may lie at another address inside the object, so each step up converts the
        // pointer.
        object = t->toBase ? t->toBase(object) : object;
        t = t->Base();
    }
    return object;
}

}  // namespace rs
