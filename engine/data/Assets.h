#pragma once
// The asset database: data assets (assets/data/<path>.json), read once per process and shared, and templates
// (assets/templates/<path>.json), read once per runtime into its template holder and copied with Instantiate.
// A missing or broken file is one error naming it; callers get nullptr and go on.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/DataAsset.h"
#include "engine/data/TypeRegistry.h"

namespace rs {

class Entity;

class Assets {
public:
    /// The assets folder (holding data/, templates/, scenes/). Defaults to the source tree's assets/.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// The data asset at `path` ("guns/pistol"), loaded on first use; nullptr (one error) when it is missing,
    /// broken or not of the expected type.
    static DataAsset* Load(std::string_view path, const TypeInfo* expected = nullptr);
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, TypeRegistry::Find(std::type_index(typeid(T)))));
    }
    /// Keeps an asset that was written inline in another file for the rest of the process.
    static DataAsset* Adopt(std::unique_ptr<DataAsset> asset);

    /// The root of the template at `path` ("enemies/chaser") in the current runtime, loaded on first use.
    static Entity* LoadTemplate(std::string_view path);

    /// Forgets every data asset (tests). Pointers handed out before become invalid.
    static void Clear();

    /// Reads and parses a JSON file; on failure returns nothing and sets `error` to a message naming the file.
    static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error);
    /// Whether a path given by data or the command line stays inside its folder (no "..", not absolute).
    static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace rs
