/*
 * Checks reading a whole file into an optional string: the contents come back byte for byte, an
 * empty file is a success, and a missing path or a folder is a failure with an error text.
 */
#include "engine/platform/AssetFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TempDataDir.h"

namespace rs {
namespace {

TEST(AssetFile, ReadsWholeFilesAndSaysWhyItCannot) {
    testing::TempDataDir dir;
    std::string big(100000, 'x');
    big += "漢字\n";
    std::ofstream(dir.path() / "big.json", std::ios::binary) << big;
    std::ofstream(dir.path() / "empty.csv", std::ios::binary);

    EXPECT_EQ(AssetFile::Read(dir.path() / "big.json").value_or(""), big) << "longer than one read";
    // The fallback differs from the empty string, so a failed read cannot pass for an empty file.
    EXPECT_EQ(AssetFile::Read(dir.path() / "empty.csv").value_or("(none)"), "");
    EXPECT_TRUE(AssetFile::Exists(dir.path() / "big.json"));

    struct Case {
        const char* name;
        std::filesystem::path path;
    } cases[] = {{"missing", dir.path() / "missing.json"}, {"a folder", dir.path()}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AssetFile::Read(c.path, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(AssetFile::Exists(c.path)) << c.name;
    }
}

}  // namespace
}  // namespace rs
