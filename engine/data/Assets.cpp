/*
 * Loads data assets and entity templates from JSON under one root folder and hands out raw
 * pointers to them. A process-wide Database caches both by path, so a repeated request normally
 * reads no file. On a miss, the path is checked, ReadJson parses the file, and the field or tree
 * reader fills in the object. Data assets are owned here and a failed one is remembered as null;
 * templates are only referenced, and a failed one is tried again on the next call.
 */
#include "engine/data/Assets.h"

#include <map>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TreeLoader.h"
#include "engine/platform/AssetFile.h"

#ifndef RUNESIEGE_DEFAULT_ASSETS
#define RUNESIEGE_DEFAULT_ASSETS "assets"
#endif

namespace rs {
namespace {
struct Database {
    std::filesystem::path root = RUNESIEGE_DEFAULT_ASSETS;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets;  // null: tried and failed
    std::vector<std::unique_ptr<DataAsset>> inlineAssets;
    std::map<std::string, Ref<Entity>, std::less<>> templates;
    std::vector<std::string> loadingTemplates;  // to catch a template that contains itself
};
// Templates that use templates that use templates...: deeper than this is a mistake in the files.
constexpr std::size_t kMaxTemplateNesting = 32;

Database& Db() {
    // Built on first use, so a call from another file's static initialiser finds it ready.
    static Database db;
    return db;
}
}  // namespace

// Assets already cached from the old root are still returned until Clear.
void Assets::SetRoot(std::filesystem::path root) { Db().root = std::move(root); }
const std::filesystem::path& Assets::Root() { return Db().root; }

bool Assets::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash yield one last empty part: "a/" leaves start at 2, equal to the
    // size, and is refused.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<nlohmann::json> Assets::ReadJson(const std::filesystem::path& file, std::string& error) {
    // Through the asset layer, which reads from inside the APK on Android.
    const std::optional<std::string> text = AssetFile::Read(file);
    if (!text) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers beyond what a double holds (1e999).
        error = file.string() + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}

DataAsset* Assets::Load(std::string_view path, const TypeInfo* expected) {
    Database& db = Db();
    auto found = db.assets.find(path);
    DataAsset* asset = nullptr;
    if (found != db.assets.end()) {
        // May be null: a path that failed before is not read or logged again.
        asset = found->second.get();
    } else {
        const std::string key(path);
        const std::filesystem::path file = db.root / "data" / (key + ".json");
        if (!IsSafeRelativePath(path)) {
            Log::Error("Data asset \"" + key + "\": not a path inside assets/data.");
            db.assets[key] = nullptr;
            return nullptr;
        }
        std::string error;
        std::optional<nlohmann::json> doc = ReadJson(file, error);
        if (!doc) {
            Log::Error("Data asset \"" + key + "\": " + error);
            db.assets[key] = nullptr;
            return nullptr;
        }
        LoadContext ctx(file.string());
        const auto typeIt = doc->find("type");
        const TypeInfo* type = nullptr;
        // find gives end() on a document that is not an object, so the iterator is dereferenced
        // only after both tests have passed.
        if (!doc->is_object() || typeIt == doc->end() || !typeIt->is_string()) {
            LoadContext::Scope scope(ctx, "type");
            ctx.Expected("the name of a data asset type",
                         doc->is_object() && typeIt != doc->end() ? *typeIt : nlohmann::json());
        } else {
            type = TypeRegistry::Find(typeIt->get<std::string>());
            if (!type || type->kind != TypeKind::Asset || !type->createAsset) {
                LoadContext::Scope scope(ctx, "type");
                ctx.Error("unknown data asset type \"" + typeIt->get<std::string>() + "\"");
                type = nullptr;
            }
        }
        if (!type) {
            db.assets[key] = nullptr;
            return nullptr;
        }
        std::unique_ptr<DataAsset> made = type->createAsset();
        made->_assetPath = key;
        asset = made.get();
        db.assets[key] = std::move(made);  // kept before its fields are read, so assets may refer to each other
        // An asset that leads back to this one gets its pointer from the cache while these fields
        // are still being read, so it must not rely on their values yet.
        detail::ReadStructFields(type->fromAsset(asset), *type, *doc, ctx);
    }
    // Cached assets are checked too. A mismatch returns null but leaves the asset cached, so a
    // later call expecting its real type still gets it.
    if (asset && expected && expected->isA && !expected->isA(*asset)) {
        Log::Error("Data asset \"" + std::string(path) + "\" is not a " + expected->name + ".");
        return nullptr;
    }
    return asset;
}

// Ownership passes to the database until Clear. The asset gets no path entry, so Load cannot find
// it.
DataAsset* Assets::Adopt(std::unique_ptr<DataAsset> asset) {
    DataAsset* raw = asset.get();
    Db().inlineAssets.push_back(std::move(asset));
    return raw;
}

Entity* Assets::LoadTemplate(std::string_view path) {
    Database& db = Db();
    auto found = db.templates.find(path);
    if (found != db.templates.end()) {
        // A null reference falls through to a fresh load, whose root then replaces this entry.
        if (Entity* e = found->second.get()) return e;
    }
    const std::string key(path);
    if (!IsSafeRelativePath(path)) {
        Log::Error("Template \"" + key + "\": not a path inside assets/templates.");
        return nullptr;
    }
    if (!Runtime::Exists()) {
        Log::Error("Template \"" + key + "\" cannot be loaded without a running game.");
        return nullptr;
    }
    // With 32 templates in progress the next one is refused before its file is opened.
    if (db.loadingTemplates.size() >= kMaxTemplateNesting) {
        Log::Error("Template \"" + key + "\": templates nest more than " + std::to_string(kMaxTemplateNesting) +
                   " deep; it is not loaded.");
        return nullptr;
    }
    for (const std::string& loading : db.loadingTemplates) {
        if (loading == key) {
            Log::Error("Template \"" + key + "\" contains itself.");
            return nullptr;
        }
    }
    const std::filesystem::path file = db.root / "templates" / (key + ".json");
    std::string error;
    std::optional<nlohmann::json> doc = ReadJson(file, error);
    if (!doc) {
        Log::Error("Template \"" + key + "\": " + error);
        return nullptr;
    }
    // The key stays on the list only while the tree is built. If A holds B and B holds A, the list
    // is A, B when A is asked for again, and that inner request returns null.
    db.loadingTemplates.push_back(key);
    Entity* root = TreeLoader::BuildTemplate(*doc, file.string());
    db.loadingTemplates.pop_back();
    if (root) db.templates[key] = Ref<Entity>(root);
    return root;
}

// Destroys the owned assets, so pointers from Load and Adopt must not be used afterwards. For
// templates only the references go; their entities stay with the runtime.
void Assets::Clear() {
    Database& db = Db();
    db.assets.clear();
    db.inlineAssets.clear();
    db.templates.clear();
}

}  // namespace rs
