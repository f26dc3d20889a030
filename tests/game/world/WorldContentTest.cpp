/*
 * Loads the default map and the pickup and ground templates by asset path and checks what the data
 * holds. One test walks the whole spawn schedule and then the two boss entries. The other looks
 * for the expected component on the templates and ends with the log of its test world. ASSERT is
 * used where later lines follow a pointer or index into a list, EXPECT where the remaining checks
 * can still run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/data/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"
#include "game/pickups/ChestPickup.h"
#include "game/pickups/DevilDealPickup.h"
#include "game/pickups/XPPickup.h"
#include "game/world/MapData.h"
#include "game/world/WorldScroller.h"

namespace corvid {
namespace {

TEST(WorldContent, DefaultMapRunsFifteenMinutesWithABossAtFiveAndAnotherAtTen) {
    rs::testing::TestWorld world;
    rs::Assets::Clear();
    const MapData* map = rs::Assets::Load<MapData>("maps/default");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->timeLimit, 900.0f);
    // Compared in both directions: a tag outside this set fails inside the loop, where the trace
    // names the session, and a kind that no session uses fails the set comparison after it.
    // Several sessions with one tag count once.
    const std::set<std::string> kinds{"enemies/chaser",   "enemies/fast",   "enemies/tank",    "enemies/shooter",
                                      "enemies/charger",  "enemies/bomber", "enemies/spawner", "enemies/laser_caster",
                                      "enemies/champion", "enemies/critter"};
    std::set<std::string> used;
    float hardestOpening = 0, hardestEnding = 0;
    for (const SpawnSession& s : map->spawnSessions) {
        SCOPED_TRACE(s.objectPoolTag);
        EXPECT_TRUE(kinds.contains(s.objectPoolTag));
        used.insert(s.objectPoolTag);
        EXPECT_GE(s.startTime, 0.0f);
        EXPECT_LE(s.startTime + s.duration, map->timeLimit);
        EXPECT_GT(s.spawnCooldown, 0.0f);
        EXPECT_GE(s.numPerSpawn, 1);
        EXPECT_GE(s.HP, 1);
        // Sessions are grouped by their start, so one that starts at 599 and runs past 600 is in
        // neither group. With an opening maximum of 10 HP the ending needs more than 40; exactly
        // 40 fails.
        if (s.startTime < 60) hardestOpening = std::max(hardestOpening, static_cast<float>(s.HP));
        if (s.startTime >= 600) hardestEnding = std::max(hardestEnding, static_cast<float>(s.HP));
    }
    EXPECT_EQ(used, kinds) << "every enemy kind appears";
    EXPECT_GT(hardestEnding, 4 * hardestOpening) << "the schedule ramps up";
    ASSERT_EQ(map->bossSpawns.size(), 2u);
    EXPECT_EQ(map->bossSpawns[0].timeToSpawn, 300.0f);
    EXPECT_EQ(map->bossSpawns[1].timeToSpawn, 600.0f);
    EXPECT_NE(map->bossSpawns[0].bossPrefab.get(), map->bossSpawns[1].bossPrefab.get()) << "a second boss at ten";
    EXPECT_NE(map->bossSpawns[1].arenaPrefab.get(), nullptr) << "and it brings its own arena";
    rs::Assets::Clear();
}

TEST(WorldContent, PickupAndGroundTemplatesLoadWithoutErrors) {
    rs::testing::TestWorld world;
    struct Case {
        const char* path;
        int xp;  // 0: not an experience pickup
    };
    for (const Case& c : {Case{"pickups/xp_small", 1}, Case{"pickups/xp_medium", 5}, Case{"pickups/xp_large", 20},
                          Case{"pickups/chest", 0}, Case{"pickups/devil_deal", 0}}) {
        SCOPED_TRACE(c.path);
        const rs::Entity* t = rs::Assets::LoadTemplate(c.path);
        ASSERT_NE(t, nullptr);
        if (c.xp) {
            ASSERT_NE(t->GetComponent<Pickups::XPPickup>(), nullptr);
            EXPECT_EQ(t->GetComponent<Pickups::XPPickup>()->amount, c.xp);
            EXPECT_NE(t->GetComponent<Pickups::XPPickup>()->soundFX, nullptr);
        }
    }
    // The template is used without a null check because the loop above has already asserted that
    // this path loads.
    const auto* chest = rs::Assets::LoadTemplate("pickups/chest")->GetComponent<Pickups::ChestPickup>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->xpOPTag, "pickups/xp_medium");
    EXPECT_NE(chest->spriteRenderer.get(), nullptr);
    const rs::Entity* ground = rs::Assets::LoadTemplate("world/ground");
    ASSERT_NE(ground, nullptr);
    const auto* scroller = ground->GetComponent<WorldScroller>();
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->tileSize, 32.0f);
    ASSERT_EQ(scroller->tiles.size(), 4u);
    for (const auto& tile : scroller->tiles) EXPECT_EQ(tile->parent(), ground);
    // Read last, so that complaints from every load above are counted, even when the template
    // itself came back.
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 0u);
    rs::Assets::Clear();
}

}  // namespace
}  // namespace corvid
