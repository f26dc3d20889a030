// Three runs in a row from the title, as `--autoplay --runs 3` plays them: the bot buys between runs through the
// real title screens, each battle receives the loadout, the balance carries from run to run through the save
// file, and the log stays clean. The battles are short (the map's time limit cut to 75 s), so that a survived
// run ends, as a full night would, in a test's time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/TitleAutoplay.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "game/battle/PointsTracker.h"
#include "game/progression/SaveSystem.h"
#include "game/world/MapData.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace {

TEST(AutoplaySeries, ThreeRunsFromTheTitleBuyAndCarryTheirPointsWithACleanLog) {
    rs::Random::Seed(1);
    rs::testing::RealGame game;
    ASSERT_TRUE(game.Load("TitleScreen"));
    corvid::MapData* map = rs::Assets::Load<corvid::MapData>("maps/default");
    ASSERT_NE(map, nullptr);
    const float fullNight = map->timeLimit;
    map->timeLimit = 75;
    std::string error;
    const auto options = app::ParseCommandLine(
        {"--autoplay", "--runs", "3", "--report", (game.dataDir.path() / "series.json").string()}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scene, "TitleScreen");
    EXPECT_EQ(app::RunAutoplaySeries(game.host, *options), 0);

    std::ifstream in(game.dataDir.path() / "series.json");
    const nlohmann::json report = nlohmann::json::parse(in);
    const nlohmann::json& runs = report.at("runs");
    ASSERT_EQ(runs.size(), 3u);
    int balance = 0;
    for (const nlohmann::json& run : runs) {
        SCOPED_TRACE("run " + std::to_string(run.at("run").get<int>()));
        EXPECT_EQ(run.at("pointsBefore").get<int>(), balance) << "each run starts from the last one's balance";
        EXPECT_GT(run.at("secondsSurvived").get<double>(), 30);
        EXPECT_EQ(run.at("pointsAfter").get<int>(),
                  run.at("pointsBefore").get<int>() - run.at("pointsSpent").get<int>() + run.at("score").get<int>());
        EXPECT_EQ(run.at("character").get<std::string>(), "characters/wick");
        balance = run.at("pointsAfter").get<int>();
    }
    EXPECT_EQ(runs[0].at("pointsSpent").get<int>(), 0) << "a first start has nothing to spend";
    EXPECT_GT(runs[1].at("pointsSpent").get<int>(), 0) << "a first run's points buy a rune level";
    EXPECT_FALSE(runs[1].at("runes").empty()) << "and the rune bought is taken into the battle";
    ASSERT_TRUE(corvid::SaveSystem::data);
    EXPECT_EQ(corvid::SaveSystem::data->points, balance) << "the save file holds the last balance";
    EXPECT_EQ(rs::testing::LogProblems(game.log), "");
    corvid::PointsTracker::SetPts(0);
    corvid::SaveSystem::data.reset();
    map->timeLimit = fullNight;
}

}  // namespace
