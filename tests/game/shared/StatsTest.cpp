// The stat arithmetic every stat user relies on: percentage bonuses add, reductions multiply, the flat bonus
// comes last; inverse for durations. Plus the two-factor multiplier and the counted switch.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/shared/BoolToggle.h"
#include "game/shared/Multiplier.h"
#include "game/shared/StatLabels.h"
#include "game/shared/StatsHolder.h"

using corvid::Player::BoolToggle;
using corvid::Player::Multiplier;
using corvid::Player::StatMod;
using corvid::Player::StatsHolder;

// Modify gives base * (1 + bonuses) * reductions + flat, while ModifyInverse divides by the same
// factor and still adds the flat bonus. For 8 with +25% and +2 that is 12 one way and 8.4 the
// other.
TEST(StatMod, CombinesBonusesReductionsAndFlatAsDocumented) {
    struct Case {
        const char* name;
        std::function<void(StatMod&)> apply;
        float base;
        float modify;
        float inverse;
    } cases[] = {
        {"fresh stat", [](StatMod&) {}, 8, 8, 8},
        {"+25% then +2 flat",
         [](StatMod& s) {
             s.AddMultiplierBonus(0.25f);
             s.AddFlatBonus(2);
         },
         8, 12, 8 / 1.25f + 2},
        {"two -10% and +50%",
         [](StatMod& s) {
             // A reduction is passed as the factor that remains, 0.9 for -10%, so two of them
             // leave 0.81 rather than 0.8. With +50%, 10 becomes 10 * 1.5 * 0.81 = 12.15.
             s.AddMultiplierReduction(0.9f);
             s.AddMultiplierReduction(0.9f);
             s.AddMultiplierBonus(0.5f);
         },
         10, 12.15f, 10 / (1.5f * 0.81f)},
        {"fire rate +100%", [](StatMod& s) { s.AddMultiplierBonus(1); }, 0.5f, 1, 0.25f},
        {"fire rate +100% and +1 flat",
         [](StatMod& s) {
             s.AddMultiplierBonus(1);
             s.AddFlatBonus(1);
         },
         0.5f, 2, 1.25f},
    };
    for (const Case& c : cases) {
        StatMod s;
        c.apply(s);
        EXPECT_NEAR(s.Modify(c.base), c.modify, 1e-5) << c.name;
        EXPECT_NEAR(s.ModifyInverse(c.base), c.inverse, 1e-5) << c.name;
    }
}

TEST(StatMod, EveryChangeRaisesItsEventOnceAndABonusCanBeTakenBack) {
    StatMod s;
    // This change comes before the listener is attached, so it is not counted, and it gives the
    // later pair a bonus other than zero to return to.
    s.AddMultiplierBonus(0.1f);
    const float before = s.multiplierBonus();
    int raised = 0;
    const StatMod* sender = nullptr;
    struct Listener {
        int* raised;
        const StatMod** sender;
        void On(const StatMod& m) {
            ++*raised;
            *sender = &m;
        }
    } listener{&raised, &sender};
    s.ChangedEvent.AddListener(&listener, &Listener::On);
    s.AddMultiplierBonus(0.3f);
    s.AddMultiplierBonus(-0.3f);
    EXPECT_FLOAT_EQ(s.multiplierBonus(), before);
    EXPECT_EQ(raised, 2);
    // The event passes the stat itself and not a copy, so a listener can tell stats apart by
    // address.
    EXPECT_EQ(sender, &s);
}

TEST(StatsHolder, GivesTheSameRecordForAStatEveryTimeAndKeepsStatsApart) {
    StatsHolder h;
    h[StatType::FireRate].AddFlatBonus(3);
    // Comparing addresses shows that repeated lookups reach one record, so a bonus added through
    // one lookup is seen by the next.
    EXPECT_EQ(&h[StatType::FireRate], &h[StatType::FireRate]);
    EXPECT_EQ(h[StatType::FireRate].flatBonus(), 3);
    EXPECT_EQ(h[StatType::VisionRange].flatBonus(), 0);
    EXPECT_EQ(StatLabels::Labels.size(), 19u);
    EXPECT_EQ(StatLabels::Labels.at(StatType::SummonAttackSpeed), "summon_attack_speed_label");
    // Count is an enumerator without a label, so it must not appear in the table.
    EXPECT_EQ(StatLabels::Labels.count(StatType::Count), 0u);
}

// The value is (1 + bonus) * reduction. Increase(-0.2) multiplies the reduction by 0.8, whereas
// ChangeBonus(-0.2) lowers the bonus, giving 0.8 * 0.8 = 0.64. Increase(0.5) then raises the bonus
// to 0.3, for 1.3 * 0.8 = 1.04.
TEST(Multiplier, NegativeIncreaseReducesWhileChangeBonusLowersTheBonus) {
    Multiplier m;
    std::vector<float> values;
    struct Listener {
        std::vector<float>* values;
        void On(const Multiplier&, float v) { values->push_back(v); }
    } listener{&values};
    m.ChangedEvent.AddListener(&listener, &Listener::On);
    m.Increase(-0.2f);
    EXPECT_FLOAT_EQ(m.reduction, 0.8f);
    EXPECT_FLOAT_EQ(m.bonus, 0);
    m.ChangeBonus(-0.2f);
    EXPECT_FLOAT_EQ(m.bonus, -0.2f);
    EXPECT_FLOAT_EQ(m.reduction, 0.8f);
    m.Increase(0.5f);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 0.8f);
    EXPECT_FLOAT_EQ(values[1], 0.8f * 0.8f);
    EXPECT_FLOAT_EQ(values[2], 1.3f * 0.8f);
}

// Flips are counted, so two of them need two UnFlip calls before the default returns.
TEST(BoolToggle, ReturnsToItsDefaultOnlyWhenEveryHolderLetsGo) {
    BoolToggle t(false);
    std::vector<bool> seen;
    struct Listener {
        std::vector<bool>* seen;
        void On(const BoolToggle&, bool v) { seen->push_back(v); }
    } listener{&seen};
    t.ToggleEvent.AddListener(&listener, &Listener::On);
    t.Flip();
    t.Flip();
    t.UnFlip();
    EXPECT_TRUE(t.value());
    t.UnFlip();
    EXPECT_FALSE(t.value());
    // The event is raised on each call, even when the value stays the same, which is why true
    // appears three times.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false}));
}
