/*
 * Finds text resources by name under a replaceable root folder and holds the root for baked files.
 * LoadText tries the name with a fixed list of extensions, and the first file that exists decides
 * the result.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFile.h"

#ifndef RUNESIEGE_DEFAULT_ASSETS
#define RUNESIEGE_DEFAULT_ASSETS "assets"
#endif
#ifndef RUNESIEGE_BAKED_DIR
#define RUNESIEGE_BAKED_DIR "baked"
#endif

namespace rs {
namespace {
std::filesystem::path& RootPath() {
    // Initialised at the first call, so the root can be set or read even while other static
    // objects are being built.
    static std::filesystem::path root = RUNESIEGE_DEFAULT_ASSETS;
    return root;
}
std::filesystem::path& BakedPath() {
    static std::filesystem::path baked = RUNESIEGE_BAKED_DIR;
    return baked;
}
}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) { RootPath() = root; }
const std::filesystem::path& Resources::Root() { return RootPath(); }
void Resources::SetBakedRoot(const std::filesystem::path& root) { BakedPath() = root; }
const std::filesystem::path& Resources::BakedRoot() { return BakedPath(); }

std::optional<std::string> Resources::LoadText(const std::string& name) {
    std::string tried;
    // The bare name comes first, so "localization.csv" matches as given, while "localization" goes
    // on to the .csv file.
    for (const char* extension : {"", ".csv", ".txt", ".json"}) {
        std::filesystem::path path = RootPath() / (name + extension);
        if (!AssetFile::Exists(path)) {
            tried += (tried.empty() ? "" : ", ") + path.string();
            continue;
        }
        std::string error;
        if (auto text = AssetFile::Read(path, &error)) return text;
        Log::Error("Resources: cannot read " + path.string() + ": " + error);
        // An existing file that cannot be read ends the search; later extensions are not tried.
        return std::nullopt;
    }
    Log::Error("Resources: no text resource \"" + name + "\" (tried " + tried + ")");
    return std::nullopt;
}

}  // namespace rs
