#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/TestWorld.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/PowerupPoolProfile.h"

namespace corvid::PowerupSystem {
namespace {

class PlainPowerup : public Powerup {
public:
    void Apply(rs::Entity&) override {}
};

/// A generator in a scene with a main and a devil-deal pool made in the test, set up by one frame.
class PowerupGeneratorTest : public ::testing::Test {
protected:
    PowerupGeneratorTest() { rs::Random::Seed(1234); }

    Powerup* Make(bool repeatable = false, std::vector<Powerup*> prereqs = {}, bool anyPrereq = false) {
        PlainPowerup& p = _powerups.emplace_back();
        p.isRepeatable = repeatable;
        p.prereqs = std::move(prereqs);
        p.anyPrereqFulfill = anyPrereq;
        return &p;
    }
    std::vector<Powerup*> MakeMany(int n, bool repeatable = false, std::vector<Powerup*> prereqs = {}) {
        std::vector<Powerup*> out;
        for (int i = 0; i < n; ++i) out.push_back(Make(repeatable, prereqs));
        return out;
    }
    PowerupGenerator& Start(std::vector<Powerup*> mainPool, std::vector<Powerup*> devil = {}) {
        main.powerupPool = std::move(mainPool);
        devilDeal.powerupPool = std::move(devil);
        auto* g = world.Create("Generator")->AddComponent<PowerupGenerator>();
        g->profile = &main;
        g->devilDealProfile = &devilDeal;
        world.Step();
        return *g;
    }
    static bool Has(const std::vector<Powerup*>& list, const Powerup* p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    }
    static void ExpectDistinct(const std::vector<Powerup*>& roll) {
        EXPECT_EQ(std::set<Powerup*>(roll.begin(), roll.end()).size(), roll.size());
    }

