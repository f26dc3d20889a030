/*
 * Exercises the settings store, the atomic text file beneath it and the choice of data folder.
 * Preferences and DataFolder keep process-wide state, so the Preferences tests first create a
 * temporary data directory, where the store appears as prefs.json. Setting a value writes that
 * file, and Reload makes the next reads come from it again. Tests that supply their own prefs.json
 * write it before the first Preferences call, because that call loads it.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/Product.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TextFile.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/TempDataDir.h"

namespace rs {
namespace {

// Returns bare file names, not paths, so results compare with literals. Directory iteration has no
// defined order, hence the sort.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Preferences, ValuesSurviveARestart) {
    testing::TempDataDir dir;
    Preferences::SetInt("Language", 3);
    Preferences::SetFloat("MusicVolume", 0.25f);
    // Unlike 0.25f, 0.1f is only an approximation of its decimal value, so the exact comparison
    // below fails if the trip through the file changes even one bit.
    Preferences::SetFloat("SFXVolume", 0.1f);
    Preferences::SetString("Name", "Ana \"quoted\" 漢字");
    Preferences::SetInt("Gone", 1);
    Preferences::DeleteKey("Gone");

    Preferences::Reload();  // as a new process would start

    EXPECT_EQ(Preferences::GetInt("Language"), 3);
    EXPECT_EQ(Preferences::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(Preferences::GetFloat("SFXVolume"), 0.1f);  // exactly the same float comes back
    EXPECT_EQ(Preferences::GetString("Name"), "Ana \"quoted\" 漢字");
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    // Only the store itself is left: no temporary file.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::filesystem::path>{"prefs.json"});
}

TEST(Preferences, MissingOrMistypedKeysGiveTheFallback) {
    testing::TempDataDir dir;
    Preferences::SetString("Language", "en");
    Preferences::SetFloat("Volume", 0.5f);
    EXPECT_EQ(Preferences::GetInt("Absent", 7), 7);
    EXPECT_EQ(Preferences::GetInt("Language", 2), 2);  // a string is not an integer
    EXPECT_EQ(Preferences::GetInt("Volume", 1), 1);    // nor is a float
    EXPECT_EQ(Preferences::GetString("Volume", "x"), "x");
    EXPECT_TRUE(Preferences::HasKey("Language"));
}

TEST(Preferences, ACorruptFileIsKeptAsideAndTheDefaultsUsed) {
    testing::TempDataDir dir;
    const std::string garbage = "{\"MusicVolume\": 0.5,";  // cut off mid-write by some other program
    std::ofstream(dir.path() / "prefs.json") << garbage;
    testing::LogCapture log;

    EXPECT_EQ(Preferences::GetFloat("MusicVolume", 1.0f), 1.0f);
    // The second read must not load and complain again: exactly one warning is expected for both.
    EXPECT_EQ(Preferences::GetFloat("MusicVolume", 1.0f), 1.0f);

    ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << log.Text();
    std::vector<std::filesystem::path> files = FilesIn(dir.path());
    // A single file means prefs.json was renamed, not copied. The assertion stops the test before
    // files[0] is read from an empty list.
    ASSERT_EQ(files.size(), 1u);
    std::string aside = files[0].string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the name is left open.
    EXPECT_EQ(aside.rfind("prefs.json.corrupt-", 0), 0u) << aside;
    EXPECT_TRUE(log.Contains(aside)) << log.Text();
    EXPECT_EQ(TextFile::Read(dir.path() / aside), garbage);  // the player's file is kept as it was

    Preferences::SetInt("CameraShake", 0);  // a new, healthy store
    Preferences::Reload();
    // The fallback is 1, so a 0 can only have come from the newly written file.
    EXPECT_EQ(Preferences::GetInt("CameraShake", 1), 0);
}

TEST(Preferences, EntriesOfAnotherKindAreIgnoredByName) {
    testing::TempDataDir dir;
    std::ofstream(dir.path() / "prefs.json") << R"({"Language": 1, "Bad": [1, 2]})";
    testing::LogCapture log;
    EXPECT_EQ(Preferences::GetInt("Language"), 1);
    // The array is skipped as if the key were absent, while its valid neighbour Language still
    // loads.
    EXPECT_FALSE(Preferences::HasKey("Bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/Bad")) << log.Text();
}

TEST(TextFile, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    testing::TempDataDir dir;
    std::filesystem::path file = dir.path() / "gamedata.json";
    ASSERT_TRUE(TextFile::WriteAtomic(file, "a much longer first version of the file"));
    // Shorter than the 39 characters before it, so any tail left by overwriting in place would
    // show up in the read.
    ASSERT_TRUE(TextFile::WriteAtomic(file, "short"));
    EXPECT_EQ(TextFile::Read(file), "short");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::filesystem::path>{"gamedata.json"});
}

TEST(TextFile, AFailedWriteKeepsTheOldFile) {
    testing::TempDataDir dir;
    std::filesystem::path file = dir.path() / "gamedata.json";
    ASSERT_TRUE(TextFile::WriteAtomic(file, "old"));
    std::string error;
    EXPECT_FALSE(TextFile::WriteAtomic(dir.path() / "missing-folder" / "gamedata.json", "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(TextFile::Read(file), "old");
    // A missing file gives no value at all, which callers can tell apart from an empty file.
    EXPECT_EQ(TextFile::Read(dir.path() / "nothing-here"), std::nullopt);
}

}  // namespace
}  // namespace rs

namespace rs {
namespace {

TEST(DataFolderTest, WithoutAnApplicationNameThereIsNoPlatformFolderAndOneLineSaysSo) {
    testing::LogCapture log;
    // With no explicit data directory, Path has to build the folder from the application name,
    // which the next line empties.
    DataFolder::SetDataDir({});
    DataFolder::SetApplicationName("");
    EXPECT_TRUE(DataFolder::Path().empty());
    EXPECT_TRUE(DataFolder::Path().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the application has no name")) << log.Text();
    // Path was called twice, yet the error is logged once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.Text();
    // The name the tests run under (see EveryTestStartsClean).
    DataFolder::SetApplicationName(app::kProductName);
    EXPECT_FALSE(DataFolder::Path().empty());
}

}  // namespace
}  // namespace rs
