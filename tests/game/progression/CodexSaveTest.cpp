// The codex's part of the save file: its fields follow the first version's fields, which keep their order and
// their bytes; a file from before the codex loads and writes back unchanged; a bad codex field is said with the
// file and the field and passed over while everything else loads; the run history keeps the latest 20, latest
// first.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/LogCapture.h"
#include "game/progression/SaveSystem.h"
#include "tests/support/ReadAll.h"
#include "tests/support/TempDataDir.h"

using corvid::RunRecord;
using corvid::SaveData;
using corvid::SaveSystem;

namespace {

// Written without spaces and in the order in which the fields are saved, since the tests compare
// it with the saved file byte for byte.
constexpr const char* kFirstVersionFile =
    R"({"points":240,"characterUnlocks":{"unlocks":[true,true,false]},"gunUnlocks":{"unlocks":[true,false,false,false]},)"
    R"("runeUnlocks":{"unlocks":[2,0,5,1,0,0]},"swordRuneSelections":[0,-1],"shieldRuneSelections":[-1,1]})";

using rs::testing::ReadAll;

// The score marks a run so that it can be recognised in the history, and the time is derived from
// it: ARun(300) lasts 500 seconds. The survived flag keeps its default, which is saved as false.
RunRecord ARun(int score) {
    RunRecord run;
    run.character = "characters/ash";
    run.gun = "guns/pistol";
    run.runes = {"runes/sword_sharpen"};
    run.seconds = 200 + score;
    run.score = score;
    run.kills = 50;
    run.level = 4;
    run.cause = "enemy_chaser";
    return run;
}

class CodexSave : public ::testing::Test {
protected:
    // The loaded data is static and shared by all tests, so it is dropped before and after each
    // one.
    void SetUp() override { SaveSystem::data.reset(); }
    void TearDown() override { SaveSystem::data.reset(); }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a Load that follows.
    void Write(const std::string& text) { std::ofstream(SaveSystem::FilePath()) << text; }
    rs::testing::TempDataDir dir;
    rs::testing::LogCapture log;
};

TEST_F(CodexSave, AFileFromBeforeTheCodexLoadsWithAnEmptyCodexAndIsWrittenBackByteForByte) {
    Write(kFirstVersionFile);
    SaveSystem::Load();
    ASSERT_TRUE(SaveSystem::data);
    EXPECT_EQ(SaveSystem::data->points, 240);
    EXPECT_TRUE(SaveSystem::data->discoveredPowerups.empty());
    EXPECT_TRUE(SaveSystem::data->runHistory.empty());
    ASSERT_TRUE(SaveSystem::Save());
    // The codex lists are empty here, so this holds only if empty ones are left out of the file
    // instead of being written as empty arrays.
    EXPECT_EQ(ReadAll(SaveSystem::FilePath()), kFirstVersionFile);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(CodexSave, TheCodexFollowsTheFirstFieldsWhichAnOlderReaderStillFindsAsTheyWere) {
    Write(kFirstVersionFile);
    SaveSystem::Load();
    SaveData& data = *SaveSystem::data;
    SaveData::Discover(data.discoveredPowerups, "powerups/aegis");
    SaveData::Discover(data.discoveredPowerups, "powerups/holy_shield");
    SaveData::Discover(data.takenPowerups, "powerups/holy_shield");
    SaveData::Discover(data.discoveredRunes, "runes/sword_sharpen");
    SaveData::Discover(data.metEnemies, "enemy_chaser");
    data.AddRun(ARun(300));
    // A copy, because data refers into SaveSystem::data, which is reset below before the
    // comparison. The reference must not be used after that.
    const SaveData written = data;
    ASSERT_TRUE(SaveSystem::Save());

    const std::string text = ReadAll(SaveSystem::FilePath());
    // The first version's object is the start of the new one, to its last value.
    const std::string firstFields(kFirstVersionFile, std::strlen(kFirstVersionFile) - 1);
    // The closing brace is left off the expected start, as the new file goes on with a comma at
    // that place.
    EXPECT_EQ(text.substr(0, firstFields.size()), firstFields);
    // The ordered type keeps the keys as they stand in the file; the plain json type would sort
    // them by name and hide a wrong order.
    const auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"points", "characterUnlocks", "gunUnlocks", "runeUnlocks",
                                              "swordRuneSelections", "shieldRuneSelections", "discoveredPowerups",
                                              "takenPowerups", "discoveredRunes", "metEnemies", "runHistory"}));
    EXPECT_EQ(j["runHistory"][0].dump(),
              R"({"character":"characters/ash","gun":"guns/pistol","runes":["runes/sword_sharpen"],"seconds":500,)"
              R"("score":300,"kills":50,"level":4,"survived":false,"cause":"enemy_chaser"})");

    SaveSystem::data.reset();
    SaveSystem::Load();
    EXPECT_EQ(*SaveSystem::data, written);
    EXPECT_EQ(log.Text(), "");
}

