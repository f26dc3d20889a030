// The scene, template and data-asset loader, with every component and asset type of the game registered:
// any file is read (bad values reported, the defaults kept) without aborting. The first byte chooses whether
// the rest is read as a template (an entity tree) or as a data asset.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"

namespace {
std::filesystem::path gFolder;  // removed when the fuzzer exits
void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(gFolder, ec);
}

const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "runesiege-fuzz-loader-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        std::filesystem::path dir = made ? made : std::filesystem::temp_directory_path();
        if (made) {
            gFolder = dir;
            std::atexit(&RemoveFolder);
        }
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "data");
        rs::Assets::SetRoot(dir);
        rs::Log::SetConsoleEnabled(false);
        return dir;
    }();
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& root = Root();
    const bool asTemplate = data[0] % 2 == 0;
    const std::filesystem::path file = root / (asTemplate ? "templates" : "data") / "fuzz.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    rs::Assets::Clear();
    {
        rs::Runtime runtime;
        if (asTemplate) {
            (void)rs::Assets::LoadTemplate("fuzz");
        } else {
            (void)rs::Assets::Load("fuzz", nullptr);
        }
        rs::Assets::Clear();
    }
    return 0;
}
