/*
 * Parses a scene file in Prepare, keeps the document by name, and hands it to TreeLoader in Build,
 * which uses it up.
 */
#include "engine/data/JsonSceneSource.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/TreeLoader.h"

namespace rs {

bool JsonSceneSource::Prepare(const std::string& name) {
    if (!Assets::IsSafeRelativePath(name)) {
        Log::Error("Scene \"" + name + "\": not a scene name.");
        return false;
    }
    const std::filesystem::path file = Assets::Root() / "scenes" / (name + ".json");
    std::string error;
    std::optional<nlohmann::json> doc = Assets::ReadJson(file, error);
    if (!doc) {
        Log::Error("Scene \"" + name + "\": " + error);
        return false;
    }
    _prepared[name] = std::move(*doc);
    return true;
}

void JsonSceneSource::Build(const std::string& name, Scene& scene) {
    auto it = _prepared.find(name);
    // Without an earlier Prepare the file is read now; if that fails, the scene is left untouched.
    if (it == _prepared.end() && !Prepare(name)) return;
    it = _prepared.find(name);
    const std::filesystem::path file = Assets::Root() / "scenes" / (name + ".json");
    TreeLoader::BuildScene(it->second, file.string(), scene);
    // Erased last because TreeLoader holds pointers into the document while it builds.
    _prepared.erase(it);
}

}  // namespace rs
