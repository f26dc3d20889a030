// Freezing: the champion's tenth, the duration modifier, the large ice, the rule for a freeze on a frozen enemy,
// and the thaw when the time runs out, the target leaves play or the system ends.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/elements/ElementsFixture.h"

namespace corvid {
namespace {

class FreezeSystemTest : public ::testing::Test, public testing::ElementsFixture {
protected:
    // A held enemy shows both marks of a freeze, the AI flag and the stopped animator. Free asks
    // for the opposite of both, so a half-thawed enemy satisfies neither check.
    static bool Held(const rs::Entity& e) {
        return e.GetComponent<AIComponent>()->frozen && e.GetComponent<rs::Animator>()->speed == 0;
    }
    static bool Free(const rs::Entity& e) {
        return !e.GetComponent<AIComponent>()->frozen && e.GetComponent<rs::Animator>()->speed == 1;
    }
    // Reads the time left from the system's own target list. An enemy that is not listed gives -1,
    // which no expected duration in these tests equals, so a missing entry fails the comparison.
    float Remaining(const rs::Entity* e) const {
        for (const auto& t : freeze->currentTargets()) {
            if (t.target == e) return t.duration;
        }
        return -1;
    }
};

TEST_F(FreezeSystemTest, AChampionShakesOffATenthAndWearsTheLargeIce) {
    // The time is duration * (1 + bonus), and a tenth of that for the champion tag: 3 * 2 / 10 =
    // 0.6 s, against 1 * 1.5 = 1.5 s for an ordinary enemy.
    const struct {
        const char* tag;
        float duration, bonus, lasts;
        const char* ice;
    } cases[] = {
        {"Enemy", 3, 0, 3, "effects/ice"},
        {"ChampionEnemy", 3, 0, 0.3f, "effects/ice_large"},
        {"ChampionEnemy", 3, 1, 0.6f, "effects/ice_large"},
        {"Enemy", 1, 0.5f, 1.5f, "effects/ice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + ::testing::PrintToString(c.bonus));
        // A fresh modifier for this case; otherwise the bonuses of the earlier rows would add up.
        freeze->durationMod = {};
        freeze->durationMod.AddMultiplierBonus(c.bonus);
        rs::Entity* enemy = Enemy("Enemy", {0, 0}, 100, c.tag);
        log->frozen.clear();
        freeze->Freeze(enemy, c.duration);
        EXPECT_TRUE(freeze->IsFrozen(enemy));
        EXPECT_TRUE(Held(*enemy));
        ASSERT_EQ(log->frozen.size(), 1u);
        EXPECT_EQ(log->frozen[0], enemy);
        // No step has run since Freeze, so the whole duration is still left and the tolerance
        // covers float rounding alone.
        EXPECT_NEAR(Remaining(enemy), c.lasts, 1e-5f);
        rs::Entity* ice = EffectOn(*enemy, c.ice);
        ASSERT_NE(ice, nullptr);
        EXPECT_TRUE(ice->activeInHierarchy());

        // The two steps bracket the end of the freeze: for 0.3 s the enemy is still held at 0.24 s
        // and must be free at 0.34 s.
        StepSeconds(c.lasts - 0.06f);
        EXPECT_TRUE(freeze->IsFrozen(enemy));
        StepSeconds(0.1f);
        EXPECT_FALSE(freeze->IsFrozen(enemy));
        EXPECT_TRUE(Free(*enemy));
        EXPECT_TRUE(AllHome(c.ice));
        enemy->SetActive(false);
    }
}

TEST_F(FreezeSystemTest, AFreezeOnAFrozenEnemyOnlyEverLengthensItAndAnnouncesNothing) {
    freeze->durationMod.AddMultiplierBonus(1);
    rs::Entity* enemy = Enemy("Enemy");
    freeze->Freeze(enemy, 2);  // 4 s
    StepSeconds(1);
    // The new duration is compared, before the modifier, with the time left (about 3 s).
    const struct { float request, left; } requests[] = {{1, 3}, {2.9f, 3}, {3.5f, 7}, {4, 7}, {8, 16}};
    // No time passes between requests, so the outcomes build on one another: 1 and 2.9 are below 3
    // and change nothing, although 2.9 doubled would be 5.8. Then 3.5 beats 3 and gives 7, 4 loses
    // to 7, and 8 gives 16.
    for (const auto& r : requests) {
        SCOPED_TRACE(r.request);
        freeze->Freeze(enemy, r.request);
        EXPECT_NEAR(Remaining(enemy), r.left, 0.03f);
    }
    EXPECT_EQ(log->frozen.size(), 1u);
    // Six is the first freeze plus the five requests, whether or not they lengthened it.
    EXPECT_EQ(freezeSound.playIndex, 6) << "the sound plays for every request";
    EXPECT_EQ(ActiveCount("effects/ice"), 1);
    EXPECT_EQ(freeze->currentTargets().size(), 1u);
}

TEST_F(FreezeSystemTest, ATargetLeavingPlayThawsAtOnceAndItsIceGoesHome) {
    rs::Entity* enemy = Enemy("Enemy");
    freeze->Freeze(enemy, 5);
    Step(3);
    // Barely any of the 5 s has passed, so the thaw checked below cannot come from the time
    // running out.
    enemy->SetActive(false);
    Step(1);
    EXPECT_FALSE(freeze->IsFrozen(enemy));
    EXPECT_TRUE(Free(*enemy)) << "the copy comes back from the pool able to move";
    EXPECT_TRUE(AllHome("effects/ice"));
}

TEST_F(FreezeSystemTest, AFrozenEnemyIsSkippedByTheControllerAndCoastsToAStop) {
    rs::Entity* enemy = Enemy("Enemy");
    auto* ai = enemy->GetComponent<AIComponent>();
    ai->maxMoveSpeed = 5;
    ai->acceleration = 50;
    auto* move = enemy->GetComponent<MoveComponent2D>();
    move->drag = 2;
    StepSeconds(0.2f);
    // Taken just before the freeze as the speed to compare with; the assertion after it makes sure
    // there is motion to lose.
    const float running = move->vector().Length();
    ASSERT_GT(running, 1);
    freeze->Freeze(enemy, 1);
    // Half of the 1 s freeze, so the speed is measured while the enemy is still frozen and drag
    // alone acts on it.
    StepSeconds(0.5f);
    EXPECT_GT(move->vector().Length(), 0) << "the velocity is not cleared";
    EXPECT_LT(move->vector().Length(), running) << "no acceleration while frozen";
    StepSeconds(1);
    EXPECT_FALSE(ai->frozen);
}

TEST_F(FreezeSystemTest, FreezesEndWithTheSystem) {
    rs::Entity* enemy = Enemy("Enemy");
    rs::Entity* champion = Enemy("Champion", {2, 0}, 100, "ChampionEnemy");
    freeze->Freeze(enemy, 5);
    // The champion keeps a tenth of 50 s, so both freezes last 5 s and neither can run out in the
    // single step below.
    freeze->Freeze(champion, 50);
    Step(1);
    // Nothing steps between this and the checks, so the thaw and the return of the ice must happen
    // inside the deactivation itself.
    freeze->entity().SetActive(false);
    EXPECT_TRUE(freeze->currentTargets().empty());
    EXPECT_TRUE(Free(*enemy));
    EXPECT_TRUE(Free(*champion));
    EXPECT_TRUE(AllHome("effects/ice"));
    EXPECT_TRUE(AllHome("effects/ice_large"));
}

}  // namespace
}  // namespace corvid
