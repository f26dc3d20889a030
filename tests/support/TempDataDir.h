#pragma once
// A fresh persistent-data folder for one test: the preferences and save files of the test live there and are
// removed afterwards, so tests never read or write the player's own files.
#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "tests/support/ScratchFolder.h"

namespace rs::testing {

class TempDataDir {
public:
    TempDataDir() {
        DataFolder::SetDataDir(_folder.path());
        Preferences::Reload();
    }
    ~TempDataDir() {
        DataFolder::SetDataDir({});
        Preferences::Reload();
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return _folder.path(); }

private:
    ScratchFolder _folder;
};

}  // namespace rs::testing
