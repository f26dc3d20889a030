// The real Battle scene played for 60 simulated seconds by the autoplay bot, through the touch joysticks, with
// no error or warning in the log: the start-up, combat, spawning, shooting, pickups and the ground all run.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Random.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/LogProblems.h"

TEST(Autoplay, SixtySecondsOfTheRealBattleWithACleanLog) {
    rs::testing::TempDataDir dataDir;  // settings the scene writes stay out of the player's folder
    rs::testing::LogCapture log;
    rs::Random::Seed(7);
    app::GameHost host(app::HostSettings{.headless = true});
    ASSERT_TRUE(host.LoadContent()) << log.Text();
    ASSERT_TRUE(host.runtime().LoadSceneNow("Battle")) << log.Text();
    app::AutoplayBot bot(host);
    for (int frame = 0; frame < 60 * 60 && !bot.RunOver(); ++frame) {
        bot.Drive();
        host.runtime().Tick(1.0f / 60.0f);
        bot.Record(0);
    }
    const app::AutoplayReport report = bot.Finish();
    EXPECT_EQ(rs::testing::LogProblems(log), "");
    EXPECT_GT(report.kills, 0) << "the bot's shots kill enemies";
    EXPECT_GT(report.maxActiveEnemies, 5) << "the hordes arrive";
    EXPECT_GT(report.maxActiveProjectiles, 0);
    EXPECT_GT(report.secondsSurvived, 30.0);
}
