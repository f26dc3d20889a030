/*
 * Keeps the JSON pointer of the value being read and resolves reference strings to live objects.
 * Scopes lengthen and shorten the one shared pointer as a loader walks the document, and every
 * message takes its place from it. References are looked up in the template root if one is set,
 * otherwise in the scene.
 */
#include "engine/data/LoadContext.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/TypeRegistry.h"

namespace rs {

LoadContext::Scope::Scope(LoadContext& ctx, std::string_view key) : _ctx(ctx), _length(ctx._pointer.size()) {
    ctx._pointer += '/';
    ctx._pointer += JsonErrors::PointerKey(key);
}

LoadContext::Scope::Scope(LoadContext& ctx, std::size_t index) : _ctx(ctx), _length(ctx._pointer.size()) {
    ctx._pointer += '/';
    ctx._pointer += std::to_string(index);
}

// Cutting back to the recorded length undoes this step and anything after it, so scopes must end
// in reverse order of their creation.
LoadContext::Scope::~Scope() { _ctx._pointer.resize(_length); }

void LoadContext::Expected(std::string_view what, const nlohmann::json& found) const {
    _errors.Expected(_pointer, what, found);
}

void LoadContext::Error(std::string_view message) const { _errors.Error(_pointer, message); }

void LoadContext::Warning(std::string_view message) const { _errors.Warning(_pointer, message); }

Entity* LoadContext::ResolveEntityPath(std::string_view path) const {
    Entity* found = nullptr;
    if (_templateRoot) {
        found = path.empty() ? _templateRoot : _templateRoot->Find(path);
    } else if (_scene) {
        // A template has one root for an empty path to mean; a scene does not, so there "#" is an
        // error.
        found = path.empty() ? nullptr : _scene->Find(path);
    }
    if (!found) Error("no entity \"" + std::string(path) + "\" in this tree");
    return found;
}

Object* LoadContext::ResolveObject(std::string_view reference) const {
    if (reference.starts_with("asset:")) {
        std::string_view path = reference.substr(6);
        if (path.starts_with("templates/")) path = path.substr(10);
        Entity* root = Assets::LoadTemplate(path);
        if (!root) Error("no template \"" + std::string(path) + "\"");
        return root;
    }
    if (!reference.starts_with("#")) {
        Error("expected a reference starting with \"#\" or \"asset:\", found \"" + std::string(reference) + "\"");
        return nullptr;
    }
    std::string_view body = reference.substr(1);
    // For "#Menu:Health" the path is "Menu" and the type "Health". Without a colon, substr takes
    // the whole body and the entity itself is returned.
    const std::size_t colon = body.rfind(':');
    const std::string_view path = body.substr(0, colon);
    Entity* entity = ResolveEntityPath(path);
    if (!entity || colon == std::string_view::npos) return entity;
    const std::string_view typeName = body.substr(colon + 1);
    for (const auto& c : entity->components()) {
        const TypeInfo* t = TypeRegistry::Of(*c);
        // A base type's name matches derived components too, and the first match in component
        // order wins.
        if (t && t->IsOrDerivesFrom(typeName)) return c.get();
    }
    Error("no component " + std::string(typeName) + " on \"" + std::string(path) + "\"");
    return nullptr;
}

}  // namespace rs
