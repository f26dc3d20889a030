// The player's files under failing system calls: every open, write, fsync, close and rename of a save can
// fail, at its first call or later ones, and each failure leaves the old file or the new one byte for byte,
// no temporary file and no open descriptor. Temporaries left by a kill in the middle of a write are removed
// the next time the file is read, and the settings file is written only when a setting changes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/FileCalls.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TextFile.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/TempDataDir.h"

namespace rs {
namespace {

// Which call fails, at which of its uses (1 = the first), and how often each call was made.
struct Faults {
    enum Call { kOpen, kWrite, kFsync, kClose, kRename, kCount };
    Call failing = kCount;
    int failAt = 0;
    int seen[kCount] = {};
    bool shortWrites = false;  // writes take one byte at a time, as a full disk may

    bool Fails(Call c) { return ++seen[c] == failAt && failing == c; }
};
Faults gFaults;

int FaultyOpen(const char* path, int flags, unsigned mode) {
    if (gFaults.Fails(Faults::kOpen)) return errno = EACCES, -1;
    return FileCalls::System().open(path, flags, mode);
}
ssize_t FaultyWrite(int fd, const void* data, std::size_t size) {
    if (gFaults.Fails(Faults::kWrite)) return errno = ENOSPC, -1;
    return FileCalls::System().write(fd, data, gFaults.shortWrites && size > 1 ? 1 : size);
}
int FaultyFsync(int fd) {
    if (gFaults.Fails(Faults::kFsync)) return errno = EIO, -1;
    return FileCalls::System().fsync(fd);
}
int FaultyClose(int fd) {
    // A failing close still releases the descriptor, as the system's does.
    const int result = FileCalls::System().close(fd);
    if (gFaults.Fails(Faults::kClose)) return errno = EIO, -1;
    return result;
}
int FaultyRename(const char* from, const char* to) {
    if (gFaults.Fails(Faults::kRename)) return errno = EXDEV, -1;
    return FileCalls::System().rename(from, to);
}
const FileCalls kFaulty{&FaultyOpen, &FaultyWrite, &FaultyFsync, &FaultyClose, &FaultyRename};

int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

class FileFaults : public ::testing::Test {
protected:
    void SetUp() override {
        gFaults = {};
        FileCalls::Replace(&kFaulty);
    }
    void TearDown() override { FileCalls::Replace(nullptr); }
    testing::TempDataDir dir;
};

TEST_F(FileFaults, EveryFailingCallLeavesTheOldFileOrTheNewOneWhole) {
    const std::filesystem::path file = dir.path() / "gamedata.json";
    const std::string oldText = R"({"points":240,"characterUnlocks":{"unlocks":[true,true,false]}})";
    const std::string newText =
        R"({"points":1306,"characterUnlocks":{"unlocks":[true,true,true]},"x":")" + std::string(5000, 'y') + "\"}";
    const char* names[] = {"open", "write", "fsync", "close", "rename"};
    int cases = 0, whole = 0;
    for (bool shortWrites : {false, true}) {
        for (int call = 0; call < Faults::kCount; ++call) {
            for (int at : {1, 2, 3}) {
                FileCalls::Replace(nullptr);
                ASSERT_TRUE(TextFile::WriteAtomic(file, oldText));
                FileCalls::Replace(&kFaulty);
                gFaults = {};
                gFaults.failing = static_cast<Faults::Call>(call);
                gFaults.failAt = at;
                gFaults.shortWrites = shortWrites;
                const int descriptors = OpenDescriptors();
                std::string error;
                const bool written = TextFile::WriteAtomic(file, newText, &error);
                const bool reached = gFaults.seen[call] >= at;
                const std::string what = std::string(names[call]) + " failing at call " + std::to_string(at) +
                                         (shortWrites ? " with short writes" : "");
                EXPECT_EQ(written, !reached) << what << ": " << error;
                const bool kept = TextFile::Read(file) == (written ? newText : oldText);
                EXPECT_TRUE(kept) << what << ": the file is neither the old one nor the new one";
                whole += kept;
                if (!written) {
                    EXPECT_FALSE(error.empty()) << what;
                }
                EXPECT_EQ(OpenDescriptors(), descriptors) << what << ": a descriptor was left open";
                int others = 0;
                for (const auto& e : std::filesystem::directory_iterator(dir.path())) others += e.path() != file;
                EXPECT_EQ(others, 0) << what << ": a temporary file was left behind";
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 30);
    std::printf("[reliability] failing calls: %d cases, %d files whole\n", cases, whole);
}

TEST_F(FileFaults, SavesThatFailAgainAndAgainDoNotUseUpTheDescriptors) {
    gFaults.failing = Faults::kFsync;
    const int descriptors = OpenDescriptors();
    for (int i = 0; i < 2000; ++i) {
        gFaults.seen[Faults::kFsync] = 0;
        gFaults.failAt = 1;
        EXPECT_FALSE(TextFile::WriteAtomic(dir.path() / "gamedata.json", "text"));
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    FileCalls::Replace(nullptr);
    EXPECT_TRUE(TextFile::WriteAtomic(dir.path() / "gamedata.json", "text")) << "the game can still save";
}

TEST_F(FileFaults, TemporariesOfAKilledWriteAreRemovedWhenTheFileIsNextRead) {
    const std::filesystem::path prefs = Preferences::FilePath();
    ASSERT_TRUE(TextFile::WriteAtomic(prefs, R"({"Language": 1})"));
    const std::string stale[] = {"prefs.json.tmp-4242", "prefs.json.tmp-1"};
    for (const std::string& name : stale) std::ofstream(dir.path() / name) << R"({"Lang)";
    std::ofstream(dir.path() / "prefs.json.tmp-notes") << "not ours";  // not a temporary of this game
    std::ofstream(dir.path() / "gamedata.json.tmp-99") << "{";         // another file's, read by its own reader

    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Language"), 1);
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json.tmp-notes"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "gamedata.json.tmp-99"));
    EXPECT_EQ(TextFile::RemoveStaleTemporaries(dir.path() / "gamedata.json"), 1);
}

TEST_F(FileFaults, SettingsAreWrittenOnlyWhenTheyChange) {
    Preferences::SetFloat("MusicVolume", 0.5f);
    Preferences::SetInt("CameraShake", 1);
    Preferences::SetString("Name", "Ana");
    const int opens = gFaults.seen[Faults::kOpen];
    EXPECT_EQ(opens, 3);

    Preferences::Reload();  // a restart that sets what is already there, as the audio manager does
    Preferences::SetFloat("MusicVolume", 0.5f);
    Preferences::SetInt("CameraShake", 1);
    Preferences::SetString("Name", "Ana");
    EXPECT_EQ(gFaults.seen[Faults::kOpen], opens) << "nothing changed, nothing written";

    Preferences::SetInt("CameraShake", 0);
    EXPECT_EQ(gFaults.seen[Faults::kOpen], opens + 1);
    Preferences::SetFloat("CameraShake", 0.0f);  // same number, another kind: the file's value changes
    EXPECT_EQ(gFaults.seen[Faults::kOpen], opens + 2);

    // A batch of values that are already there, as the window's place at every quit, writes nothing either.
    Preferences::SetAutoSave(false);
    Preferences::SetFloat("MusicVolume", 0.5f);
    Preferences::SetString("Name", "Ana");
    Preferences::SetAutoSave(true);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(gFaults.seen[Faults::kOpen], opens + 2);
    Preferences::SetAutoSave(false);
    Preferences::SetString("Name", "Bea");
    Preferences::SetAutoSave(true);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(gFaults.seen[Faults::kOpen], opens + 3);
}

TEST(KillDuringSave, AKilledSaveLeavesTheOldFileOrTheNewOneAndItsTemporaryIsCleanedAway) {
    testing::TempDataDir dir;
    const std::filesystem::path file = dir.path() / "gamedata.json";
    // Large enough that a kill often lands in the middle of a write.
    const std::string texts[] = {std::string(256 * 1024, 'a'), std::string(192 * 1024, 'b')};
    const std::string original = "{\"points\":240}";
    std::mt19937 random(5);
    constexpr int kCases = 40;
    int whole = 0, temporariesCleaned = 0;
    for (int n = 0; n < kCases; ++n) {
        ASSERT_TRUE(TextFile::WriteAtomic(file, original));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) TextFile::WriteAtomic(file, texts[i % 2]);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::optional<std::string> left = TextFile::Read(file);
        const bool ok = left == original || left == texts[0] || left == texts[1];
        EXPECT_TRUE(ok) << "case " << n << ": " << (left ? left->size() : 0) << " bytes of something else";
        whole += ok;
        temporariesCleaned += TextFile::RemoveStaleTemporaries(file);
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            EXPECT_EQ(e.path(), file) << "left after cleaning: " << e.path();
        }
    }
    EXPECT_EQ(whole, kCases);
    // Read by tools/run-reliability.
    std::printf("[reliability] kill-during-save: %d cases, %d files whole, %d temporaries cleaned\n", kCases, whole,
                temporariesCleaned);
}

TEST(PreferencesRanges, IntegersBeyondTheirRangeGiveTheFallbackWithAWord) {
    testing::TempDataDir dir;
    std::ofstream(dir.path() / "prefs.json")
        << R"({"Language": 4294967298, "Low": -4294967296, "Huge": 18446744073709551615, "Far": 1e300, "Ok": -7})";
    testing::LogCapture log;
    EXPECT_EQ(Preferences::GetInt("Language", 0), 0);
    EXPECT_EQ(Preferences::GetInt("Low", 1), 1);
    EXPECT_EQ(Preferences::GetInt("Huge", 2), 2);
    EXPECT_EQ(Preferences::GetFloat("Far", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetInt("Ok", 0), -7);
    for (const char* key : {"/Language", "/Low", "/Huge", "/Far"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("prefs.json: ") + key)) << key << "\n" << log.Text();
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace rs
