#include "engine/data/LoadContext.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/TypeRegistry.h"

namespace rs {
namespace {
// JSON pointer escaping: "~" becomes "~0", "/" becomes "~1".
std::string Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// At most `budget` characters of `v`, going no deeper than a few levels: a value nested thousands deep is
// shown by its start, without walking all of it.
void ShowInto(const nlohmann::json& v, std::string& out, std::size_t budget, int depth) {
    if (out.size() >= budget) return;
    if (!v.is_structured()) {
        out += v.dump();
        return;
    }
    const bool array = v.is_array();
    out += array ? '[' : '{';
    if (depth >= 4 && !v.empty()) {
        out += "...";
    } else {
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() < budget; ++it) {
            if (!first) out += ',';
            first = false;
            if (!array) out += nlohmann::json(it.key()).dump() + ':';
            ShowInto(it.value(), out, budget, depth + 1);
        }
    }
    out += array ? ']' : '}';
}

std::string Shown(const nlohmann::json& v) {
    if (v.is_null()) return "nothing";
    std::string text;
    ShowInto(v, text, 61, 0);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}
}  // namespace

LoadContext::Scope::Scope(LoadContext& ctx, std::string_view key) : _ctx(ctx), _length(ctx._pointer.size()) {
    ctx._pointer += '/';
    ctx._pointer += Escape(key);
}

LoadContext::Scope::Scope(LoadContext& ctx, std::size_t index) : _ctx(ctx), _length(ctx._pointer.size()) {
    ctx._pointer += '/';
    ctx._pointer += std::to_string(index);
}

LoadContext::Scope::~Scope() { _ctx._pointer.resize(_length); }

void LoadContext::Expected(std::string_view what, const nlohmann::json& found) const {
    Error("expected " + std::string(what) + ", found " + Shown(found));
}

void LoadContext::Error(std::string_view message) const {
    ++_errors;
    Log::Error(_file + ": " + (_pointer.empty() ? std::string("/") : _pointer) + ": " + std::string(message));
}

void LoadContext::Warning(std::string_view message) const {
    Log::Warning(_file + ": " + (_pointer.empty() ? std::string("/") : _pointer) + ": " + std::string(message));
}

Entity* LoadContext::ResolveEntityPath(std::string_view path) const {
    Entity* found = nullptr;
    if (_templateRoot) {
        found = path.empty() ? _templateRoot : _templateRoot->Find(path);
    } else if (_scene) {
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
    const std::size_t colon = body.rfind(':');
    const std::string_view path = body.substr(0, colon);
    Entity* entity = ResolveEntityPath(path);
    if (!entity || colon == std::string_view::npos) return entity;
    const std::string_view typeName = body.substr(colon + 1);
    for (const auto& c : entity->components()) {
        const TypeInfo* t = TypeRegistry::Of(*c);
        if (t && t->IsOrDerivesFrom(typeName)) return c.get();
    }
    Error("no component " + std::string(typeName) + " on \"" + std::string(path) + "\"");
    return nullptr;
}

}  // namespace rs
