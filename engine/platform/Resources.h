#pragma once
// Text resources of the game, loaded by name from the assets folder: "localization" is
// `<assets>/localization.csv`. The assets folder is the source tree's assets/ unless the application (or a
// test) sets another one.
#include <filesystem>
#include <optional>
#include <string>

namespace rs {

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    /// Where the build put the baked pictures and sounds (art/atlas.json, sound/<clip>.wav): the build tree's
    /// baked/ folder unless the application sets another.
    static void SetBakedRoot(const std::filesystem::path& root);
    static const std::filesystem::path& BakedRoot();
    /// The text of the resource `name`: the file `<root>/<name>` itself, else with the extension .csv, .txt or
    /// .json. nullopt (and a log error naming the paths tried) when none exists.
    static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace rs
