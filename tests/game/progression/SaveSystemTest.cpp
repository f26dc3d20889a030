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
#include "tests/support/TempDataDir.h"

using corvid::SaveData;
using corvid::SaveSystem;

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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

constexpr const char* kTypicalFile =
    R"({"points":240,"characterUnlocks":{"unlocks":[true,true,false]},"gunUnlocks":{"unlocks":[true,false,false,false]},)"
    R"("runeUnlocks":{"unlocks":[2,0,5,1,0,0]},"swordRuneSelections":[0,-1],"shieldRuneSelections":[-1,1]})";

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
    EXPECT_EQ(ReadAll(SaveSystem::FilePath()), R"({"points":5})");
}

TEST_F(SaveSystemTest, AnUnreadableFileIsKeptAsideAndTheGameStartsEmpty) {
    const std::string cases[] = {
        R"({"points":240,"characterUnl)",            // cut short by a crash of an older version
        R"({"points":"lots"})",                       // wrong kind of value
        R"({"points":1,"gunUnlocks":{"unlocks":[1]}})",  // a number where a flag belongs
        R"([1,2,3])",
    };
    for (const std::string& text : cases) {
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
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
    blocker += ".tmp-" + std::to_string(::getpid());
    std::filesystem::create_directories(blocker / "x");
    SaveSystem::data->points = 1;
    EXPECT_FALSE(SaveSystem::Save());
    EXPECT_TRUE(log.Contains(rs::LogLevel::Error, "could not be written"));
    EXPECT_EQ(ReadAll(SaveSystem::FilePath()), kTypicalFile);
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
    corvid::PointsTracker::PointsChangedEvent.RemoveListener(&listener, &Listener::On);
    EXPECT_EQ(seen, (std::vector<int>{300, 0}));
}

}  // namespace
