#pragma once
// The reflection registry: for each registered type, its name, its data-set fields (read from JSON, visited for
// references when a template is copied) and its bindable operations. Types register next to their definition:
//
//   const rs::Reflect<Health> kHealthType = rs::Reflect<Health>("Health")
//       .Field("maxHP", &Health::maxHP)
//       .Method("HPChange", &Health::HPChange);
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Method.h"

namespace rs {

class LoadContext;
class DataAsset;

/// One data-set field. `object` points at the type that declared the field.
struct FieldInfo {
    std::string name;
    std::function<void(void* object, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<void(void* object, RefVisitor& visitor)> visitRefs;  ///< empty when the field holds no reference
    /// For a number field (not a bool): reads its value from an object of the declaring type; empty otherwise.
    /// Texts that quote a number of the data (a powerup's description) read it through this.
    std::function<double(const void* object)> number;
    /// The C++ type the field holds, and for a list (std::vector) the type of its elements (otherwise the same),
    /// so that checks over data files can find every field of one kind.
    std::type_index valueType = std::type_index(typeid(void));
    std::type_index elementType = std::type_index(typeid(void));
    /// For the check that a copied component keeps its registered fields (see FieldProbe.h): changes the field
    /// of `object` to another value (false when this kind of field cannot be changed without data), and
    /// whether two objects hold the same value in it.
    std::function<bool(void* object)> vary;
    std::function<bool(const void* a, const void* b)> same;
};

enum class TypeKind { Struct, Component, Asset };

struct TypeInfo {
    TypeInfo(std::string typeName, std::type_index typeIndex) : name(std::move(typeName)), type(typeIndex) {}

    std::string name;
    std::type_index type;
    TypeKind kind = TypeKind::Struct;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// The registered base type and how to turn a pointer to this type into one to the base.
    std::type_index baseType = std::type_index(typeid(void));
    void* (*toBase)(void*) = nullptr;
    ComponentType* component = nullptr;                     ///< for components
    void* (*fromComponent)(Component*) = nullptr;           ///< a component of this type as a pointer to the type
    void* (*fromAsset)(DataAsset*) = nullptr;               ///< a data asset of this type as a pointer to the type
    std::unique_ptr<DataAsset> (*createAsset)() = nullptr;  ///< for data assets
    /// Whether an object of this type is also a `DataAsset` of the given type (for checking asset fields).
    bool (*isA)(const DataAsset&) = nullptr;

    const TypeInfo* Base() const;
    /// The field by name, here or in a base; `owner` gets the type that declared it.
    const FieldInfo* FindField(std::string_view name, const TypeInfo** owner = nullptr) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    /// Whether this type is `name` or derives from a registered type of that name.
    bool IsOrDerivesFrom(std::string_view name) const;
    /// Converts a pointer to this type into one to `target` (a base of it).
    void* CastTo(void* object, const TypeInfo& target) const;
};

class TypeRegistry {
public:
    static TypeInfo& Register(std::string name, std::type_index type);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    /// Every registered type, by name.
    static std::vector<const TypeInfo*> All();
    /// The registered type of a component (its most derived registered type).
    static const TypeInfo* Of(const Component& component);
};

}  // namespace rs
