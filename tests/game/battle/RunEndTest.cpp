// The end of a run: the death and survival endings, the end screen with the run's score revealed row by row,
// and the way back to the title, which adds the score to the points and saves once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/platform/TextFile.h"
#include "game/battle/PlayerDeadState.h"
#include "game/battle/PlayerSurvivedState.h"
#include "game/battle/PointsTracker.h"
#include "game/battle/TransitionToTitleState.h"
#include "game/core/NotificationExtensions.h"
#include "game/localization/LocalizationSystem.h"
#include "game/progression/SaveSystem.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/TempDataDir.h"

namespace corvid {
namespace {

using battletest::ScreensFixture;

// Builds on the battle set up by ScreensFixture and steps the world in seconds, checking shortly
// before and shortly after the moment a change is due. Points, save data and language are static
// and outlive a test, so they are put back here.
class RunEnd : public ScreensFixture {
protected:
    RunEnd() {
        // An empty scene under the name the quitting test expects to become active, so the title
        // can load without any of its real contents.
        world.RegisterScene("TitleScreen", [](rs::Runtime&, rs::Scene&) {});
        PointsTracker::SetPts(0);
        SaveSystem::data.reset();
    }
    ~RunEnd() override {
        SaveSystem::data.reset();
        // The string table and the language set by the end screen test would otherwise carry over
        // into later tests of the same process.
        UI::LocalizationSystem::Reset();
        UI::LocalizationSystem::language = UI::LocalizationSystem::Language::English;
    }
    /// An active entity tagged `tag` with 3 hit points.
    Health* Creature(const char* tag, bool active = true) {
        rs::Entity* e = world.Create("Creature");
        e->SetTag(tag);
        auto* h = e->AddComponent<Health>();
        h->_maxHP = 3;
        h->HP = 3;
        e->SetActive(active);
        return h;
    }

