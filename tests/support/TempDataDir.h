#pragma once
// A fresh persistent-data folder for one test: the preferences and save files of the test live there and are
// removed afterwards, so tests never read or write the player's own files.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"

namespace rs::testing {

class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "runesiege-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        _path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
        DataFolder::SetDataDir(_path);
        Preferences::Reload();
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
        DataFolder::SetDataDir({});
        Preferences::Reload();
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace rs::testing
