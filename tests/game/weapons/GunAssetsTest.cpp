/*
 * Loads the shipped gun assets by path, equips each on the player and spawns one projectile from
 * its recipe. The table states which bullet tag and projectile kind each gun must yield, and the
 * closing log check catches problems that the pointers do not show.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/weapons/ElectroProjectile.h"
#include "game/weapons/GunData.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace corvid {
namespace {

class GunAssetsTest : public ::testing::Test, public testing::WeaponsFixture {
protected:
    // Cleared before and after, so the test loads fresh assets and leaves none cached for the next
    // one.
    GunAssetsTest() { rs::Assets::Clear(); }
    ~GunAssetsTest() override { rs::Assets::Clear(); }
};

TEST_F(GunAssetsTest, EveryGunLoadsItsModelAndFiresItsBullets) {
    const struct {
        const char* path;
        const char* bulletTag;
        bool explosive, electro, summon;
    } guns[] = {
        {"guns/pistol", "PistolBullet", false, false, false},    {"guns/blaster", "BlasterShell", true, false, false},
        {"guns/shotgun", "ScatterPellet", false, false, false},  {"guns/wisp_wand", "WandWisp", false, false, false},
        {"guns/repeater", "RepeaterRound", false, false, false}, {"guns/storm_rod", "StormBolt", false, true, false},
        {"guns/soul_lantern", "LanternSoul", false, false, true}};
    // The explosion is pooled before the loop because the blaster fires an explosive projectile.
    pool->AddObject("Explosion", rs::Assets::LoadTemplate("effects/explosion"), 4, true);
    for (const auto& g : guns) {
        // Names the gun in failure messages, since the same checks run for each row.
        SCOPED_TRACE(g.path);
        GunData* data = rs::Assets::Load<GunData>(g.path);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->bulletOPTag(), g.bulletTag);
        EXPECT_GT(data->damage, 0);
        EXPECT_NE(data->gunshotSFX, nullptr);

        Gun* gun = world.Create("Gun", &player->entity())->AddComponent<Gun>();
        gun->player = &player->entity();
        gun->LoadGun(data);
        ASSERT_EQ(gun->shooters().size(), 1u);
        EXPECT_EQ(gun->gunAnimators().size(), 1u);
        Projectile* p = factory->SpawnProjectile(gun->GetProjectileRecipe(), {1, 0}, {0, 0, 0});
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->entity().tag(), "Bullet");
        // The cast result is compared with the flag, so a plain gun that wrongly yields a special
        // projectile fails just as a special gun that yields a plain one.
        EXPECT_EQ(dynamic_cast<ExplosiveProjectile*>(p) != nullptr, g.explosive);
        EXPECT_EQ(dynamic_cast<ElectroProjectile*>(p) != nullptr, g.electro);
        EXPECT_EQ(data->isSummonGun, g.summon);
        EXPECT_NE(p->move.get(), nullptr);
        EXPECT_NE(p->kb.get(), nullptr);
    }
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace corvid
