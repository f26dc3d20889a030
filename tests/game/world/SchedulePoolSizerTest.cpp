// Pools sized from a map's horde schedule: the enemy pools hold what the schedule can have alive at once, the
// pools of what an enemy leaves when it dies hold one copy for each enemy that can die, and the real battle
// starts with its pools grown so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "engine/testing/TestWorld.h"
#include "game/player/PlayerController.h"
#include "game/powerups/Powerup.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/MapData.h"
#include "game/world/SchedulePoolSizer.h"
#include "game/world/SpawnFromObjectPool.h"
#include "game/world/SpawnSession.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

/// A pool of "grunt" (which drops two "gem" and one "fixed" when it dies), "gem", and "fixed" that may not
/// expand.
class SchedulePoolSizerTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    ObjectPooler* pool = nullptr;

    SchedulePoolSizerTest() {
        rs::Entity* grunt = world.runtime().BeginTemplate("Grunt");
        auto* health = grunt->AddComponent<Health>();
        auto* drop = grunt->AddComponent<SpawnFromObjectPool>();
        for (const char* tag : {"gem", "gem", "fixed"}) {
            rs::PersistentCall call;
            call.target = drop;
            call.arg = std::string(tag);
            health->onDeath.persistentCalls().push_back(call);
        }
        rs::Entity* gem = world.runtime().BeginTemplate("Gem");
        rs::Entity* poolEntity = world.Create("Pool");
        poolEntity->SetActive(false);
        pool = poolEntity->AddComponent<ObjectPooler>();
        pool->itemsToPool.push_back(ObjectPoolItem{"grunt", grunt, 4, true});
        pool->itemsToPool.push_back(ObjectPoolItem{"gem", gem, 5, true});
        pool->itemsToPool.push_back(ObjectPoolItem{"fixed", gem, 3, false});
        poolEntity->SetActive(true);
    }

    static SpawnSession Session(std::string tag, int maximum, int numPerSpawn, float cooldown, float duration) {
        SpawnSession s;
        s.objectPoolTag = std::move(tag);
        s.maximum = maximum;
        s.numPerSpawn = numPerSpawn;
        s.spawnCooldown = cooldown;
        s.duration = duration;
        return s;
    }
    std::size_t Size(const char* tag) const { return pool->GetAllPooledObjects(tag).size(); }
};

TEST_F(SchedulePoolSizerTest, MostSpawnedCountsABatchOnEveryCooldownOfTheWindowAndOneMore) {
    struct Case {
        float cooldown, duration;
        int numPerSpawn, expected;
    };
    for (const Case& c : {Case{2.5f, 10, 3, 15}, Case{3, 10, 1, 5}, Case{5, 0, 4, 0}, Case{5, 10, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cooldown << "s x " << c.duration << "s x " << c.numPerSpawn);
        EXPECT_EQ(SchedulePoolSizer::MostSpawned(Session("grunt", 10, c.numPerSpawn, c.cooldown, c.duration)),
                  c.expected);
    }
    // No cooldown: a batch every frame, 60 a second.
    const int everyFrame = SchedulePoolSizer::MostSpawned(Session("grunt", 10, 2, 0, 1));
    EXPECT_GE(everyFrame, 2 * 61);
    EXPECT_LE(everyFrame, 2 * 62);
}

TEST_F(SchedulePoolSizerTest, EnemyPoolHoldsTheLargestHordeDropPoolsEveryDeathAndFixedPoolsStay) {
    // Sessions of a tag share the count of the active: the largest maximum plus a batch started just under it.
    // Deaths: (ceil(10/2)+1)*2 + (ceil(4/1)+1)*3 = 27 grunts, each dropping two gems.
    const std::vector<SpawnSession> sessions{Session("grunt", 6, 2, 2, 10), Session("grunt", 9, 3, 1, 4),
                                             Session("missing", 50, 5, 1, 100)};
    const std::vector<SchedulePoolSizer::Need> needs = SchedulePoolSizer::Needs(*pool, sessions);
    ASSERT_EQ(needs.size(), 3u);
    EXPECT_EQ(needs[0].tag, "grunt");
    EXPECT_EQ(needs[0].copies, 11);
    EXPECT_EQ(needs[1].tag, "gem");
    EXPECT_EQ(needs[1].copies, 54);
    EXPECT_EQ(needs[2].tag, "fixed");
    EXPECT_EQ(needs[2].copies, 27);

    EXPECT_EQ(SchedulePoolSizer::Apply(*pool, sessions), (11 - 4) + (54 - 5));
    EXPECT_EQ(Size("grunt"), 11u);
    EXPECT_EQ(Size("gem"), 54u);
    EXPECT_EQ(Size("fixed"), 3u) << "a pool that may not expand keeps its size";
    for (const auto& copy : pool->GetAllPooledObjects("gem")) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), &pool->entity());
    }
    EXPECT_EQ(SchedulePoolSizer::Apply(*pool, sessions), 0) << "a pool already big enough is left as it is";
    EXPECT_EQ(SchedulePoolSizer::Apply(*pool, {Session("grunt", 2, 1, 1, 1)}), 0) << "no pool shrinks";
    EXPECT_EQ(Size("grunt"), 11u);
}