    rs::testing::TestWorld world;
    PowerupPoolProfile main;
    PowerupPoolProfile devilDeal;

private:
    std::deque<PlainPowerup> _powerups;
};

TEST_F(PowerupGeneratorTest, RollsDistinctPowerupsAndAShortPoolGivesWhatItHas) {
    std::vector<Powerup*> pool = MakeMany(7);
    pool.push_back(pool[0]);  // listed twice: twice as likely, still offered once
    PowerupGenerator& g = Start(pool);
    std::set<Powerup*> seen;
    for (int i = 0; i < 300; ++i) {
        const auto roll = g.GetRandom(5);
        ASSERT_EQ(roll.size(), 5u);
        ExpectDistinct(roll);
        seen.insert(roll.begin(), roll.end());
    }
    EXPECT_EQ(seen.size(), 7u);

    // Fewer eligible powerups than slots: the roll ends with those there are.
    const std::vector<Powerup*> three = MakeMany(3);
    const auto shortRoll = g.GetRandom(5, three);
    EXPECT_EQ(shortRoll.size(), 3u);
    ExpectDistinct(shortRoll);
    EXPECT_TRUE(g.GetRandom(5, {}).empty());
    EXPECT_TRUE(g.GetRandom(0).empty());
}

TEST_F(PowerupGeneratorTest, RepeatablesWaitUntilFewerNonRepeatablesRemainThanSlots) {
    Powerup* lock = Make();  // never in the pool, so never taken
    std::vector<Powerup*> locked = MakeMany(5, false, {lock});
    std::vector<Powerup*> repeatables = MakeMany(3, true);
    std::vector<Powerup*> pool = locked;
    pool.insert(pool.end(), repeatables.begin(), repeatables.end());
    PowerupGenerator& g = Start(pool);
    EXPECT_EQ(g.numRepeatables(), 3);

    // Five non-repeatables remain, all locked: the level-up menu still shows no repeatable.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(g.GetRandom(5).empty());

    // Four remain: the repeatables come in.
    g.RemoveFromPool(locked[0]);
    const auto roll = g.GetRandom(5);
    EXPECT_EQ(roll.size(), 3u);
    for (Powerup* r : repeatables) EXPECT_TRUE(Has(roll, r));
}

TEST_F(PowerupGeneratorTest, AChestOffersARepeatableOnlyWhenNoNonRepeatableIsLeft) {
    Powerup* only = Make();
    std::vector<Powerup*> pool = MakeMany(4, true);
    pool.push_back(only);
    PowerupGenerator& g = Start(pool);
    for (int i = 0; i < 100; ++i) {
        const auto chest = g.GetRandom(1);
        ASSERT_EQ(chest.size(), 1u);
        EXPECT_EQ(chest[0], only);
    }
    // Taken from a chest: gone from the main pool, so from the level-up offers too.
    g.RemoveFromPool(only);
    EXPECT_FALSE(Has(g.powerupPool, only));
    for (int i = 0; i < 100; ++i) {
        const auto chest = g.GetRandom(1);
        ASSERT_EQ(chest.size(), 1u);
        EXPECT_TRUE(chest[0]->isRepeatable);
        EXPECT_FALSE(Has(g.GetRandom(5), only));
    }
}

TEST_F(PowerupGeneratorTest, PrerequisiteRules) {
    Powerup* a = Make();
    Powerup* b = Make();
    Powerup* firstDecides = Make(false, {a, b}, true);
    Powerup* allNeeded = Make(false, {a, b}, false);
    Powerup* free = Make();
    const struct Case {
        const char* taken;
        bool firstDecidesMet;
        bool allNeededMet;
    } cases[] = {
        {"", false, false},
        {"B", false, false},  // the first prerequisite alone decides, not any one of them
        {"A", true, false},
        {"AB", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("taken: ") + c.taken);
        PowerupGenerator& g = Start({a, b, firstDecides, allNeeded, free});
        for (const char* t = c.taken; *t; ++t) g.RemoveFromPool(*t == 'A' ? a : b);
        EXPECT_EQ(g.PrereqsMet(*firstDecides), c.firstDecidesMet);
        EXPECT_EQ(g.PrereqsMet(*allNeeded), c.allNeededMet);
        EXPECT_TRUE(g.PrereqsMet(*free));
        // The roll agrees with the rule.
        bool offeredFirst = false, offeredAll = false;
        for (int i = 0; i < 100; ++i) {
            const auto roll = g.GetRandom(1, g.powerupPool);
            offeredFirst = offeredFirst || Has(roll, firstDecides);
            offeredAll = offeredAll || Has(roll, allNeeded);
        }
        EXPECT_EQ(offeredFirst, c.firstDecidesMet);
        EXPECT_EQ(offeredAll, c.allNeededMet);
    }
}

TEST_F(PowerupGeneratorTest, RepeatablesAndDevilDealsNeverCountAsTaken) {
    Powerup* repeatable = Make(true);
    Powerup* afterRepeatable = Make(false, {repeatable});
    Powerup* deal = Make();
    Powerup* afterDeal = Make(false, {deal});
    Powerup* devilRepeatable = Make(true);
    std::vector<Powerup*> devil = MakeMany(3);
    devil.push_back(deal);
    devil.push_back(devilRepeatable);
    const std::vector<Powerup*> mainList = {repeatable, afterRepeatable, afterDeal};
    const std::vector<Powerup*> devilList = devil;
    PowerupGenerator& g = Start(mainList, devilList);

    // Taken as the battle states take them: only non-repeatables leave their pool.
    auto take = [&g](Powerup* p, bool devilDeal) {
        if (p->isRepeatable) return;
        if (devilDeal) g.RemoveFromDevilPool(p);
        else g.RemoveFromPool(p);
    };
    for (int i = 0; i < 3; ++i) take(repeatable, false);
    take(deal, true);
    take(devilRepeatable, true);

    EXPECT_TRUE(Has(g.powerupPool, repeatable));
    EXPECT_FALSE(Has(g.devilPool, deal));
    EXPECT_TRUE(Has(g.devilPool, devilRepeatable));
    EXPECT_TRUE(g.takenPowerups.empty());
    EXPECT_FALSE(g.PrereqsMet(*afterRepeatable));
    EXPECT_FALSE(g.PrereqsMet(*afterDeal));
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(Has(g.GetRandomDevilProfile(3), deal));

    // The profiles the run started from are untouched.
    EXPECT_EQ(main.powerupPool, mainList);
    EXPECT_EQ(devilDeal.powerupPool, devilList);
}

TEST_F(PowerupGeneratorTest, TheDevilDealCountsRepeatablesOfTheMainPool) {
    // Two repeatables in the main pool: a devil pool of four with one repeatable counts 4 - 2 = 2 non-repeatables,
    // fewer than three slots, so its repeatable is offered (by its own count it would be held back).
    Powerup* devilRepeatable = Make(true);
    std::vector<Powerup*> devil = MakeMany(3);
    devil.push_back(devilRepeatable);
    std::vector<Powerup*> mainList = MakeMany(8);
    mainList.push_back(Make(true));
    mainList.push_back(Make(true));
    PowerupGenerator& g = Start(mainList, devil);
    bool offered = false;
    for (int i = 0; i < 100; ++i) offered = offered || Has(g.GetRandomDevilProfile(3), devilRepeatable);
    EXPECT_TRUE(offered);
}

}  // namespace
}  // namespace corvid::PowerupSystem