    // One test expects no file at the save path, so a save written by an earlier test must not be
    // found here.
    rs::testing::TempDataDir dataDir;
};

TEST_F(RunEnd, DeathStopsTheBattleShowsTheScoreAndPauses) {
    StartCombat();
    // A second of play before the death gives the time row a score above zero, which is checked
    // further down.
    world.StepSeconds(1.0f);
    // Far more damage than the player has hit points; the state has already changed when the call
    // returns, without a frame in between.
    health->HPChange(-100);
    auto* dead = controller->GetState<PlayerDeadState>();
    ASSERT_EQ(current(), dead);
    EXPECT_FALSE(timer->isPlaying());
    EXPECT_TRUE(ai->playerRepel) << "enemies back away";
    EXPECT_FALSE(rig->enabled()) << "the view stops leaning";
    EXPECT_TRUE(filter->enabled());
    EXPECT_EQ(rs::Time::timeScale(), 1) << "the ending plays in game time";

    world.StepSeconds(1.9f);
    EXPECT_FALSE(endScreen->youDiedPanel->interactable());
    EXPECT_TRUE(hud->interactable());
    // Now 2.1 s after the death. Together with the check at 1.9 s this places the pause and the
    // end screen between the two, with 0.1 s to spare around 2 s.
    world.StepSeconds(0.2f);
    EXPECT_TRUE(world.log().Contains("游戏结束-暂停6"));
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_FALSE(hud->interactable());
    EXPECT_TRUE(endScreen->youDiedPanel->interactable());
    EXPECT_FALSE(endScreen->youSurvivedPanel->interactable());
    EXPECT_TRUE(powerupList->interactable());
    const Score shown = score->GetScore();
    EXPECT_EQ(endScreen->timeSurvivedScoreTMP->text, std::to_string(shown.timeSurvivedScore));
    EXPECT_EQ(endScreen->totalScoreTMP->text, std::to_string(shown.totalScore()));
    EXPECT_GT(shown.timeSurvivedScore, 0);
    // Stepping goes on while the time scale is 0, so an effect that ran on real time would change
    // the scale during the next second.
    const float fogWhenPaused = fogScale();
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(fogScale(), fogWhenPaused) << "the closing vision freezes with the game";
    PressPause();                                     // no pause menu over an ended run
    controller->GetState<CombatState>()->SetPause();  // nor from the on-screen button
    EXPECT_EQ(current(), dead);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << world.log().Text();
}

TEST_F(RunEnd, SurvivingKillsEveryActiveEnemyAndCountsEachKill) {
    Health* enemies[] = {Creature("Enemy"), Creature("Enemy"), Creature("Enemy")};
    Health* resting = Creature("Enemy", false);  // in the pool, not in the battle
    Health* champion = Creature("EnemyChampion");
    StartCombat();
    // Moves the limit to just ahead of the clock instead of playing a whole run; the five frames
    // that follow are enough to cross it.
    timer->timeLimit = timer->timer + 0.05f;
    world.Step(5);
    ASSERT_EQ(current(), controller->GetState<PlayerSurvivedState>());
    EXPECT_FALSE(timer->isPlaying());
    world.StepSeconds(0.35f);
    for (Health* e : enemies) EXPECT_TRUE(e->isDead());
    EXPECT_FALSE(resting->isDead());
    EXPECT_FALSE(champion->isDead()) << "only entities tagged exactly \"Enemy\"";
    // Three of the five creatures count: the inactive one and the champion are neither killed nor
    // scored.
    EXPECT_EQ(score->enemiesKilled(), 3);
    EXPECT_FALSE(health->isDead());

    // 0.35 + 1.4 = 1.75 s after the first check the game still runs, and at 1.95 s it is paused.
    // At most 0.2 s of the half second has then passed, so the panel must still be hidden; 0.55 s
    // later it must be up.
    world.StepSeconds(1.4f);
    EXPECT_EQ(rs::Time::timeScale(), 1);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(world.log().Contains("暂停7"));
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_FALSE(endScreen->youSurvivedPanel->interactable()) << "half a second of real time first";
    world.StepSeconds(0.55f);
    EXPECT_TRUE(endScreen->youSurvivedPanel->interactable());
    EXPECT_FALSE(endScreen->youDiedPanel->interactable());
    EXPECT_EQ(endScreen->enemiesKilledScoreTMP->text, "3");
    EXPECT_FALSE(hud->interactable());
}

TEST_F(RunEnd, QuittingToTheTitleAddsTheScoreOnceSavesOnceAndLoadsTheTitle) {
    // The running points and the save data start from the same 500, so both must end at 500 plus
    // the score of the run.
    PointsTracker::SetPts(500);
    SaveSystem::data.emplace();
    SaveSystem::data->points = 500;
    int pointEvents = 0;
    // Kept in a variable because the same handler is needed to remove the listener. It writes to a
    // local through a pointer, so it has to be removed before the test ends.
    const auto counter = rs::Event<const PointsTracker*, int>::Handler::BindLambda(
        &pointEvents, [p = &pointEvents](const PointsTracker*, int) { ++*p; });
    // Added after the points were set to 500, so that the count covers just what leaving the
    // battle raises.
    PointsTracker::PointsChangedEvent.AddListener(counter);

    StartCombat();
    health->HPChange(-100);
    world.StepSeconds(2.2f);  // the death routine: the end screen is up
    // The end screen opens about 2 s after the death, which leaves about 2.9 s of the 4.9 s for
    // the reveal; the quit button comes last in it.
    world.StepSeconds(2.7f);  // the reveal: the quit button is up
    ASSERT_TRUE(endScreen->quitButtonPanel->interactable());
    // Read before the press, so the expected sums do not depend on anything that leaving does to
    // the score.
    const int total = score->GetScore().totalScore();
    quit->Press();
    auto* leaving = controller->GetState<TransitionToTitleState>();
    ASSERT_EQ(current(), leaving);
    EXPECT_EQ(PointsTracker::pts(), 500 + total);
    EXPECT_EQ(pointEvents, 1);
    EXPECT_EQ(SaveSystem::data->points, 500 + total);
    // Reads the file back from disk: the value in memory alone would not show that the save was
    // written.
    const auto saved = rs::TextFile::Read(SaveSystem::FilePath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("\"points\":" + std::to_string(500 + total)), std::string::npos) << *saved;
    EXPECT_FALSE(endScreen->quitButtonPanel->interactable());
    EXPECT_FALSE(endScreen->youDiedPanel->interactable());
    EXPECT_TRUE(endScreen->screenCoverPanel->interactable()) << "the cover stays while the title loads";
    EXPECT_FALSE(powerupList->interactable());
    EXPECT_FALSE(filter->enabled());

    quit->Press();    // unbound with the end state
    leaving->Save();  // and a second save in the same battle adds nothing
    EXPECT_EQ(PointsTracker::pts(), 500 + total);
    EXPECT_EQ(pointEvents, 1);

    // The title loads between 1.4 and 1.6 s after the press. The time scale is 0 until then, so
    // this wait has to run on real time, and the scale must be back at 1 for the title.
    world.StepSeconds(1.4f);
    EXPECT_EQ(world.runtime().activeScene()->name(), "");
    EXPECT_EQ(rs::Time::timeScale(), 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(world.runtime().activeScene()->name(), "TitleScreen");
    EXPECT_EQ(rs::Time::timeScale(), 1);
    PointsTracker::PointsChangedEvent.RemoveListener(counter);
}

TEST_F(RunEnd, WithoutSaveDataThePointsAreAddedButNothingIsWritten) {
    StartCombat();
    // Enters the leaving state directly, without an ending before it. The points start at 0 here,
    // so they must equal the score alone.
    controller->ChangeState<TransitionToTitleState>();
    EXPECT_EQ(PointsTracker::pts(), score->GetScore().totalScore());
    EXPECT_FALSE(rs::TextFile::Read(SaveSystem::FilePath()).has_value());
}

TEST_F(RunEnd, TheEndScreenWritesTheScoreInTheLanguageAndRevealsTheRowsInOrder) {
    world.Step(2);  // the panels start hidden
    // The columns are the key and four languages, and {0} takes the value of the row. The levels
    // row is left out on purpose to reach the fallback text, and the "x" cells belong to languages
    // the test does not select.
    UI::LocalizationSystem::InitFromText(
        "\"key\",\"en\",\"jp\",\"ch\",\"br\"\n"
        "\"end_time_survived\",\"Time survived <color=#F5D6C1>({0})</color>\",\"生存時間 "
        "<color=#F5D6C1>({0})</color>\","
        "\"存活时间 <color=#F5D6C1>({0})</color>\",\"Tempo <color=#F5D6C1>({0})</color>\"\n"
        "\"end_enemies_killed\",\"Enemies killed <color=#F5D6C1>({0})</color>\",\"x\","
        "\"击杀怪物 <color=#F5D6C1>({0})</color>\",\"x\"\n");
    // The total is the sum of the three scores: 126 + 340 + 600 = 1066. The counts shown in the
    // labels, such as 6 levels, are separate from the points.
    Score s;
    s.timeSurvivedString = "02:05";
    s.timeSurvivedScore = 126;
    s.enemiesKilled = s.enemiesKilledScore = 340;
    s.levelsEarned = 6;
    s.levelsEarnedScore = 600;
    struct Case {
        UI::LocalizationSystem::Language language;
        const char* time;
        const char* kills;
    } cases[] = {
        {UI::LocalizationSystem::Language::Chinese, "存活时间 <color=#F5D6C1>(02:05)</color>",
         "击杀怪物 <color=#F5D6C1>(340)</color>"},
        {UI::LocalizationSystem::Language::English, "Time survived <color=#F5D6C1>(02:05)</color>",
         "Enemies killed <color=#F5D6C1>(340)</color>"},
    };
    for (const Case& c : cases) {
        UI::LocalizationSystem::language = c.language;
        // The scores are set again after the language changes, and the second pass must replace
        // the Chinese labels of the first.
        endScreen->SetScores(s);
        EXPECT_EQ(endScreen->timeSurvivedTMP->text, c.time);
        EXPECT_EQ(endScreen->enemiesKilledTMP->text, c.kills);
        // A table without the key still shows the row as the game first wrote it.
        EXPECT_EQ(endScreen->levelsEarnedTMP->text, "获得奖励 <color=#F5D6C1>(6)</color>");
    }
    EXPECT_EQ(endScreen->timeSurvivedScoreTMP->text, "126");
    EXPECT_EQ(endScreen->enemiesKilledScoreTMP->text, "340");
    EXPECT_EQ(endScreen->levelsEarnedScoreTMP->text, "600");
    EXPECT_EQ(endScreen->totalScoreTMP->text, "1066");

    rs::Time::setTimeScale(0);  // the end screen runs on real time
    endScreen->Show(false);
    EXPECT_TRUE(endScreen->youDiedPanel->interactable());
    const auto shownRows = [this] {
        int n = 0;
        for (const auto& row : endScreen->scorePanels) n += row->interactable();
        return n;
    };
    // The times lie 0.05 s on either side of the moments when rows appear, near 1.5, 1.6, 1.7 and
    // 1.8 s. The quit button and the cover follow together between 2.75 and 2.9 s.
    struct Reveal {
        float at;
        int rows;
        bool quit;
    } reveals[] = {{1.45f, 0, false}, {1.55f, 1, false}, {1.65f, 2, false}, {1.75f, 3, false},
                   {1.85f, 4, false}, {2.75f, 4, false}, {2.9f, 4, true}};
    float elapsed = 0;
    for (const Reveal& r : reveals) {
        SCOPED_TRACE(r.at);
        // The table holds times since Show, so just the difference is stepped: from 1.45 to 1.55
        // is 0.1 s.
        world.StepSeconds(r.at - elapsed);
        elapsed = r.at;
        for (int i = 0; i < 4; ++i) {
            // Checks which rows are up, not merely how many: at 1.65 s rows 0 and 1 are shown
            // while 2 and 3 are not.
            EXPECT_EQ(endScreen->scorePanels[static_cast<std::size_t>(i)]->interactable(), i < r.rows) << "row " << i;
        }
        EXPECT_EQ(endScreen->quitButtonPanel->interactable(), r.quit);
        EXPECT_EQ(endScreen->screenCoverPanel->interactable(), r.quit);
    }

    endScreen->Show(true);
    endScreen->Hide();
    // Longer than the 2.9 s a full reveal needs, so one still running would have brought back the
    // rows and the quit button.
    world.StepSeconds(3.0f);  // the reveal stopped with the screen
    EXPECT_EQ(shownRows(), 0);
    EXPECT_FALSE(endScreen->youSurvivedPanel->interactable());
    EXPECT_FALSE(endScreen->quitButtonPanel->interactable());
    // Hide leaves the cover up; quitting relies on this while the title loads.
    EXPECT_TRUE(endScreen->screenCoverPanel->interactable());
}

}  // namespace
}  // namespace corvid
