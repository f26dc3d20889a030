// The whole of a file as bytes (empty when it cannot be read): what the tests compare saves and journals by.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rs::testing {

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace rs::testing
