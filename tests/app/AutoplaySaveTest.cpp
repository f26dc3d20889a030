// A headless autoplay run saves as a player's run does: a run that ends goes through its end screen to the
// title, adds its score to the balance read from the save file and writes the file, keeping every other
// field as it was; a run cut at --seconds before its end leaves the file as it was, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/TempDataDir.h"

#ifdef RUNESIEGE_BINARY
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    const std::string command = std::string(RUNESIEGE_BINARY) + " --autoplay --seconds 400 --seed 3 --data-dir " +
                                dir.path().string() + " --assets " + assets.string() + " --report " +
                                report.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const nlohmann::json run = nlohmann::json::parse(ReadAll(report));
    ASSERT_NE(run.value("ending", ""), "time") << "the bot's run ends (dies, or survives the short night) before the limit: " << run.dump();
    EXPECT_TRUE(run.value("saved", false)) << run.dump();
    const int score = run.value("score", 0);
    EXPECT_GT(score, 0);
    EXPECT_EQ(run.value("points", 0), 100 + score);

    nlohmann::json expected = nlohmann::ordered_json::parse(kBefore);
    expected["points"] = 100 + score;
    EXPECT_EQ(nlohmann::json::parse(ReadAll(dir.path() / "gamedata.json")), expected)
        << "the balance grew; every other field is written as it was loaded";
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
