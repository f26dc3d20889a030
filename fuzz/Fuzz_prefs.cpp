// The settings file: any content is read (or kept aside) without aborting; the values read are written
// back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzScratch.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"

namespace {
const std::filesystem::path& Folder() {
    static const std::filesystem::path& folder = []() -> const std::filesystem::path& {
        const std::filesystem::path& dir = fuzz::ScratchFolder("prefs");
        rs::DataFolder::SetDataDir(dir);
        return dir;
    }();
    return folder;
}

struct Read {
    int language, shake;
    float music;
    std::string name;
    bool operator==(const Read&) const = default;
};
Read ReadAll() {
    return {rs::Preferences::GetInt("Language", -1), rs::Preferences::GetInt("CameraShake", -1),
            rs::Preferences::GetFloat("MusicVolume", -1), rs::Preferences::GetString("Name", "-")};
}
}  // namespace

// The scratch folder is made before the first input: a temporary folder that refuses it stops the run there,
// not as a "crash" of whichever input first needs it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = Folder();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    std::ofstream(dir / "prefs.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    rs::Preferences::Reload();
    const Read first = ReadAll();
    rs::Preferences::SetInt("Touched", 1);  // writes the store back
    rs::Preferences::Reload();
    if (!(ReadAll() == first)) std::abort();
    return 0;
}
