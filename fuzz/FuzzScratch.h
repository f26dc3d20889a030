#pragma once
// The scratch folder a fuzz target writes its files into: made once per process under the system's temporary
// folder with a name of its own, removed when the fuzzer exits. The game's log goes quiet with it (the inputs are
// broken on purpose, and the messages would drown the fuzzer's own). A folder that cannot be made stops the run
// at once: falling back to the temporary folder itself would have the targets write into it, and clear it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzz {

/// The folder of this process, once made; never destroyed, since the exit handler needs it after the statics.
inline const std::filesystem::path* gScratch = nullptr;

inline void RemoveScratch() {
    std::error_code ignored;
    if (gScratch) std::filesystem::remove_all(*gScratch, ignored);
}

/// The folder "runesiege-fuzz-<name>-XXXXXX" of this process, made on the first call (later calls get the same
/// folder, whatever name they give).
inline const std::filesystem::path& ScratchFolder(const char* name) {
    if (!gScratch) {
        const std::filesystem::path parent = std::filesystem::temp_directory_path();
        std::string pattern = (parent / (std::string("runesiege-fuzz-") + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot make the fuzzer's scratch folder in %s (%s)\n", parent.c_str(),
                         std::strerror(errno));
            std::exit(1);
        }
        gScratch = new std::filesystem::path(pattern);
        std::atexit(&RemoveScratch);
        rs::Log::SetConsoleEnabled(false);
    }
    return *gScratch;
}

}  // namespace fuzz
