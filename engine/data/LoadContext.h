#pragma once
// Where a value being read comes from (file and JSON pointer) and what its references resolve against, so that
// every load error names the file, the place in it and what was expected. Errors are logged and the load goes on
// with the field's default.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/data/JsonErrors.h"

namespace rs {

class Entity;
class Object;
class Scene;

class LoadContext {
public:
    explicit LoadContext(std::string file) : _errors(std::move(file)) {}

    const std::string& file() const { return _errors.source(); }
    const std::string& pointer() const { return _pointer; }
    /// Moves to a place recorded earlier with pointer().
    void SetPointer(std::string pointer) { _pointer = std::move(pointer); }

    /// Enters a member or an array element for the time the returned guard lives.
    class Scope {
    public:
        Scope(LoadContext& ctx, std::string_view key);
        Scope(LoadContext& ctx, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& _ctx;
        std::size_t _length;
    };

    /// Logs "<file>: <pointer>: expected <what>, found <value>".
    void Expected(std::string_view what, const nlohmann::json& found) const;
    /// Logs "<file>: <pointer>: <message>" as an error (or a warning).
    void Error(std::string_view message) const;
    void Warning(std::string_view message) const;
    std::size_t errorCount() const { return _errors.errorCount(); }

    // What "#Path" references resolve against: the scene being built, or the root of a template.
    void SetScene(Scene* scene) { _scene = scene; }
    void SetTemplateRoot(Entity* root) { _templateRoot = root; }
    /// The entity a "#Path" names, or nullptr (with an error) when there is none.
    Entity* ResolveEntityPath(std::string_view path) const;
    /// The object a reference string names: "#Path" (entity), "#Path:Type" (component), "asset:templates/x"
    /// (template root). nullptr with an error when nothing matches.
    Object* ResolveObject(std::string_view reference) const;

private:
    JsonErrors _errors;
    std::string _pointer;
    Scene* _scene = nullptr;
    Entity* _templateRoot = nullptr;
};

}  // namespace rs
