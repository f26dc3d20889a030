// Thunder strikes: placement, damage through the modifier, size, mirroring, sound and notification, and the
// strike doing its damage through its own contact and ending itself.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "tests/game/elements/ElementsFixture.h"

namespace corvid {
namespace {

class ThunderGeneratorTest : public ::testing::Test, public testing::ElementsFixture {
protected:
    // Returns the first active strike in the pool, not the newest. It names the right one as long
    // as a single strike is active, which is why the tests that call it deactivate their strike
    // before the next GenerateAt.
    rs::Entity* LastStrike() const {
        for (const auto& e : pool->GetAllPooledObjects("effects/thunder")) {
            if (e && e->activeSelf()) return e.get();
        }
        return nullptr;
    }
};

TEST_F(ThunderGeneratorTest, AStrikeFallsOnTheTargetWithItsDamageThroughTheModifier) {
    // The multiplier comes before the flat bonus and the fraction is dropped: 7 * 1.5 + 2 = 12.5
    // gives 12, where adding the flat bonus first would give 13. Likewise 3 * 1.25 = 3.75 gives 3.
    const struct {
        int damage;
        float bonus;
        int flat;
        int expected;
    } cases[] = {{10, 0.5f, 0, 15}, {10, 0, 0, 10}, {3, 0.25f, 0, 3}, {7, 0.5f, 2, 12}};
    rs::Entity* enemy = Enemy("Enemy", {3, -2});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        thunder->damageMod = {};
        thunder->damageMod.AddMultiplierBonus(c.bonus);
        thunder->damageMod.AddFlatBonus(c.flat);
        // Cleared so that the size of 1 below counts this strike alone.
        log->struck.clear();
        thunder->GenerateAt(enemy, c.damage);
        rs::Entity* strike = LastStrike();
        ASSERT_NE(strike, nullptr);
        EXPECT_EQ(strike->GetComponentInChildren<Harmful>()->damageAmount, c.expected);
        ASSERT_EQ(log->struck.size(), 1u);
        EXPECT_EQ(log->struck[0], enemy);
        // Takes the strike out of play so that LastStrike finds the next one.
        strike->SetActive(false);
    }
}

TEST_F(ThunderGeneratorTest, StrikesAreScatteredTurnedMirroredAndSized) {
    // A fixed seed repeats the same 200 strikes on each run, so the bounds on the extremes and on
    // the mirrored count cannot fail by chance.
    rs::Random::Seed(11);
    thunder->sizeMultiplier = 1.75f;
    rs::Entity* enemy = Enemy("Enemy", {3, -2});
    int mirrored = 0;
    float widest = 0, steepest = 0;
    for (int i = 0; i < 200; ++i) {
        thunder->GenerateAt(enemy, 1);
        rs::Entity* strike = LastStrike();
        ASSERT_NE(strike, nullptr);
        const rs::Vec3 at = strike->transform().position();
        // The largest distance from the target on either axis; the target's y is -2, hence the +
        // 2.
        widest = std::max({widest, std::fabs(at.x - 3), std::fabs(at.y + 2)});
        steepest = std::max(steepest, std::fabs(strike->transform().rotation()));
        mirrored += strike->GetComponentInChildren<rs::SpriteRenderer>()->flipX ? 1 : 0;
        // The size is read from the child that carries Harmful, not from the strike's root.
        const rs::Entity& bolt = strike->GetComponentInChildren<Harmful>()->entity();
        EXPECT_FLOAT_EQ(bolt.transform().localScale().x, 1.75f);
        EXPECT_FLOAT_EQ(bolt.transform().localScale().y, 1.75f);
        strike->SetActive(false);
    }
    // The upper bounds are the limits of the scatter plus rounding slack. The lower ones show that
    // the range is really used: more than 0.04 of 0.05 units, and more than 40 of 45 degrees.
    EXPECT_LE(widest, 0.05f + 1e-5f);
    EXPECT_GT(widest, 0.04f);
    EXPECT_LE(steepest, 45.0f + 1e-3f);
    EXPECT_GT(steepest, 40.0f);
    // About half of the 200 strikes should be mirrored, so the count may stray 30 either way from
    // 100.
    EXPECT_GT(mirrored, 70);
    EXPECT_LT(mirrored, 130);
    // The index wraps at 16, so 200 strikes leave it at 8.
    EXPECT_EQ(thunderSound.playIndex, 200 % 16);
}

TEST_F(ThunderGeneratorTest, TheStrikeHurtsWhatItLandsAmongOnceAndEndsItself) {
    rs::Entity* target = Enemy("Target", {3, -2});
    // 0.6 units from the target, close enough to be hit by the same strike, while the far enemy 3
    // units away is not.
    rs::Entity* near = Enemy("Near", {3.6f, -2});
    rs::Entity* far = Enemy("Far", {6, -2});
    thunder->GenerateAt(target, 4);
    StepSeconds(0.2f);
    EXPECT_EQ(target->GetComponent<Health>()->HP, 96);
    EXPECT_EQ(near->GetComponent<Health>()->HP, 96);
    EXPECT_EQ(far->GetComponent<Health>()->HP, 100);
    StepSeconds(0.2f);
    EXPECT_EQ(ActiveCount("effects/thunder"), 0);
    // A second hit would have left 92, so 96 shows that the strike hurt the target a single time
    // before it ended.
    EXPECT_EQ(target->GetComponent<Health>()->HP, 96);
}

}  // namespace
}  // namespace corvid
