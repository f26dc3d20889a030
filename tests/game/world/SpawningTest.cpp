/*
 * Runs the parts that put enemies on the field, find them and take them off again in a small test
 * world. The fixture wires a pool of grunts, a player and a horde spawner; a test then loads
 * sessions or bosses, steps the time and counts the copies that are active. Further tests check
 * how a map is handed to the spawners and the timer, how EnemyFinder draws from the field, and
 * when DespawnRange sends an enemy back. The horde counts down in the very sessions it is given,
 * so a test's list must live as long as its sessions run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestWorld.h"
#include "game/progression/SelectedMap.h"
#include "game/shared/MaxHPTarget.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/AIComponent.h"
#include "game/world/AIController.h"
#include "game/world/BossSpawner.h"
#include "game/world/DespawnRange.h"
#include "game/world/EnemyFinder.h"
#include "game/world/HordeSpawner.h"
#include "game/world/MapData.h"
#include "game/world/MapInitializer.h"
#include "game/world/Spawner.h"
#include "game/world/TimeLimitTarget.h"

namespace corvid {
namespace {

/// Stands in for an enemy's health: remembers the maximum it was given and whether it was inactive then.
class FakeHealth : public rs::Component, public MaxHPTarget {
public:
    // Starts at a value that no session here hands out, so a maximum that was never set shows up.
    int maxHP = 7;
    bool setWhileInactive = false;
    void SetMaxHP(int v) override {
        maxHP = v;
        setWhileInactive = !entity().activeSelf();
    }
};

class FakeTimer : public rs::Component, public TimeLimitTarget {
public:
    // Negative until a limit is handed over, which no map in these tests has as its limit.
    float timeLimit = -1;
    void SetTimeLimit(float seconds) override { timeLimit = seconds; }
};

/// A scene with a pool of "grunt" (and whatever else a test adds), a player and a horde spawner.
class SpawningTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Entity* grunt = nullptr;
    rs::Entity* player = nullptr;
    ObjectPooler* pool = nullptr;
    HordeSpawner* horde = nullptr;

    SpawningTest() {
        // A fixed seed gives the same spawn directions and random picks on every run.
        rs::Random::Seed(7);
        grunt = world.runtime().BeginTemplate("Grunt");
        grunt->SetTag("Enemy");
        grunt->AddComponent<FakeHealth>();
        player = world.Create("Player");
        // Away from the origin and at a depth of its own, so that a spawn placed around the origin
        // or at depth 0 is noticed.
        player->transform().SetPosition({5, -3, 2});
        rs::Entity* poolEntity = world.Create("Pool");
        // Kept inactive while the list is filled, so that the pool finds the grunt entry when it
        // is switched on.
        poolEntity->SetActive(false);
        pool = poolEntity->AddComponent<ObjectPooler>();
        pool->itemsToPool.push_back(ObjectPoolItem{"grunt", grunt, 20, true});
        poolEntity->SetActive(true);
        rs::Entity* spawner = world.Create("Horde");
        horde = spawner->AddComponent<HordeSpawner>();
        horde->playerTransform = player;
        horde->spawnRadius = 10;
        // Lets the new components start before a test loads anything.
        world.Step(1);
    }

    int Active(const char* tag = "grunt") const { return horde->CountActiveObjects(tag); }
    void ActivateGrunts(int n) {
        // Each copy is switched on before the next is asked for, so the pool has to hand out
        // another one.
        for (int i = 0; i < n; ++i) pool->GetPooledObject("grunt")->SetActive(true);
    }
    // By default the window opens at once and outlasts the tests, and the timer of 0 makes the
    // first batch due on entering it.
    static SpawnSession Session(int maximum, int numPerSpawn, float cooldown, float start = 0, float duration = 1000) {
        SpawnSession s;
        s.objectPoolTag = "grunt";
        s.HP = 9;
        s.maximum = maximum;
        s.numPerSpawn = numPerSpawn;
        s.spawnCooldown = cooldown;
        s.startTime = start;
        s.duration = duration;
        s.timer = 0;
        return s;
    }
};

TEST_F(SpawningTest, SessionPlacesBatchesOnlyInsideItsWindowAtItsCooldown) {
    // Batches of 2 in a window from 1 s to 2 s. They fall at about 1, 1.25, 1.5 and 1.75 s, and
    // the one that would be due at 2 s finds the window closed.
    std::vector<SpawnSession> sessions{Session(100, 2, 0.25f, 1.0f, 1.0f)};
    horde->LoadSpawners(sessions);
    const float frame = 1.0f / 16;  // exact in binary, so the countdown has no rounding
    world.StepSeconds(0.95f, frame);
    EXPECT_EQ(Active(), 0) << "nothing before the start time";
    EXPECT_TRUE(horde->activeSpawners.empty());
    world.StepSeconds(0.1f, frame);
    EXPECT_EQ(horde->activeSpawners.size(), 1u);
    world.StepSeconds(1.5f, frame);
    EXPECT_TRUE(horde->activeSpawners.empty()) << "gone after its duration";
    EXPECT_EQ(Active(), 8) << "4 batches of 2: one on entering, then one every 0.25 s for 1 s";
    world.StepSeconds(2, frame);
    EXPECT_EQ(Active(), 8);
}

TEST_F(SpawningTest, PausedGameStopsTheScheduleAndTheCountdown) {
    std::vector<SpawnSession> sessions{Session(100, 1, 1.0f, 0.5f)};
    horde->LoadSpawners(sessions);
    // Five seconds are stepped, far past the start at 0.5 s, yet no session may open.
    rs::Time::setTimeScale(0);
    world.StepSeconds(5, 0.05f);
    EXPECT_TRUE(horde->activeSpawners.empty());
    EXPECT_EQ(Active(), 0);
    // The time scale is global, so it has to be put back for the tests that follow as well. The
    // 0.6 s stepped next pass the start but not the cooldown of 1 s, which leaves one grunt.
    rs::Time::setTimeScale(1);
    world.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(Active(), 1);
}

TEST_F(SpawningTest, BatchIsPlacedWhileBelowTheMaximumAndMayOvershootIt) {
    struct Case {
        int alreadyActive;
        int expectedAfter;
    };
    // The maximum is 10 and a batch 5. With 9 active the check still passes and the whole batch is
    // placed, giving 14; with 10 it fails and nothing comes.
    for (const Case& c : {Case{0, 5}, Case{9, 14}, Case{10, 10}, Case{12, 12}}) {
        SCOPED_TRACE(c.alreadyActive);
        // The grunts of the round before would otherwise count towards this round's maximum.
        for (const auto& copy : pool->GetAllPooledObjects("grunt")) copy->SetActive(false);
        ActivateGrunts(c.alreadyActive);
        // The long cooldown leaves room for a single check within the three steps.
        std::vector<SpawnSession> sessions{Session(10, 5, 100.0f)};
        horde->LoadSpawners(sessions);
        world.Step(3, 0.05f);
        EXPECT_EQ(Active(), c.expectedAfter);
        // The session list ends with this round while the horde still works on it, so both its
        // coroutines and its active entries must go first.
        horde->StopAllCoroutines();
        horde->activeSpawners.clear();
    }
}

TEST_F(SpawningTest, AFullHordeStillWaitsAWholeCooldownBeforeCheckingAgain) {
    ActivateGrunts(10);
    std::vector<SpawnSession> sessions{Session(10, 5, 1.0f)};
    horde->LoadSpawners(sessions);
    world.Step(3, 0.05f);  // the first check finds 10 and places none
    EXPECT_EQ(Active(), 10);
    // The ring hands out copies from index 1 on, so this one is among the ten active, while index
    // 0 is not.
    pool->GetAllPooledObjects("grunt")[1]->SetActive(false);
    // About 0.85 s after the start the horde is below its maximum, but the timer has not run out.
    // Another 0.4 s passes the full second, and 9 < 10 lets five more in.
    world.StepSeconds(0.7f, 0.05f);
    EXPECT_EQ(Active(), 9) << "the next check comes a full cooldown after the first";
    world.StepSeconds(0.4f, 0.05f);
    EXPECT_EQ(Active(), 14);
    // This reads the test's own list: the timer began at 0 and was set by the horde, which
    // therefore works on the given sessions and not on copies.
    EXPECT_GT(sessions[0].timer, 0.0f);
    EXPECT_LE(sessions[0].timer, 1.0f) << "the part below zero carries over";
}

TEST_F(SpawningTest, SessionsOfOneTagShareTheCount) {
    // With a count for each session alone, each of the three would place its five and 15 would
    // stand there.
    std::vector<SpawnSession> sessions{Session(5, 5, 100.0f), Session(8, 5, 100.0f), Session(10, 5, 100.0f)};
    horde->LoadSpawners(sessions);
    world.Step(3, 0.05f);
    // 0 < 5: five; 5 < 8: five more; 10 < 10 fails: none.
    EXPECT_EQ(Active(), 10);
}

TEST_F(SpawningTest, EnemiesArePlacedOnTheCircleAroundThePlayerWithTheSessionsHP) {
    std::set<std::pair<int, int>> directions;
    // Exactly as many as the pool starts with, so that each copy must be in use when the list is
    // checked below.
    for (int i = 0; i < 20; ++i) horde->Spawn("grunt", 42);
    for (const auto& copy : pool->GetAllPooledObjects("grunt")) {
        ASSERT_TRUE(copy->activeSelf());
        const rs::Vec3 p = copy->transform().position();
        EXPECT_NEAR(rs::Vec2::Distance(p.xy(), {5, -3}), 10.0f, 1e-4f);
        EXPECT_EQ(p.z, 2.0f) << "the player's depth";
        const auto* health = copy->GetComponent<FakeHealth>();
        EXPECT_EQ(health->maxHP, 42);
        EXPECT_TRUE(health->setWhileInactive) << "the maximum is set before activation";
        // Each place is reduced to its quadrant around the player at (5, -3), so four different
        // pairs mean that enemies came on all sides.
        directions.insert({p.x > 5 ? 1 : 0, p.y > -3 ? 1 : 0});
    }
    EXPECT_EQ(directions.size(), 4u) << "directions spread all round";
}

TEST_F(SpawningTest, TagMissingFromThePoolIsOneLogLineNamingIt) {
    // With a cooldown of 0.1 s the session tries again and again within the second, and still only
    // one error may be logged.
    SpawnSession ghost = Session(10, 1, 0.1f);
    ghost.objectPoolTag = "enemies/ghost";
    std::vector<SpawnSession> sessions{ghost};
    horde->LoadSpawners(sessions);
    world.StepSeconds(1, 0.05f);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 1u);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "\"enemies/ghost\""));
}

TEST_F(SpawningTest, BossArrivesAtItsTimeBesideThePlayerWithAnArenaOnThePlayer) {
    rs::Entity* warden = world.runtime().BeginTemplate("Warden");
    rs::Entity* arena = world.runtime().BeginTemplate("Arena");
    auto* bosses = world.Create("Bosses")->AddComponent<BossSpawner>();
    bosses->playerTransform = player;
    bosses->arenaMonsterPrefab = arena;
    BossSpawn boss;
    boss.bossPrefab = warden;
    boss.timeToSpawn = 300;
    boss.spawnPosition = {0, 8, 0};
    // The list is a temporary that is gone after this call, so the spawner cannot go on reading it
    // as the horde does with its sessions. Loading also registers boss and arena in the pool under
    // their prefab names, two copies each.
    bosses->LoadSpawners({boss});
    const auto& wardens = pool->GetAllPooledObjects("Warden");
    const auto& arenas = pool->GetAllPooledObjects("Arena");
    ASSERT_EQ(wardens.size(), 2u);
    ASSERT_EQ(arenas.size(), 2u);
    auto anyActive = [](const std::vector<rs::Ref<rs::Entity>>& list) -> rs::Entity* {
        for (const auto& e : list) {
            if (e->activeSelf()) return e.get();
        }
        return nullptr;
    };
    world.StepSeconds(299.5f, 0.25f);
    EXPECT_EQ(anyActive(wardens), nullptr);
    // The player moves after loading and just before the arrival, so the places must be worked out
    // when the boss comes. An offset of (0, 8) from (-4, 6) gives (-4, 14), and the arena lands on
    // the player itself.
    player->transform().SetPosition({-4, 6, 0});
    world.StepSeconds(1, 0.25f);
    rs::Entity* w = anyActive(wardens);
    rs::Entity* a = anyActive(arenas);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(w->transform().position(), (rs::Vec3{-4, 14, 0}));
    EXPECT_EQ(a->transform().position(), (rs::Vec3{-4, 6, 0}));
}

TEST_F(SpawningTest, ABossThatBringsItsOwnArenaFightsInItAndTheOthersInTheBattlesArena) {
    rs::Entity* warden = world.runtime().BeginTemplate("Warden");
    rs::Entity* wraith = world.runtime().BeginTemplate("Wraith");
    rs::Entity* arena = world.runtime().BeginTemplate("Arena");
    rs::Entity* lanterns = world.runtime().BeginTemplate("Lanterns");
    auto* bosses = world.Create("Bosses")->AddComponent<BossSpawner>();
    bosses->playerTransform = player;
    bosses->arenaMonsterPrefab = arena;
    BossSpawn first, second;
    first.bossPrefab = warden;
    first.timeToSpawn = 10;
    second.bossPrefab = wraith;
    second.timeToSpawn = 20;
    // Only the second boss names an arena of its own; the first leaves the field empty and falls
    // back to the spawner's arenaMonsterPrefab.
    second.arenaPrefab = lanterns;
    bosses->LoadSpawners({first, second});
    auto active = [&](const char* tag) {
        int n = 0;
        for (const auto& e : pool->GetAllPooledObjects(tag)) n += e->activeSelf();
        return n;
    };
    world.StepSeconds(10.5f, 0.25f);
    EXPECT_EQ(active("Warden"), 1);
    EXPECT_EQ(active("Arena"), 1);
    EXPECT_EQ(active("Lanterns"), 0);
    player->transform().SetPosition({3, -2, 0});
    world.StepSeconds(10, 0.25f);
    EXPECT_EQ(active("Wraith"), 1);
    // The one still active is from the first boss, which has not been taken off the field. A
    // second copy would mean that the fallback arena came along with the boss's own.
    EXPECT_EQ(active("Arena"), 1) << "the battle's arena is not brought again";
    ASSERT_EQ(active("Lanterns"), 1);
    for (const auto& e : pool->GetAllPooledObjects("Lanterns")) {
        if (e->activeSelf()) {
            EXPECT_EQ(e->transform().position(), (rs::Vec3{3, -2, 0})) << "on the player";
        }
    }
}

TEST_F(SpawningTest, MapInitializerHandsTheSelectedOrDefaultMapOut) {
    MapData defaultMap, selected;
    defaultMap.timeLimit = 900;
    defaultMap.spawnSessions = {Session(5, 1, 1)};
    selected.timeLimit = 60;
    selected.spawnSessions = {Session(5, 1, 1), Session(5, 1, 1)};
    // The null pointer needs the cast so that both list entries have the same type.
    for (MapData* chosen : {static_cast<MapData*>(nullptr), &selected}) {
        SCOPED_TRACE(chosen ? "selected" : "default");
        SelectedMap::MapData = chosen;
        // The horde is shared by both rounds, so the sessions of the first are stopped; otherwise
        // they would be counted along with those of the second map.
        horde->StopAllCoroutines();
        horde->activeSpawners.clear();
        rs::Entity* e = world.Create("Map");
        auto* timer = e->AddComponent<FakeTimer>();
        auto* bosses = e->AddComponent<BossSpawner>();
        auto* init = e->AddComponent<MapInitializer>();
        init->hordeSpawner = horde;
        init->bossSpawner = bosses;
        init->defaultMap = &defaultMap;
        init->gameTimer = timer;
        world.Step(3);
        const MapData& expected = chosen ? selected : defaultMap;
        EXPECT_EQ(timer->timeLimit, expected.timeLimit);
        // The sessions start at 0 and last 1000 s, so after three steps all of them are active:
        // one for the default map and two for the selected one.
        EXPECT_EQ(horde->activeSpawners.size(), expected.spawnSessions.size());
        rs::Destroy(e);
    }
    // The selection is static and points to a map that lives only in this test, so it must not
    // outlast it.
    SelectedMap::MapData = nullptr;
}

TEST_F(SpawningTest, MapInitializerWithoutAMapOrTimerSaysSo) {
    auto* init = world.Create("Map")->AddComponent<MapInitializer>();
    world.Step(1);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "no default map"));
    MapData map;
    init->defaultMap = &map;
    // The horde spawner is set but the timer and the boss spawner are not. Both must be named in
    // the log, so the first gap found may not end the check.
    auto* again = world.Create("Map2")->AddComponent<MapInitializer>();
    again->defaultMap = &map;
    again->hordeSpawner = horde;
    world.Step(1);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "(gameTimer)"));
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "(bossSpawner)"));
}

TEST_F(SpawningTest, SpawnerReleasesOneEntityPerPointFlyingAwayFromIt) {
    rs::Entity* minion = world.runtime().BeginTemplate("Minion");
    minion->AddComponent<MoveComponent2D>();
    rs::Entity* mother = world.Create("Mother");
    mother->transform().SetPosition({10, 10, 0});
    rs::Entity* left = world.Create("Left", mother);
    // With the mother at (10, 10) this point is at (9, 10) and the other at (10, 12).
    left->transform().SetLocalPosition({-1, 0, 0});
    rs::Entity* up = world.Create("Up", mother);
    up->transform().SetLocalPosition({0, 2, 0});
    auto* spawner = mother->AddComponent<Spawner>();
    spawner->initialSpeed = 3;
    spawner->spawnedObject = minion;
    spawner->spawnPoints = {left, up};
    world.Step(1);
    const auto& minions = pool->GetAllPooledObjects("Minion");
    // The spawner has filled the pool with its copies by the end of its first step, before Spawn
    // is called.
    EXPECT_EQ(minions.size(), 100u);
    spawner->Spawn();
    std::vector<rs::Entity*> out;
    for (const auto& m : minions) {
        if (m->activeSelf()) out.push_back(m.get());
    }
    ASSERT_EQ(out.size(), 2u);
    // The ring hands out copies from index 1 on, in the order of the spawn points.
    EXPECT_EQ(out[0]->transform().position(), (rs::Vec3{9, 10, 0}));
    EXPECT_EQ(out[0]->GetComponent<MoveComponent2D>()->vector(), (rs::Vec2{-3, 0}));
    EXPECT_EQ(out[1]->transform().position(), (rs::Vec3{10, 12, 0}));
    // The second point is 2 away and the speed is still 3: only the direction from the mother to
    // the point counts, not the distance.
    EXPECT_EQ(out[1]->GetComponent<MoveComponent2D>()->vector(), (rs::Vec2{0, 3}));
}

TEST_F(SpawningTest, EnemyFinderPicksOnlyEnemiesStrictlyInsideTheBoxTaggedExactlyEnemy) {
    rs::Entity* champ = world.runtime().BeginTemplate("Champ");
    champ->SetTag("EnemyChampion");
    pool->AddObject("champ", champ, 2);
    EXPECT_EQ(EnemyFinder::GetRandomEnemy({0, 0}, {5, 5}), nullptr) << "no enemy on the field";
    // The box reaches 5 to each side. The first two places are inside, (5, 0) and (0, -5) lie
    // exactly on its edge and do not count, and (7, 7) is outside.
    const rs::Vec2 places[] = {{1, 1}, {-4.9f, 4.9f}, {5, 0}, {0, -5}, {7, 7}};
    std::vector<rs::Entity*> placed;
    for (rs::Vec2 p : places) {
        rs::Entity* e = pool->GetPooledObject("grunt");
        e->transform().SetPosition({p, 0});
        e->SetActive(true);
        placed.push_back(e);
    }
    rs::Entity* c = pool->GetPooledObject("champ");
    c->SetActive(true);
    rs::Entity* asleep = pool->GetPooledObject("grunt");  // inactive, at the centre
    asleep->transform().SetPosition({0, 0, 0});
    std::set<rs::Entity*> found;
    // With two candidates, 200 draws are as good as certain to hit both. A null result would end
    // up in the set too and break the comparison.
    for (int i = 0; i < 200; ++i) found.insert(EnemyFinder::GetRandomEnemy({0, 0}, {5, 5}));
    EXPECT_EQ(found, (std::set<rs::Entity*>{placed[0], placed[1]}));
}

TEST_F(SpawningTest, EnemyFinderFollowsTheFieldAsEnemiesComeGoAndNewKindsArrive) {
    // Takes a copy from the pool, moves it and only then switches it on, so it never appears at
    // its old place.
    auto place = [&](const char* tag, rs::Vec2 at) {
        rs::Entity* e = pool->GetPooledObject(tag);
        e->transform().SetPosition({at, 0});
        e->SetActive(true);
        return e;
    };
    rs::Entity* a = place("grunt", {1, 0});
    EXPECT_EQ(EnemyFinder::GetRandomEnemy({0, 0}, {5, 5}), a);
    // A kind registered after the first search, and a copy that grows the list of a known kind.
    rs::Entity* runner = world.runtime().BeginTemplate("Runner");
    runner->SetTag("Enemy");
    pool->AddObject("runner", runner, 2);
    a->SetActive(false);
    rs::Entity* b = place("runner", {0, 1});
    EXPECT_EQ(EnemyFinder::GetRandomEnemy({0, 0}, {5, 5}), b) << "the new kind, and not the one sent back";
    b->SetActive(false);
    // All of these stand outside the box, so the only possible answer is the one placed next.
    for (int i = 0; i < 25; ++i) place("grunt", {30, 30});  // beyond the first 20 copies
    rs::Entity* grown = place("grunt", {0, -1});
    EXPECT_EQ(EnemyFinder::GetRandomEnemy({0, 0}, {5, 5}), grown);
    // Under an inactive parent an enemy is off the field, and back on it when the parent wakes.
    rs::Entity* shelf = world.Create("Shelf");
    grown->SetParent(shelf);
    shelf->SetActive(false);
    // The enemy's own switch is still on and only its parent sleeps, so looking at activeSelf
    // alone would wrongly find it.
    EXPECT_EQ(EnemyFinder::GetRandomEnemy({0, 0}, {5, 5}), nullptr);
    shelf->SetActive(true);
    EXPECT_EQ(EnemyFinder::GetRandomEnemy({0, 0}, {5, 5}), grown);
}

TEST_F(SpawningTest, EnemyFinderChoosesEveryEnemyInTheBoxAlike) {
    std::map<rs::Entity*, int> picks;
    for (int i = 0; i < 4; ++i) {
        rs::Entity* e = pool->GetPooledObject("grunt");
        e->transform().SetPosition({static_cast<float>(i), 0, 0});
        e->SetActive(true);
        // Entered before the draws, so that a null or unexpected result adds a fifth key and fails
        // the size check below.
        picks[e] = 0;
    }
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) ++picks[EnemyFinder::GetRandomEnemy({0, 0}, {5, 5})];
    ASSERT_EQ(picks.size(), 4u);
    for (const auto& [e, n] : picks) EXPECT_NEAR(n, kDraws / 4, 150) << e->name();  // about 5 standard deviations
}

TEST(DespawnRangeTags, OnlyOrdinaryEnemiesAreDespawned) {
    rs::testing::TestWorld world;
    struct Case {
        const char* tag;
        bool despawned;
    };
    // The tag decides as a whole, not by its beginning: EnemyBoss is despawned and EnemyChampion
    // is not.
    for (const Case& c : {Case{"Enemy", true}, Case{"EnemyBoss", true}, Case{"EnemyChampion", false},
                          Case{"PassiveEnemy", false}, Case{"Player", false}, Case{"Pickup", false}}) {
        SCOPED_TRACE(c.tag);
        rs::Entity* e = world.Create("E");
        e->SetTag(c.tag);
        EXPECT_EQ(DespawnRange::Despawns(*e), c.despawned);
    }
}

TEST(DespawnRangeDistance, AnEnemyThatWasInsideAndNoLongerTouchesTheCircleGoesBack) {
    // The range as the battle has it: a circle measured against the controller's enemies, no collider.
    rs::testing::TestWorld world;
    rs::Physics2D physics;
    world.runtime().AddSystem(physics);
    rs::Entity* player = world.Create("Player");
    auto* controller = world.Create("AI")->AddComponent<AIController>();
    controller->followTransform = player;
    // A child of the player, so the circle moves along with it.
    rs::Entity* rangeEntity = world.Create("DespawnRange", player);
    rangeEntity->AddComponent<DespawnRange>()->radius = 10;
    auto make = [&](const char* tag, rs::Vec2 at) {
        rs::Entity* e = world.Create(tag);
        e->SetTag(tag);
        e->transform().SetPosition({at, 0});
        auto* rb = e->AddComponent<rs::Rigidbody2D>();
        // Kinematic bodies are not pushed by forces or contacts, so an enemy stays where the test
        // puts it.
        rb->bodyType = rs::RigidbodyType2D::Kinematic;
        auto* circle = e->AddComponent<rs::CircleCollider2D>();
        circle->radius = 0.5f;
        // The collider sits off the enemy's own position, which lets the cases below tell a
        // measurement from the collider from one that uses the position.
        circle->offset = {0, 1};
        auto* move = e->AddComponent<MoveComponent2D>();
        move->Rb = rb;
        e->AddComponent<AIComponent>()->moveComponent = move;
        return e;
    };
    rs::Entity* enemy = make("Enemy", {9, 0});
    rs::Entity* champion = make("EnemyChampion", {9, 0});
    rs::Entity* outsider = make("Enemy", {40, 0});  // placed outside: never inside, so it has not left
    // These steps register the enemies with the controller and let the range see the first two
    // inside, without which they could not leave it later.
    world.Step(3, 0.02f);
    ASSERT_TRUE(enemy->GetComponent<AIComponent>()->isRegistered());

    struct Case {
        rs::Vec2 enemyAt;
        bool stays;
        const char* why;
    };
    // The collider (0.5 around the point 1 above the enemy) still touches the circle of 10 up to 10.5 away.
    for (const Case& c : {Case{{10.4f, -1}, true, "its collider still touches the circle"},
                          Case{{0, 9.4f}, true, "its collider, 1 above it, is 10.4 from the player"},
                          Case{{10.6f, -1}, false, "its collider no longer touches the circle"}}) {
        SCOPED_TRACE(c.why);
        // One enemy goes through the cases in order, so the one that sends it back has to be last.
        // At (10.4, -1) its collider is centred on (10.4, 0), nearer than 10 + 0.5; at (10.6, -1)
        // it is just beyond.
        enemy->transform().SetPosition({c.enemyAt, 0});
        world.Step(2, 0.02f);
        EXPECT_EQ(enemy->activeSelf(), c.stays);
    }
    champion->transform().SetPosition({30, 0, 0});
    world.Step(2, 0.02f);
    EXPECT_TRUE(champion->activeSelf()) << "a champion is never despawned";
    EXPECT_TRUE(outsider->activeSelf());

    // The range moves with the player; a reused enemy starts outside until it is seen inside again.
    outsider->transform().SetPosition({5, 0, 0});
    // The outsider has to be seen inside once before the player leaves, or it would count as never
    // having come in.
    world.Step(2, 0.02f);
    // The outsider has not moved, but its collider at (5, 1) is now about 35 from the player.
    player->transform().SetPosition({-30, 0, 0});
    world.Step(2, 0.02f);
    EXPECT_FALSE(outsider->activeSelf()) << "it came in, then the player walked away";
    // This enemy had been inside during its earlier use. That must be forgotten when it is
    // switched on again, or it would be sent back at once from a place 90 away.
    enemy->transform().SetPosition({60, 0, 0});
    enemy->SetActive(true);
    world.Step(2, 0.02f);
    EXPECT_TRUE(enemy->activeSelf()) << "placed outside after its reuse";
}

}  // namespace
}  // namespace corvid
