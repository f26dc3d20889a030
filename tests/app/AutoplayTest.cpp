// The real Battle scene played for 60 simulated seconds by the autoplay bot, through the touch joysticks, with
// no error or warning in the log: the start-up, combat, spawning, shooting, pickups and the ground all run. A run
// that builds no render list plays the same battle.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Random.h"
#include "tests/support/RealGame.h"
#include "tests/support/LogProblems.h"

namespace {
/// Plays the real battle for up to `seconds` of simulated time with the bot.
/// The report, and the log's problems ("" for a clean log).
std::pair<app::AutoplayReport, std::string> Play(app::HostSettings settings, int seconds) {
    rs::Random::Seed(7);
    rs::testing::RealGame game(settings);
    EXPECT_TRUE(game.Load("Battle"));
    app::AutoplayBot bot(game.host);
    for (int frame = 0; frame < seconds * 60 && !bot.RunOver(); ++frame) {
        bot.Drive();
        game.host.runtime().Tick(1.0f / 60.0f);
        bot.Record(0);
    }
    return {bot.Finish(), rs::testing::LogProblems(game.log)};
}
}  // namespace

TEST(Autoplay, SixtySecondsOfTheRealBattleWithACleanLog) {
    const auto [report, problems] = Play(app::HostSettings{.headless = true}, 60);
    EXPECT_EQ(problems, "");
    EXPECT_GT(report.kills, 0) << "the bot's shots kill enemies";
    EXPECT_GT(report.maxActiveEnemies, 5) << "the hordes arrive";
    EXPECT_GT(report.maxActiveProjectiles, 0);
    EXPECT_GT(report.secondsSurvived, 30.0);
}

TEST(Autoplay, ARunThatOnlySimulatesPlaysTheSameBattle) {
    // The command line's autoplay builds no render list; the battle must not notice.
    const app::HostSettings drawing{.headless = true, .width = 900, .height = 600};
    app::HostSettings simulating = drawing;
    simulating.simulateOnly = true;
    const auto [drawn, drawnProblems] = Play(drawing, 40);
    const auto [simulated, simulatedProblems] = Play(simulating, 40);
    EXPECT_EQ(drawnProblems + simulatedProblems, "");
    EXPECT_GT(drawn.kills, 0);
    EXPECT_EQ(simulated.kills, drawn.kills);
    EXPECT_EQ(simulated.level, drawn.level);
    EXPECT_EQ(simulated.frames, drawn.frames);
    EXPECT_EQ(simulated.maxActiveEnemies, drawn.maxActiveEnemies);
    EXPECT_EQ(simulated.powerupsTaken, drawn.powerupsTaken);
}
