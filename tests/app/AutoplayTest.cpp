// The real Battle scene played for 60 simulated seconds by the autoplay bot, through the touch joysticks, with
// no error or warning in the log: the start-up, combat, spawning, shooting, pickups and the ground all run. A run
// that builds no render list plays the same battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Random.h"
#include "game/player/PlayerController.h"
#include "game/shared/DamageSource.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Ammo.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"
#include "tests/support/ScratchFolder.h"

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
    // One crowd figure per minute begun, and the largest of them is the run's largest crowd.
    ASSERT_EQ(report.maxActiveEnemiesByMinute.size(), report.secondsSurvived >= 60 ? 2u : 1u);
    EXPECT_EQ(*std::max_element(report.maxActiveEnemiesByMinute.begin(), report.maxActiveEnemiesByMinute.end()),
              report.maxActiveEnemies);
    EXPECT_TRUE(report.causeOfDeath.empty()) << "the bot is alive";
}

TEST(Autoplay, ADeathNamesTheEnemyBehindTheLastHit) {
    rs::Random::Seed(7);
    rs::testing::RealGame game(app::HostSettings{.headless = true});
    ASSERT_TRUE(game.Load("Battle"));
    app::AutoplayBot bot(game.host);
    bool over = false;
    for (int frame = 0; frame < 30 * 60 && !over; ++frame) {
        if (frame == 10 * 60) {
            Health* health = corvid::Player::PlayerController::Instance->playerHealth.get();
            ASSERT_NE(health, nullptr);
            health->isInvincible = false;
            const corvid::DamageSource::Scope source("enemy_charger");
            health->HPChange(-health->HP);
        }
        bot.Drive();
        game.host.runtime().Tick(1.0f / 60.0f);
        bot.Record(0);
        over = bot.RunOver();
    }
    ASSERT_TRUE(over);
    const app::AutoplayReport report = bot.Finish();
    EXPECT_EQ(report.ending, "died");
    EXPECT_EQ(report.causeOfDeath, "enemy_charger");
    EXPECT_NE(report.ToJson().find("\"causeOfDeath\": \"enemy_charger\""), std::string::npos);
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

TEST(Autoplay, OnlyACountingProgramReportsAllocations) {
    // The tests keep their sanitizers' operator new: no figure at all rather than a zero that was never counted.
    app::AutoplayReport report;
    EXPECT_EQ(report.ToJson().find("allocationsAfterMinute1"), std::string::npos);
#ifdef RUNESIEGE_BINARY
    // The game program counts: past the first minute every frame is counted, ours and Box2D's apart.
    // Menus take real time too (level-ups wait out their tap guard), so 90 s of run hold well over ten seconds
    // of battle past its first minute.
    const rs::testing::ScratchFolder scratch("autoplay-allocations");
    const std::filesystem::path& dir = scratch.path();
    const std::filesystem::path file = dir / "run.json";
    const std::string command = std::string(RUNESIEGE_BINARY) + " --autoplay --seconds 90 --seed 1 --data-dir " +
                                (dir / "data").string() + " --report " + file.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(file);
    const nlohmann::json run = nlohmann::json::parse(in);
    ASSERT_TRUE(run.contains("allocationsAfterMinute1")) << run.dump(2);
    const nlohmann::json& a = run["allocationsAfterMinute1"];
    const long frames = a["frames"].get<long>();
    EXPECT_GT(frames, 60 * 10) << "the frames after the first minute of battle";
    for (const char* side : {"ours", "box2d"}) {
        SCOPED_TRACE(side);
        const nlohmann::json& s = a[side];
        EXPECT_LE(s["framesWithAny"].get<long>(), frames);
        EXPECT_GE(s["total"].get<long>(), s["framesWithAny"].get<long>());
        EXPECT_GE(s["total"].get<long>(), s["mostInAFrame"].get<long>());
        EXPECT_NEAR(s["perFrame"].get<double>(), s["total"].get<double>() / static_cast<double>(frames), 1e-3);
    }
#endif
}

TEST(Autoplay, InTheOpeningTheBotShootsTheChasersInRangeAndOutlivesThem) {
    // The night opens with a handful of chasers. The bot holds the trigger whenever one is in range (after each
    // reload too) and walks as it shoots, so it loses at most a heart or two to them. The seeds are openings in
    // which a bot whose trigger stayed idle after its first reload, or whose first touch of the move stick was
    // lost, died at level 1 within 40 seconds.
    for (const std::uint64_t seed : {3u, 10u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rs::Random::Seed(seed);
        rs::testing::RealGame game(app::HostSettings{.headless = true});
        ASSERT_TRUE(game.Load("Battle"));
        app::AutoplayBot bot(game.host);
        auto* player = corvid::Player::PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        const Health* health = player->playerHealth.get();
        ASSERT_NE(health, nullptr);
        const int startHP = health->HP;
        int shots = 0, inRangeFrames = 0, rounds = player->ammo->amount();
        float farthestWalk = 0;
        const rs::Vec2 start = player->transform().position().xy();
        for (int frame = 0; frame < 40 * 60 && !bot.RunOver(); ++frame) {
            bot.Drive();
            game.host.runtime().Tick(1.0f / 60.0f);
            bot.Record(0);
            const int now = player->ammo->amount();
            shots += std::max(0, rounds - now);
            rounds = now;
            const rs::Vec2 me = player->transform().position().xy();
            farthestWalk = std::max(farthestWalk, (me - start).Length());
            bool chaserNear = false;
            for (const auto& e : corvid::ObjectPooler::SharedInstance->GetAllPooledObjects("enemies/chaser"))
                chaserNear =
                    chaserNear || (e && e->activeInHierarchy() && (e->transform().position().xy() - me).Length() < 10);
            inRangeFrames += chaserNear ? 1 : 0;
        }
        const app::AutoplayReport report = bot.Finish();
        EXPECT_NE(report.ending, "died");
        EXPECT_GE(health->HP, startHP - 2);
        EXPECT_GT(farthestWalk, 3.0f) << "the bot walks";
        ASSERT_GT(inRangeFrames, 60 * 10) << "chasers came within range";
        // The pistol fires 3.6 shots a second and reloads for a second every twelve: about 2.7 a second held.
        EXPECT_GT(shots, 2.0 * inRangeFrames / 60.0) << shots << " shots in " << inRangeFrames / 60.0 << " s in range";
        EXPECT_GT(report.kills, 5);
    }
}
