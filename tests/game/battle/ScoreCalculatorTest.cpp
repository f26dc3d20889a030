// The score of a run: which deaths count as kills, and the points for time, kills and levels.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestWorld.h"
#include "game/battle/GameTimer.h"
#include "game/battle/ScoreCalculator.h"
#include "game/core/NotificationExtensions.h"
#include "game/core/PauseController.h"
#include "game/player/PlayerXP.h"
#include "game/shared/Health.h"

namespace corvid {
namespace {

// Wires a score keeper to a stopped timer and a player's experience, so tests can set the time,
// deaths and level directly and read the resulting score.
class ScoreFixture : public ::testing::Test {
protected:
    ScoreFixture() {
        timer = world.Create("Timer")->AddComponent<GameTimer>();
        timer->timeLimit = 900;
        timer->Stop();  // the test sets the time
        xp = world.Create("Player")->AddComponent<Player::PlayerXP>();
        score = world.Create("Score")->AddComponent<ScoreCalculator>();
        score->gameTimer = timer;
        score->playerXP = xp;
        // Runs a frame once the timer and experience are assigned, so the components have gone
        // through it before a test posts any deaths.
        world.Step();
    }
    // With 5 hit points a victim survives a change of -1, which the test of hurt enemies needs.
    Health* Victim(const std::string& tag) {
        rs::Entity* e = world.Create("Victim");
        e->SetTag(tag);
        auto* h = e->AddComponent<Health>();
        h->_maxHP = 5;
        h->HP = 5;
        return h;
    }
    // Gives one point more than the next level asks for, until the level is reached. The guard
    // turns experience that no longer raises the level into a failed assertion instead of an
    // endless loop. That assertion leaves just this helper, not the calling test.
    void ReachLevel(int level) {
        for (int guard = 0; xp->level() < level && guard < 100; ++guard) {
            xp->GainXP(Player::PlayerXP::XPToReach(xp->level() + 1) + 1);
        }
        ASSERT_EQ(xp->level(), level);
    }

    rs::testing::TestWorld world;
    GameTimer* timer = nullptr;
    Player::PlayerXP* xp = nullptr;
    ScoreCalculator* score = nullptr;
};

TEST_F(ScoreFixture, CountsOnlyDeathsOfEntitiesTaggedExactlyEnemy) {
    struct Case {
        const char* tag;
        int counted;
    } cases[] = {{"Enemy", 1}, {"Player", 0}, {"enemy", 0}, {"EnemyProjectile", 0}, {"Untagged", 0}};
    for (const Case& c : cases) {
        // The score keeper is shared by all cases, so each one is measured as a difference; the
        // total stays at 1 after the loop.
        const int before = score->enemiesKilled();
        Victim(c.tag)->AutoKill();
        EXPECT_EQ(score->enemiesKilled() - before, c.counted) << c.tag;
    }
    Health* hurt = Victim("Enemy");
    hurt->HPChange(-1);  // hurt, not killed
    EXPECT_EQ(score->enemiesKilled(), 1);
    PostNotification(xp, Health::DeathEvent);  // a death posted by something that is no Health of an enemy
    EXPECT_EQ(score->enemiesKilled(), 1);
}

TEST_F(ScoreFixture, KillsCountWhileTheGameIsPausedInAMenu) {
    auto* pause = world.Create("PauseSwitch")->AddComponent<Core::PauseController>();
    pause->Pause();
    // One kill before and one after three paused frames: both must be in the total of 2.
    Victim("Enemy")->AutoKill();
    world.Step(3);
    Victim("Enemy")->AutoKill();
    pause->UnPause();
    EXPECT_EQ(score->enemiesKilled(), 2);
}

// The clock text drops the fraction while the points round up: 125.3 s reads 02:05 but scores 126.
// With 340 kills and 6 levels gained at 100 each, the total is 126 + 340 + 600 = 1066.
TEST_F(ScoreFixture, PointsForTimeKillsAndLevels) {
    struct Case {
        float seconds;
        int kills;
        int level;
        const char* time;
        int timeScore;
        int total;
    } cases[] = {
        {125.3f, 340, 7, "02:05", 126, 1066},
        {59.0f, 0, 1, "00:59", 59, 59},
        {59.2f, 0, 1, "00:59", 60, 60},
        {0.0f, 1, 2, "00:00", 0, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Each run with its own player and score keeper; the time is set on the stopped timer.
        timer->timer = c.seconds;
        // Replaces the fixture's player as well, because ReachLevel works on that field and the
        // new run must start at level 1.
        xp = world.Create("Player")->AddComponent<Player::PlayerXP>();
        auto* s = world.Create("Score")->AddComponent<ScoreCalculator>();
        s->gameTimer = timer;
        s->playerXP = xp;
        world.Step();
        // The keepers of earlier rounds still exist, and the newest one must have taken over the
        // shared instance.
        EXPECT_EQ(ScoreCalculator::SharedInstance.get(), s);
        ReachLevel(c.level);
        rs::Entity* enemy = world.Create("Enemy");
        enemy->SetTag("Enemy");
        auto* h = enemy->AddComponent<Health>();
        // Posting the event repeatedly for one enemy stands for many deaths: the keeper counts
        // posts and does not check whether the sender died before.
        for (int i = 0; i < c.kills; ++i) PostNotification(h, Health::DeathEvent);

        const Score got = s->GetScore();
        EXPECT_EQ(got.timeSurvivedString, c.time);
        EXPECT_EQ(got.timeSurvivedScore, c.timeScore);
        EXPECT_EQ(got.enemiesKilled, c.kills);
        EXPECT_EQ(got.enemiesKilledScore, c.kills);
        EXPECT_EQ(got.levelsEarned, c.level - 1);
        EXPECT_EQ(got.levelsEarnedScore, (c.level - 1) * 100);
        EXPECT_EQ(got.totalScore(), c.total);
    }
}

TEST(ScoreCalculator, StopsCountingWhenDestroyed) {
    rs::testing::TestWorld world;
    auto* s = world.Create("Score")->AddComponent<ScoreCalculator>();
    world.Step();
    // The bus is shared by the whole process, so the test compares with this count, which includes
    // the new keeper, rather than expecting zero.
    const std::size_t observers = NotificationCenter::instance().ObserverCount(Health::DeathEvent);
    rs::Destroy(&s->entity());
    world.Step();
    EXPECT_EQ(NotificationCenter::instance().ObserverCount(Health::DeathEvent), observers - 1);
}

}  // namespace
}  // namespace corvid
