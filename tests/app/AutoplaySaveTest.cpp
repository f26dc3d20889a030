// A headless autoplay run saves as a player's run does: a run that ends goes through its end screen to the
// title, adds its score to the balance read from the save file and writes the file, keeping every other
// field as it was; a run cut at --seconds before its end leaves the file as it was, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ReadAll.h"
#include "tests/support/TempDataDir.h"

#ifdef RUNESIEGE_BINARY
namespace {

using rs::testing::ReadAll;

constexpr const char* kBefore =
    R"({"points":100,"characterUnlocks":{"unlocks":[true,false]},"runeUnlocks":{"unlocks":[2,0,1]},)"
    R"("swordRuneSelections":[0,-1],"shieldRuneSelections":[-1,-1]})";

TEST(AutoplaySave, ARunThatEndsAddsItsScoreAndWritesTheSaveFile) {
    rs::testing::TempDataDir dir;
    std::ofstream(dir.path() / "gamedata.json") << kBefore;
    const auto report = dir.path() / "run.json";
    // The game's own assets with a short night (90 s), so that the run ends, survived or not, in a test's time.
    const std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::copy(std::filesystem::path(RUNESIEGE_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    {
        nlohmann::ordered_json map = nlohmann::ordered_json::parse(ReadAll(assets / "data/maps/default.json"));
        map["timeLimit"] = 90;
        std::ofstream(assets / "data/maps/default.json") << map.dump(2);
    }
    const std::string command = std::string(RUNESIEGE_BINARY) + " --autoplay --seconds 400 --seed 1 --data-dir " +
                                dir.path().string() + " --assets " + assets.string() + " --report " + report.string() +
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const nlohmann::json run = nlohmann::json::parse(ReadAll(report));
    ASSERT_NE(run.value("ending", ""), "time")
        << "the bot's run ends (dies, or survives the short night) before the limit: " << run.dump();
    EXPECT_TRUE(run.value("saved", false)) << run.dump();
    const int score = run.value("score", 0);
    EXPECT_GT(score, 0);
    EXPECT_EQ(run.value("points", 0), 100 + score);

    nlohmann::ordered_json expected = nlohmann::ordered_json::parse(kBefore);
    expected["points"] = 100 + score;
    const auto saved = nlohmann::ordered_json::parse(ReadAll(dir.path() / "gamedata.json"));
    // The fields of the first save file come first, in their order, as they were loaded (the balance grew);
    // the codex's fields follow them.
    auto field = saved.begin();
    for (auto it = expected.begin(); it != expected.end(); ++it, ++field) {
        ASSERT_NE(field, saved.end()) << saved.dump();
        EXPECT_EQ(field.key(), it.key());
        EXPECT_EQ(field.value(), it.value()) << it.key();
    }
    std::vector<std::string> added;
    for (; field != saved.end(); ++field) added.push_back(field.key());
    EXPECT_EQ(added, (std::vector<std::string>{"discoveredPowerups", "takenPowerups", "metEnemies", "runHistory"}))
        << saved.dump();

    // What the run discovered: every powerup taken was offered, the enemies it met, and its line of history.
    const auto& offered = saved["discoveredPowerups"];
    EXPECT_GE(offered.size(), 5u) << "one level-up shows five";
    for (const auto& taken : saved["takenPowerups"]) {
        EXPECT_NE(std::find(offered.begin(), offered.end(), taken), offered.end()) << taken;
        EXPECT_EQ(taken.get<std::string>().rfind("powerups/", 0), 0u) << taken;
    }
    const std::size_t takenInRun = run.value("powerupsTaken", nlohmann::json::array()).size();
    EXPECT_GT(takenInRun, 0u) << run.dump();
    EXPECT_GT(saved["takenPowerups"].size(), 0u);
    EXPECT_LE(saved["takenPowerups"].size(), takenInRun) << "each powerup once, however often taken";
    EXPECT_NE(std::find(saved["metEnemies"].begin(), saved["metEnemies"].end(), "enemy_chaser"),
              saved["metEnemies"].end());
    ASSERT_EQ(saved["runHistory"].size(), 1u);
    const auto& line = saved["runHistory"][0];
    EXPECT_EQ(line["score"], score);
    EXPECT_EQ(line["gun"], "guns/pistol") << "the battle's own gun";
    EXPECT_EQ(line["survived"], run.value("ending", "") == "survived") << run.dump();
    if (!line["survived"].get<bool>()) {
        EXPECT_EQ(line["cause"].get<std::string>().rfind("enemy_", 0), 0u) << line.dump();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "run.journal")) << "a finished battle leaves nothing to continue";
}

TEST(AutoplaySave, ARunCutBeforeItsEndLeavesTheSaveFileAsItWas) {
    rs::testing::TempDataDir dir;
    std::ofstream(dir.path() / "gamedata.json") << kBefore;
    const std::string command = std::string(RUNESIEGE_BINARY) + " --autoplay --seconds 20 --seed 3 --data-dir " +
                                dir.path().string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadAll(dir.path() / "gamedata.json"), kBefore);
}

}  // namespace
#endif
