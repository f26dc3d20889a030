// The save file: its exact compact form and key order, the round trip, a missing file, a corrupt file kept
// aside, and a failed write that leaves the old file whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/testing/LogCapture.h"
#include "game/battle/PointsTracker.h"
#include "game/progression/SaveSystem.h"
#include "tests/support/ReadAll.h"
#include "tests/support/TempDataDir.h"

using corvid::SaveData;
using corvid::SaveSystem;

namespace {

using rs::testing::ReadAll;

// Sets six fields for a round trip to cover. Its values must agree entry by entry with
// kTypicalFile, which is the same record as text; a change to one needs the same change to the
// other.
SaveData Typical() {
    SaveData d;
    d.points = 240;
    d.characterUnlocks = corvid::UnlockData{};
    d.characterUnlocks->unlocks = std::vector<bool>{true, true, false};
    d.gunUnlocks = corvid::UnlockData(4);
    (*d.gunUnlocks->unlocks)[0] = true;
    d.runeUnlocks = corvid::TieredUnlockData{};
    d.runeUnlocks->unlocks = std::vector<int>{2, 0, 5, 1, 0, 0};
    d.swordRuneSelections = std::vector<int>{0, -1};
    d.shieldRuneSelections = std::vector<int>{-1, 1};
    return d;
}

// Compared byte for byte, so added spaces or another key order would fail. The two raw literals
// are joined by the language into one string with no newline between them.
constexpr const char* kTypicalFile =
    R"({"points":240,"characterUnlocks":{"unlocks":[true,true,false]},"gunUnlocks":{"unlocks":[true,false,false,false]},)"
    R"("runeUnlocks":{"unlocks":[2,0,5,1,0,0]},"swordRuneSelections":[0,-1],"shieldRuneSelections":[-1,1]})";

// SaveSystem::data is static and outlives a test, so it is cleared on both sides of each one. The
// directory and the log capture are members, constructed before SetUp and destroyed after
// TearDown, so they cover everything a test body does.
class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override { SaveSystem::data.reset(); }
    void TearDown() override { SaveSystem::data.reset(); }
    rs::testing::TempDataDir dir;
    rs::testing::LogCapture log;
};

TEST_F(SaveSystemTest, WritesOneCompactObjectWithTheFieldsInOrderAndReadsItBack) {
    SaveSystem::data = Typical();
    ASSERT_TRUE(SaveSystem::Save());
    EXPECT_EQ(ReadAll(SaveSystem::FilePath()), kTypicalFile);
    // Without this, Load could leave the old record standing and the comparison would still pass.
    SaveSystem::data.reset();
    SaveSystem::Load();
    ASSERT_TRUE(SaveSystem::data);
    EXPECT_EQ(*SaveSystem::data, Typical());
    EXPECT_EQ(log.Count(rs::LogLevel::Error), 0u);
}

TEST_F(SaveSystemTest, FirstStartGivesAnEmptyRecordAndAbsentFieldsStayAbsent) {
    SaveSystem::Load();
    ASSERT_TRUE(SaveSystem::data);
    EXPECT_EQ(*SaveSystem::data, SaveData{});
    EXPECT_FALSE(SaveSystem::data->swordRuneSelections) << "no selections: the scene keeps its own";
    SaveSystem::data->points = 5;
    ASSERT_TRUE(SaveSystem::Save());
    // Only points has a value, so it is the only key written; unset optionals are left out, not
    // written as null.
    EXPECT_EQ(ReadAll(SaveSystem::FilePath()), R"({"points":5})");
}

TEST_F(SaveSystemTest, AnUnreadableFileIsKeptAsideAndTheGameStartsEmpty) {
    const std::string cases[] = {
        R"({"points":240,"characterUnl)",                // cut short by a crash of an older version
        R"({"points":"lots"})",                          // wrong kind of value
        R"({"points":1,"gunUnlocks":{"unlocks":[1]}})",  // a number where a flag belongs
        R"([1,2,3])",
    };
    for (const std::string& text : cases) {
        // Empties the directory before each case: the copy kept aside by the last one would
        // otherwise be counted again and make kept 2.
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(SaveSystem::FilePath()) << text;
        log.Clear();
        SaveSystem::Load();
        ASSERT_TRUE(SaveSystem::data) << text;
        EXPECT_EQ(*SaveSystem::data, SaveData{}) << text;
        EXPECT_TRUE(log.Contains(rs::LogLevel::Error, "could not be read")) << text;
        EXPECT_FALSE(std::filesystem::exists(SaveSystem::FilePath())) << text;
        int kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            if (e.path().filename().string().starts_with("gamedata.json.corrupt-")) {
                ++kept;
                EXPECT_EQ(ReadAll(e.path()), text) << "the player's file is kept as it was";
            }
        }
        EXPECT_EQ(kept, 1) << text;
    }
}

TEST_F(SaveSystemTest, AFailedWriteLeavesThePreviousFileWhole) {
    SaveSystem::data = Typical();
    ASSERT_TRUE(SaveSystem::Save());
    // Something in the way of the temporary file makes the write fail before the old file is touched.
    std::filesystem::path blocker = SaveSystem::FilePath();
    // Must be the very name Save gives its temporary file: the save path, .tmp- and the process
    // id. The path's += appends text without a separator, where / would make a child of the file.
    blocker += ".tmp-" + std::to_string(::getpid());
    // A directory with something in it cannot be opened as a file, nor taken away by a plain
    // remove.
    std::filesystem::create_directories(blocker / "x");
    // Makes memory differ from the disk, so a write that went through after all would show in the
    // last comparison.
    SaveSystem::data->points = 1;
    EXPECT_FALSE(SaveSystem::Save());
    EXPECT_TRUE(log.Contains(rs::LogLevel::Error, "could not be written"));
    EXPECT_EQ(ReadAll(SaveSystem::FilePath()), kTypicalFile);
}

