// Burning: ticks once a second in scaled time, stacks that add to every tick of their 4.1 seconds, the damage
// multiplier, the flame from the pool, and the end of a burn when its target leaves play.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "tests/game/elements/ElementsFixture.h"

namespace corvid {
namespace {

using PowerupSystem::BurnSystem;

class BurnSystemTest : public ::testing::Test, public testing::ElementsFixture {
protected:
    testing::HPLog* Watch(rs::Entity* enemy) {
        auto* hpLog = enemy->AddComponent<testing::HPLog>();
        hpLog->Watch(*enemy->GetComponent<Health>());
        return hpLog;
    }
};

TEST_F(BurnSystemTest, ASecondBurnAddsToTheTicksOfTheNextFourSecondsWithoutRestartingTheClock) {
    // Also at a phone's lower frame rate: the ticks keep to whole seconds, so none slips past a stack's end.
    for (const float frame : {1.0f / 60.0f, kFrame, 1.0f / 30.0f}) {
        SCOPED_TRACE(frame);
        rs::Entity* enemy = Enemy("Enemy");
        testing::HPLog* hp = Watch(enemy);
        const double start = rs::Time::time();
        burn->Burn(enemy, 3);
        ASSERT_TRUE(burn->IsBurning(enemy));
        rs::Entity* flame = EffectOn(*enemy, "effects/flame");
        ASSERT_NE(flame, nullptr);
        EXPECT_TRUE(flame->activeInHierarchy());
        EXPECT_EQ(flame->transform().localPosition().x, 0);
        world.StepSeconds(1.5f, frame);
        burn->Burn(enemy, 3);
        EXPECT_EQ(burn->currentTargets().size(), 1u) << "one burn per target, however many stacks";
        world.StepSeconds(6.5f, frame);

        const struct {
            double at;
            int damage;
        } expected[] = {{1, 3}, {2, 6}, {3, 6}, {4, 6}, {5, 3}, {6, 0}};
        ASSERT_EQ(hp->changes.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(hp->changes[i].time - start, expected[i].at, 0.1);
            EXPECT_EQ(hp->changes[i].delta, expected[i].damage);
        }
        EXPECT_FALSE(burn->IsBurning(enemy));
        EXPECT_TRUE(AllHome("effects/flame"));
        enemy->SetActive(false);
    }
    EXPECT_EQ(log->burns, 6);
}

TEST_F(BurnSystemTest, TheMultiplierScalesEveryTickAndTheTickIsFloored) {
    const struct {
        float bonus, reduction;
        int stacked, tick;
    } cases[] = {{0.5f, 1, 3, 4}, {0, 1, 3, 3}, {0.5f, 1, 1, 1}, {0, 0.5f, 3, 1}, {1, 1, 2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bonus) + " " + ::testing::PrintToString(c.stacked));
        burn->burnDamageMultiplier.bonus = c.bonus;
        burn->burnDamageMultiplier.reduction = c.reduction;
        rs::Entity* enemy = Enemy("Enemy");
        burn->Burn(enemy, c.stacked);
        StepSeconds(1.1f);
        EXPECT_EQ(enemy->GetComponent<Health>()->HP, 100 - c.tick);
        enemy->SetActive(false);
        Step(1);
    }
}

TEST_F(BurnSystemTest, TicksStopWhileTheGameIsPaused) {
    rs::Entity* enemy = Enemy("Enemy");
    burn->Burn(enemy, 2);
    rs::Time::setTimeScale(0);
    StepSeconds(3);
    EXPECT_EQ(enemy->GetComponent<Health>()->HP, 100);
    rs::Time::setTimeScale(1);
    StepSeconds(4.5f);
    EXPECT_EQ(enemy->GetComponent<Health>()->HP, 92) << "the full four ticks, counted in play time only";
}

TEST_F(BurnSystemTest, ATargetWithoutHealthIsReportedAndNotBurnedButTheBurnIsStillAnnounced) {
    rs::Entity* rock = world.Create("Rock");
    rock->SetTag("Enemy");
    burn->Burn(rock, 3);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Warning, "No health attached to burn target: Rock"));
    EXPECT_FALSE(burn->IsBurning(rock));
    EXPECT_EQ(ActiveCount("effects/flame"), 0);
    EXPECT_EQ(log->burns, 1);
}

TEST_F(BurnSystemTest, ATargetLeavingPlayEndsItsBurnAndItsPooledCopyComesBackUnburnt) {
    rs::Entity* enemy = Enemy("Enemy");
    burn->Burn(enemy, 5);
    StepSeconds(1.5f);
    ASSERT_EQ(enemy->GetComponent<Health>()->HP, 95);

    enemy->SetActive(false);  // it dies, half-way to its next tick
    Step(1);
    EXPECT_FALSE(burn->IsBurning(enemy));
    EXPECT_TRUE(AllHome("effects/flame"));

    // The spawner takes the same copy again at once: it is a new enemy, and it does not burn.
    enemy->SetActive(true);
    StepSeconds(2);
    EXPECT_EQ(enemy->GetComponent<Health>()->HP, 100);
    EXPECT_EQ(EffectOn(*enemy, "effects/flame"), nullptr);
}

TEST_F(BurnSystemTest, AFlameHandedOutAgainBeforeItsDeadTargetIsLetGoStaysWithItsNewTarget) {
    rs::Entity* first = Enemy("First");
    rs::Entity* second = Enemy("Second");
    burn->Burn(first, 1);
    rs::Entity* flame = EffectOn(*first, "effects/flame");
    ASSERT_NE(flame, nullptr);
    // All the other flames are busy, so the dead enemy's flame is the free one.
    for (int i = 0; i < 99; ++i) pool->GetPooledObject("effects/flame")->SetActive(true);
    first->SetActive(false);
    burn->Burn(second, 1);  // in the same frame, before the first burn notices
    EXPECT_EQ(flame->parent(), second);
    Step(2);
    EXPECT_FALSE(burn->IsBurning(first));
    EXPECT_TRUE(burn->IsBurning(second));
    EXPECT_EQ(flame->parent(), second);
    EXPECT_TRUE(flame->activeInHierarchy());
}

TEST_F(BurnSystemTest, BurnsEndWithTheSystem) {
    rs::Entity* enemy = Enemy("Enemy");
    burn->Burn(enemy, 3);
    Step(1);
    burn->entity().SetActive(false);
    EXPECT_FALSE(burn->IsBurning(enemy));
    EXPECT_TRUE(AllHome("effects/flame"));
    StepSeconds(2);
    EXPECT_EQ(enemy->GetComponent<Health>()->HP, 100);
}

TEST_F(BurnSystemTest, ABattleEndingMidBurnAndMidFreezeTearsDownCleanly) {
    // The pool is torn down before the element systems (it comes first in the scene).
    world.RegisterScene("Title", [](rs::Runtime&, rs::Scene&) {});
    rs::Entity* enemy = Enemy("Enemy");
    burn->Burn(enemy, 3);
    freeze->Freeze(enemy, 3);
    Step(2);
    ASSERT_TRUE(world.runtime().LoadSceneNow("Title"));
    Step(2);
    EXPECT_EQ(BurnSystem::SharedInstance, nullptr);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << world.log().Text();
}

}  // namespace
}  // namespace corvid
