#pragma once
// A folder of one's own under the system's temporary folder, made fresh (its name is unique, so two suites that
// run at once never share one) and removed with everything in it when the object goes.
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace rs::testing {

class ScratchFolder {
public:
    /// `prefix` names the folder's user, to tell leftovers apart: "runesiege-<prefix>-XXXXXX".
    explicit ScratchFolder(const std::string& prefix = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("runesiege-" + prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder like " + pattern);
        _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace rs::testing