TEST_F(SaveSystemTest, ANumberBeyondADoubleOrAHugeBalanceKeepsTheFileAsideInsteadOfAborting) {
    // 2147483648 is one above the largest int. 4294967296 is 2 to the 32nd power and would narrow
    // to level 0, a plausible value, so the range has to be checked before the narrowing.
    const std::string cases[] = {
        R"({"points":240,"x":1e999})",  // beyond double range, in a key of a later version
        R"({"points":1e999})",
        R"({"points":18446744073709551615})",  // would read back as -1 when narrowed
        R"({"points":2147483648})",
        R"({"points":1,"runeUnlocks":{"unlocks":[4294967296]}})",
    };
    for (const std::string& text : cases) {
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
        std::ofstream(SaveSystem::FilePath()) << text;
        log.Clear();
        SaveSystem::Load();
        ASSERT_TRUE(SaveSystem::data) << text;
        EXPECT_EQ(*SaveSystem::data, SaveData{}) << text;
        EXPECT_TRUE(log.Contains(rs::LogLevel::Error, "could not be read")) << text;
        int kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            kept += e.path().filename().string().starts_with("gamedata.json.corrupt-") && ReadAll(e.path()) == text;
        }
        EXPECT_EQ(kept, 1) << text;
    }
}

TEST_F(SaveSystemTest, ValuesOutOfRangeAreCorrectedWithTheFileAndFieldNamed) {
    struct Case {
        const char* text;
        const char* warning;
        SaveData expected;
    };
    // Both negative levels become 0, even the smallest int, and the 2 beside them is kept. The
    // case checks the warning for index 1 only.
    SaveData levels;
    levels.runeUnlocks = corvid::TieredUnlockData{};
    levels.runeUnlocks->unlocks = std::vector<int>{2, 0, 0};
    // -9 rises to -1, the lowest selection allowed, and the 1 next to it stays.
    SaveData selections;
    selections.points = 5;
    selections.swordRuneSelections = std::vector<int>{-1, 1};
    SaveData later;
    later.points = 7;
    const Case cases[] = {
        {R"({"points":-500})", "/points: a balance of -500 is below 0; 0 is used", SaveData{}},
        {R"({"runeUnlocks":{"unlocks":[2,-3,-2147483648]}})", "/runeUnlocks/unlocks/1: -3 is below 0", levels},
        {R"({"points":5,"swordRuneSelections":[-9,1]})", "/swordRuneSelections/0: -9 is below -1", selections},
        {R"({"points":7,"cloudSlot":{"id":"abc"}})", "/cloudSlot: not a field of this version's save file", later},
    };
    for (const Case& c : cases) {
        // No clearing between cases: Load leaves a readable file in place, and opening the stream
        // truncates it.
        std::ofstream(SaveSystem::FilePath()) << c.text;
        log.Clear();
        SaveSystem::Load();
        ASSERT_TRUE(SaveSystem::data) << c.text;
        EXPECT_EQ(*SaveSystem::data, c.expected) << c.text;
        EXPECT_TRUE(log.Contains(rs::LogLevel::Warning, SaveSystem::FilePath().string() + ": " + c.warning))
            << c.text << "\n"
            << log.Text();
        EXPECT_EQ(log.Count(rs::LogLevel::Error), 0u) << c.text;
        EXPECT_TRUE(std::filesystem::exists(SaveSystem::FilePath())) << "a readable file stays in place";
    }
}

TEST_F(SaveSystemTest, TemporariesLeftByAKilledSaveAreRemovedAtTheNextStart) {
    std::ofstream(SaveSystem::FilePath()) << kTypicalFile;
    std::filesystem::path stale = SaveSystem::FilePath();
    stale += ".tmp-31337";
    std::ofstream(stale) << R"({"points":9)";
    SaveSystem::Load();
    EXPECT_EQ(*SaveSystem::data, Typical());
    EXPECT_FALSE(std::filesystem::exists(stale));
}

// The balance stays within 0 and 2147483647. 2147483000 + 1000 would be 2147484000 and stops at
// the top; 10 - 50 stops at 0. In the last case the sum does not even fit a long long, so limiting
// it after a plain addition would be too late.
TEST(PointsTracker, ARunsScoreNeverWrapsTheBalanceAround) {
    struct Case {
        int before;
        long long added;
        int after;
    } cases[] = {
        {240, 1066, 1306}, {2147483000, 1000, 2147483647},         {2147483647, 2147483647, 2147483647},
        {10, -50, 0},      {5, 9223372036854775807LL, 2147483647},
    };
    for (const Case& c : cases) {
        corvid::PointsTracker::SetPts(c.before);
        corvid::PointsTracker::AddPts(c.added);
        EXPECT_EQ(corvid::PointsTracker::pts(), c.after) << c.before << " + " << c.added;
    }
    corvid::PointsTracker::SetPts(0);
}

TEST(PointsTracker, EveryWriteAnnouncesTheNewBalance) {
    std::vector<int> seen;
    struct Listener {
        std::vector<int>* seen;
        void On(const corvid::PointsTracker*, int v) { seen->push_back(v); }
    } listener{&seen};
    corvid::PointsTracker::PointsChangedEvent.AddListener(&listener, &Listener::On);
    corvid::PointsTracker::SetPts(300);
    corvid::PointsTracker::SetPts(corvid::PointsTracker::pts() - 300);
    // The event is static and the listener a local: left registered, it would be called through a
    // dangling pointer at the next write.
    corvid::PointsTracker::PointsChangedEvent.RemoveListener(&listener, &Listener::On);
    EXPECT_EQ(seen, (std::vector<int>{300, 0}));
}

}  // namespace
