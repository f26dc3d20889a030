// The scene, template and data-asset loader, with every component and asset type of the game registered:
// any file is read (bad values reported, the defaults kept) without aborting. The first byte chooses whether
// the rest is read as a template (an entity tree) or as a data asset.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzScratch.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"

namespace {
const std::filesystem::path& Root() {
    static const std::filesystem::path& root = []() -> const std::filesystem::path& {
        const std::filesystem::path& dir = fuzz::ScratchFolder("loader");
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "data");
        rs::Assets::SetRoot(dir);
        return dir;
    }();
    return root;
}
}  // namespace

// The scratch folder is made before the first input: a temporary folder that refuses it stops the run there,
// not as a "crash" of whichever input first needs it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)Root();
    return 0;
}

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