// A bad name costs just that name, while a bad value inside a run costs the whole run. In the
// second case 7 and the empty string are dropped and one powerup stays; in the fifth the run with
// a score of -4 goes and its two neighbours stay.
TEST_F(CodexSave, ABadCodexFieldIsSaidWithTheFileAndFieldAndPassedOverWhileTheRestLoads) {
    const std::string good = R"("powerups/aegis")";
    const std::string run = R"({"character":"characters/ash","seconds":61,"score":80,"level":2,"cause":"enemy_tank"})";
    struct Case {
        std::string codex;  // appended after the first version's fields
        const char* warning;
        std::size_t powerups, runs;
    };
    const Case cases[] = {
        {R"("discoveredPowerups":"powerups/aegis")", "/discoveredPowerups: expected a list of names (ignored)", 0, 0},
        {R"("discoveredPowerups":[)" + good + R"(,7,""])", "/discoveredPowerups/1: expected a name (ignored)", 1, 0},
        {R"("metEnemies":{"enemy_chaser":true},"discoveredPowerups":[)" + good + "]",
         "/metEnemies: expected a list of names (ignored)", 1, 0},
        {R"("runHistory":7)", "/runHistory: expected a list of runs (ignored)", 0, 0},
        {R"("runHistory":[)" + run + R"(,{"score":-4},)" + run + "]",
         "/runHistory/1/score: expected a whole number of at least 0; that run is left out", 0, 2},
        {R"("runHistory":[{"seconds":"long"}])", "/runHistory/0/seconds: expected a whole number", 0, 0},
        {R"("runHistory":[{"runes":["runes/a",3]}])", "/runHistory/0/runes/1: expected a name", 0, 0},
        {R"("runHistory":[{"survived":"yes"},)" + run + "]", "/runHistory/0/survived: expected true or false", 0, 1},
        {R"("runHistory":[7])", "/runHistory/0: expected an object", 0, 0},
    };
    // Without its closing brace the first version's object can be continued: a comma, the codex
    // fields of the case and a new brace make it whole again.
    const std::string first(kFirstVersionFile, std::strlen(kFirstVersionFile) - 1);
    for (const Case& c : cases) {
        const std::string text = first + "," + c.codex + "}";
        Write(text);
        // A warning left from an earlier case could otherwise satisfy the check below. The data is
        // not reset between cases, so Load has to replace it, or the counts would be wrong.
        log.Clear();
        SaveSystem::Load();
        ASSERT_TRUE(SaveSystem::data) << text;
        const SaveData& data = *SaveSystem::data;
        EXPECT_EQ(data.points, 240) << text;
        EXPECT_EQ(data.shieldRuneSelections, (std::vector<int>{-1, 1})) << text;
        EXPECT_EQ(data.discoveredPowerups.size(), c.powerups) << text;
        EXPECT_EQ(data.runHistory.size(), c.runs) << text;
        // The warning names the file first and then the place within it, with list positions
        // counted from 0.
        EXPECT_TRUE(log.Contains(rs::LogLevel::Warning, SaveSystem::FilePath().string() + ": " + c.warning))
            << text << "\n"
            << log.Text();
        EXPECT_EQ(log.Count(rs::LogLevel::Error), 0u) << "the file is not kept aside: " << text;
    }
    // The runs that were whole keep what they held.
    Write(first + R"(,"runHistory":[)" + run + "]}");
    SaveSystem::Load();
    ASSERT_EQ(SaveSystem::data->runHistory.size(), 1u);
    const RunRecord& kept = SaveSystem::data->runHistory[0];
    EXPECT_EQ(kept.character, "characters/ash");
    // A field that is absent takes its default and does not cost the run, unlike a field of the
    // wrong type.
    EXPECT_EQ(kept.gun, "");
    EXPECT_EQ(kept.seconds, 61);
    EXPECT_EQ(kept.level, 2);
    EXPECT_EQ(kept.cause, "enemy_tank");
}

// New runs go to the front and the oldest drop off the end: after 23 runs the scores go from 23
// down to 23 - 20 + 1 = 4, each one less than the one before.
TEST_F(CodexSave, TheHistoryKeepsTheLatestTwentyRunsLatestFirst) {
    SaveData data;
    for (int i = 1; i <= 23; ++i) data.AddRun(ARun(i));
    ASSERT_EQ(data.runHistory.size(), SaveData::kRunHistoryLength);
    EXPECT_EQ(data.runHistory.front().score, 23);
    EXPECT_EQ(data.runHistory.back().score, 4);
    for (std::size_t i = 1; i < data.runHistory.size(); ++i) {
        EXPECT_EQ(data.runHistory[i].score, data.runHistory[i - 1].score - 1);
    }

    // A file holding more (written by hand, or by a later version that keeps more) gives its first twenty.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(kFirstVersionFile);
    j["runHistory"] = nlohmann::ordered_json::array();
    // Written newest first, as the game saves it, with scores 30 down to 1. Loading keeps the head
    // of the list, so the last one kept is 30 - 20 + 1 = 11.
    for (int i = 30; i > 0; --i) j["runHistory"].push_back({{"score", i}});
    Write(j.dump());
    SaveSystem::Load();
    ASSERT_EQ(SaveSystem::data->runHistory.size(), SaveData::kRunHistoryLength);
    EXPECT_EQ(SaveSystem::data->runHistory.front().score, 30);
    EXPECT_EQ(SaveSystem::data->runHistory.back().score, 11);
    EXPECT_TRUE(log.Contains(rs::LogLevel::Warning, "/runHistory: more than 20 runs; the oldest are left out"));
}

// The result tells whether the name was added. A repeated or empty name gives false and leaves the
// list and its order as they were.
TEST(CodexDiscover, ANameIsListedOnceInTheOrderFirstMet) {
    std::vector<std::string> list;
    EXPECT_TRUE(SaveData::Discover(list, "enemy_tank"));
    EXPECT_TRUE(SaveData::Discover(list, "enemy_chaser"));
    EXPECT_FALSE(SaveData::Discover(list, "enemy_tank"));
    EXPECT_FALSE(SaveData::Discover(list, ""));
    EXPECT_EQ(list, (std::vector<std::string>{"enemy_tank", "enemy_chaser"}));
}

}  // namespace
