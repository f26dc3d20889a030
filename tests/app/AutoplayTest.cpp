// The real Battle scene played for 60 simulated seconds by the autoplay bot, through the touch joysticks, with
// no error or warning in the log: the start-up, combat, spawning, shooting, pickups and the ground all run. A run
// that builds no render list plays the same battle.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Random.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/LogProblems.h"

namespace {
/// Plays the real battle for up to `seconds` of simulated time with the bot.
app::AutoplayReport Play(app::HostSettings settings, int seconds, rs::testing::LogCapture& log) {
    rs::Random::Seed(7);
    app::GameHost host(settings);
    EXPECT_TRUE(host.LoadContent()) << log.Text();
    EXPECT_TRUE(host.runtime().LoadSceneNow("Battle")) << log.Text();
    app::AutoplayBot bot(host);
    for (int frame = 0; frame < seconds * 60 && !bot.RunOver(); ++frame) {
        bot.Drive();
        host.runtime().Tick(1.0f / 60.0f);
        bot.Record(0);
    }
    return bot.Finish();
}
}  // namespace

TEST(Autoplay, SixtySecondsOfTheRealBattleWithACleanLog) {
    rs::testing::TempDataDir dataDir;  // settings the scene writes stay out of the player's folder
    rs::testing::LogCapture log;
    const app::AutoplayReport report = Play(app::HostSettings{.headless = true}, 60, log);
    EXPECT_EQ(rs::testing::LogProblems(log), "");
    EXPECT_GT(report.kills, 0) << "the bot's shots kill enemies";
    EXPECT_GT(report.maxActiveEnemies, 5) << "the hordes arrive";
    EXPECT_GT(report.maxActiveProjectiles, 0);
    EXPECT_GT(report.secondsSurvived, 30.0);
}

TEST(Autoplay, ARunThatOnlySimulatesPlaysTheSameBattle) {
    // The command line's autoplay builds no render list; the battle must not notice.
    rs::testing::TempDataDir dataDir;
    rs::testing::LogCapture log;
    const app::HostSettings drawing{.headless = true, .width = 900, .height = 600};
    app::HostSettings simulating = drawing;
    simulating.simulateOnly = true;
    const app::AutoplayReport drawn = Play(drawing, 40, log);
    const app::AutoplayReport simulated = Play(simulating, 40, log);
    EXPECT_EQ(rs::testing::LogProblems(log), "");
    EXPECT_GT(drawn.kills, 0);
    EXPECT_EQ(simulated.kills, drawn.kills);
    EXPECT_EQ(simulated.level, drawn.level);
    EXPECT_EQ(simulated.frames, drawn.frames);
    EXPECT_EQ(simulated.maxActiveEnemies, drawn.maxActiveEnemies);
    EXPECT_EQ(simulated.powerupsTaken, drawn.powerupsTaken);
}