TEST_F(SchedulePoolSizerTest, LimitsAddEveryKindsHordeAndTheBusiestArrivalsOfSessionsRunningTogether) {
    struct Case {
        const char* name;
        std::vector<SpawnSession> sessions;
        int alive;
        float perSecond;
    };
    auto at = [](SpawnSession s, float start) {
        s.startTime = start;
        return s;
    };
    const std::vector<Case> cases{
        {"one session", {Session("grunt", 6, 2, 2, 10)}, 7, 1},
        // Sessions of a tag share their count: the larger horde; arrivals add while both run.
        {"overlapping", {Session("grunt", 6, 2, 2, 10), at(Session("grunt", 9, 3, 1, 10), 5)}, 11, 4},
        {"one after the other", {Session("grunt", 6, 2, 2, 10), at(Session("grunt", 9, 3, 1, 10), 10)}, 11, 3},
        // Two kinds are alive together; a tag the pool does not hold sends nothing.
        {"two kinds",
         {Session("grunt", 6, 2, 2, 10), Session("gem", 4, 1, 0.5f, 10), Session("ghost", 50, 5, 1, 10)},
         11,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HordeLimits limits = SchedulePoolSizer::Limits(*pool, c.sessions);
        EXPECT_EQ(limits.alive, c.alive);
        EXPECT_FLOAT_EQ(limits.arrivalsPerSecond, c.perSecond);
    }
    // Within 2.5 s of the busiest overlapping moment: every one alive and ten more arriving.
    EXPECT_EQ(SchedulePoolSizer::Limits(*pool, cases[1].sessions).DeathsWithin(2.5f), 11 + 10);
}

TEST_F(SchedulePoolSizerTest, ANeedIsMetWhenTheHordeIsKnownWhicheverComesFirstAndTheLargestWins) {
    rs::Entity* gem = pool->itemDictionary.at("gem").objectToPool.get();
    pool->AddObject("spark", gem, 2, true);
    // Asked before the map started: nothing yet.
    pool->Need("spark", PoolNeed{.perDeath = 2, .seconds = 1});
    EXPECT_EQ(Size("spark"), 2u);
    // The map starts: 7 alive and 1 arriving a second, so 8 deaths within a second, two sparks each (besides
    // the grunts and gems the schedule itself asks for).
    EXPECT_EQ(SchedulePoolSizer::Apply(*pool, {Session("grunt", 6, 2, 2, 10)}), (7 - 4) + (24 - 5) + (16 - 2));
    EXPECT_EQ(Size("spark"), 16u);
    // Asked after: met at once; the largest need holds and asking a smaller one or the same again makes nothing.
    pool->Need("spark", PoolNeed{.perEnemy = 3});
    EXPECT_EQ(Size("spark"), 21u);
    pool->Need("spark", PoolNeed{.perDeath = 1, .seconds = 1});
    pool->Need("spark", PoolNeed{.perEnemy = 3});
    EXPECT_EQ(Size("spark"), 21u);
    // A tag registered after the map started gets its need on registration; a fixed pool keeps its size.
    pool->Need("late", PoolNeed{.perEnemy = 2});
    pool->AddObject("late", gem, 3, true);
    EXPECT_EQ(Size("late"), 14u);
    pool->Need("fixed", PoolNeed{.perEnemy = 10});
    EXPECT_EQ(Size("fixed"), 3u);
}

// What a powerup on offer will need is asked ahead: its copies come a few a frame once the horde is known, never
// all in one frame, and asking the same need when the powerup is taken makes the rest at once.
TEST_F(SchedulePoolSizerTest, ANeedAskedAheadIsMadeAFewAFrameAndTakingItMakesTheRestAtOnce) {
    constexpr int kPerFrame = ObjectPooler::kAheadCopiesPerFrame;
    rs::Entity* gem = pool->itemDictionary.at("gem").objectToPool.get();
    pool->AddObject("soul", gem, 2, true);
    pool->AddObject("shard", gem, 2, true);
    const PoolNeed souls{.perDeath = 10, .seconds = 1};  // 8 deaths within a second: 80 souls
    const PoolNeed shards{.perEnemy = 2};                // 7 alive: 14 shards
    pool->NeedAhead("soul", souls);
    pool->NeedAhead("shard", shards);
    pool->NeedAhead("fixed", PoolNeed{.perEnemy = 10});
    world.Step(2);
    EXPECT_EQ(Size("soul"), 2u) << "nothing before the horde is known";
    SchedulePoolSizer::Apply(*pool, {Session("grunt", 6, 2, 2, 10)});
    EXPECT_EQ(Size("soul"), 2u) << "nothing in the frame the map starts";

    world.Step(1);
    EXPECT_EQ(Size("soul"), 2u + kPerFrame);
    EXPECT_EQ(Size("shard"), 2u);
    // Taken now: the souls still missing are made in this frame; the next frames go on with the shards.
    pool->Need("soul", souls);
    EXPECT_EQ(Size("soul"), 80u);
    world.Step(1);
    EXPECT_EQ(Size("shard"), 14u);
    world.Step(5);
    EXPECT_EQ(Size("soul"), 80u);
    EXPECT_EQ(Size("fixed"), 3u) << "a pool that may not expand is passed over";
    EXPECT_FALSE(pool->MakingAhead());
    // Taken again (a repeatable powerup) or asked ahead again: nothing more.
    pool->Need("soul", souls);
    pool->NeedAhead("soul", souls);
    world.Step(1);
    EXPECT_EQ(Size("soul"), 80u);
}

TEST(SchedulePoolSizerBattle, TheBattleStartsWithItsPoolsSizedFromTheDefaultMap) {
    rs::Random::Seed(3);
    rs::testing::RealGame game;
    ASSERT_TRUE(game.Load("Battle"));
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    ASSERT_NE(pool, nullptr);
    const auto* map = rs::Assets::Load<MapData>("maps/default");
    ASSERT_NE(map, nullptr);
    const std::vector<SchedulePoolSizer::Need> needs = SchedulePoolSizer::Needs(*pool, map->spawnSessions);
    game.Play(0.1f);
    bool dropsSized = false;
    for (const SchedulePoolSizer::Need& need : needs) {
        SCOPED_TRACE(need.tag);
        EXPECT_GE(pool->GetAllPooledObjects(need.tag).size(), static_cast<std::size_t>(need.copies));
        dropsSized = dropsSized || need.tag == "pickups/xp_small";
    }
    EXPECT_TRUE(dropsSized) << "the experience the chasers drop is among the pools sized";

    // What burns and freezes leave behind is made for the horde at its largest before the night is played: a
    // flame for every enemy alive, a shatter for every enemy whose ice can break while one plays.
    const HordeLimits horde = SchedulePoolSizer::Limits(*pool, map->spawnSessions);
    EXPECT_GT(horde.alive, 500);
    EXPECT_GT(horde.arrivalsPerSecond, 50);
    EXPECT_GE(pool->GetAllPooledObjects("effects/flame").size(), static_cast<std::size_t>(horde.alive));
    EXPECT_GE(pool->GetAllPooledObjects("effects/ice_shatter").size(),
              static_cast<std::size_t>(horde.DeathsWithin(0.26f)));
    const std::size_t bullets = pool->GetAllPooledObjects("PistolBullet").size();
    EXPECT_GT(bullets, 200u) << "the pistol's bullets for a strong build";
    EXPECT_LT(pool->GetAllPooledObjects("Soul").size(), static_cast<std::size_t>(horde.DeathsWithin(5)))
        << "a powerup's copies are made over the first frames of the night, not all at the start";

    // Taken early, the soul harvest and the death blossom make what is still missing in the frame they are
    // attached: a soul for every enemy that can fall while one lives, a ring of six bullets for every enemy
    // that can fall while they fly.
    Player::PlayerController* player = Player::PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    for (const char* path : {"powerups/soul_harvest", "powerups/death_blossom"}) {
        auto* powerup = rs::Assets::Load<PowerupSystem::Powerup>(path);
        ASSERT_NE(powerup, nullptr) << path;
        powerup->ApplyAndNotify(player->entity());
    }
    game.Play(0.1f);
    EXPECT_GE(pool->GetAllPooledObjects("Soul").size(), static_cast<std::size_t>(horde.DeathsWithin(5)));
    EXPECT_GE(pool->GetAllPooledObjects("PistolBullet").size(), static_cast<std::size_t>(6 * horde.DeathsWithin(1.6f)));
}

// Untaken, what the powerups on offer need is made within the night's first minute, so that taking one later
// makes nothing: the souls of the soul harvest, the bursts of the ice shatter and the death blossom's rings of
// the pistol's bullets.
TEST(SchedulePoolSizerBattle, ThePowerupsOnOfferHaveTheirCopiesWithinTheFirstMinute) {
    rs::Random::Seed(3);
    rs::testing::RealGame game;
    ASSERT_TRUE(game.Load("Battle"));
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    ASSERT_NE(pool, nullptr);
    const auto* map = rs::Assets::Load<MapData>("maps/default");
    ASSERT_NE(map, nullptr);
    game.Play(0.05f);
    const HordeLimits horde = SchedulePoolSizer::Limits(*pool, map->spawnSessions);
    const std::size_t soulsAtStart = pool->GetAllPooledObjects("Soul").size();
    int frames = 0;
    for (; pool->MakingAhead() && frames < 60 * 60; ++frames) game.Play(1.0f / 60);
    EXPECT_FALSE(pool->MakingAhead());
    EXPECT_LT(soulsAtStart, static_cast<std::size_t>(horde.DeathsWithin(5)));
    EXPECT_GE(pool->GetAllPooledObjects("Soul").size(), static_cast<std::size_t>(horde.DeathsWithin(5)));
    EXPECT_GE(pool->GetAllPooledObjects("IceBurst").size(), static_cast<std::size_t>(horde.DeathsWithin(0.26f)));
    EXPECT_GE(pool->GetAllPooledObjects("PistolBullet").size(), static_cast<std::size_t>(6 * horde.DeathsWithin(1.6f)));

    // Taken late, they make nothing more.
    std::size_t copies = 0;
    for (const auto& [tag, list] : pool->pooledObjectsDictionary) copies += list.size();
    Player::PlayerController* player = Player::PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    for (const char* path : {"powerups/soul_harvest", "powerups/death_blossom", "powerups/ice_shatter"}) {
        auto* powerup = rs::Assets::Load<PowerupSystem::Powerup>(path);
        ASSERT_NE(powerup, nullptr) << path;
        powerup->ApplyAndNotify(player->entity());
    }
    game.Play(0.1f);
    std::size_t after = 0;
    for (const auto& [tag, list] : pool->pooledObjectsDictionary) after += list.size();
    EXPECT_EQ(after, copies);
}

}  // namespace
}  // namespace corvid
