/*
 * Covers the gun from loading to firing: pooling of its bullets, cadence, pause, spread, aim,
 * stat-driven recipes and ammunition. MakeGun equips the player with a gun built from the
 * fixture's own GunData and hooks two listeners to OnShoot, one spending a round and one counting.
 * The world is then stepped frame by frame, and Flying reads the resulting projectiles from the
 * pool. Since the gun holds a pointer to that data, tests may change it after loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/render/Animator.h"
#include "game/core/PauseController.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace corvid {
namespace {

constexpr float kRadToDeg = 57.2957795f;
// Gives degrees counter-clockwise from the x axis, from -180 to 180; straight up, (0, 1), gives
// 90.
float AngleOf(rs::Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

class GunTest : public ::testing::Test, public testing::WeaponsFixture {
protected:
    GunData data;
    Gun* gun = nullptr;
    Ammo* ammo = nullptr;
    // Counts OnShoot calls, not projectiles: one call may release a whole fan.
    int shots = 0;

    /// A gun model with `muzzles` Shooters (and an animator unless told otherwise).
    rs::Entity* Model(int muzzles, bool animator = true) {
        rs::Entity* m = world.runtime().BeginTemplate("TestGunModel");
        if (animator) m->AddComponent<rs::Animator>();
        for (int i = 0; i < muzzles; ++i) world.runtime().BeginTemplate("Muzzle", m)->AddComponent<Shooter>();
        return m;
    }
    // The data is filled in before LoadGun, which needs the bullet and the model. Ammo comes last
    // because it refers to the finished gun.
    void MakeGun(int muzzles = 1) {
        data.bullet = BulletTemplate("Shot");
        data.model = Model(muzzles);
        data.shotCooldown = 0.1f;
        data.maxAmmo = 10;
        data.projectileSpeed = 10;
        rs::Entity* g = world.Create("Gun", &player->entity());
        gun = g->AddComponent<Gun>();
        gun->player = &player->entity();
        gun->LoadGun(&data);
        ammo = player->entity().AddComponent<Ammo>();
        ammo->gun = gun;
        // Ammunition is spent only through this listener, so each OnShoot call costs one round
        // however many projectiles it releases.
        gun->OnShoot.AddListener(rs::Delegate<void()>::BindLambda(ammo, [a = ammo] { a->UseAmmo(1); }));
        gun->OnShoot.AddListener(rs::Delegate<void()>::BindLambda(this, [t = this] { ++t->shots; }));
        world.Step(1);
    }
    std::vector<Projectile*> Flying() {
        std::vector<Projectile*> out;
        for (const auto& e : pool->GetAllPooledObjects("Shot")) {
            // Shots that have gone back to the pool are inactive and drop out of the list.
            if (e && e->activeSelf()) out.push_back(e->GetComponent<Projectile>());
        }
        return out;
    }
};

TEST_F(GunTest, LoadingRegistersTheBulletWithThePoolAndShotsUseIt) {
    MakeGun();
    EXPECT_EQ(pool->GetAllPooledObjects("Shot").size(), static_cast<std::size_t>(Gun::kBulletPoolSize));
    ASSERT_EQ(gun->shooters().size(), 1u);
    EXPECT_EQ(gun->gunObj()->parent(), &gun->entity());
    gun->StartShooting();
    world.Step(30);
    EXPECT_GT(Flying().size(), 3u);
    // The size is unchanged after firing, so the shots came from the pooled copies and the pool
    // did not grow.
    EXPECT_EQ(pool->GetAllPooledObjects("Shot").size(), static_cast<std::size_t>(Gun::kBulletPoolSize));
}

TEST_F(GunTest, AModelWithoutAnimatorOrShooterIsLogged) {
    data.model = Model(0, false);
    rs::Entity* g = world.Create("Gun", &player->entity());
    gun = g->AddComponent<Gun>();
    gun->player = &player->entity();
    gun->LoadGun(&data);
    // The expected text must match the logged one exactly, including the missing space after the
    // model name.
    EXPECT_TRUE(world.log().Contains("TestGunModelis missing an animator."));
    EXPECT_TRUE(world.log().Contains("TestGunModelis missing an shooter."));
    gun->StartShooting();
    world.Step(10);
    EXPECT_EQ(shots, 0);
}

TEST_F(GunTest, CadenceFollowsTheCooldownPlusOneFrame) {
    // Expected shots are the run time divided by cooldown plus one frame. The first row runs 420
    // frames, or 7 s, and 7 / (0.1 + 1/60) = 60. The second runs 5 s, and 5 / (1/120 + 1/60) =
    // 200. The third halves 0.2 s to 0.1 s and so matches the first.
    const struct {
        float cooldown;
        float fireRateBonus;
        int frames;
        int expectedShots;
    } cases[] = {
        {0.1f, 0, 420, 60},         // every 0.1 + 1/60 s: 8.57 shots a second
        {1.0f / 120, 0, 300, 200},  // half a frame: two frames out of three
        {0.2f, 1.0f, 420, 60},      // +100 % fire rate halves a 0.2 s cooldown
    };
    MakeGun();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cooldown);
        data.shotCooldown = c.cooldown;
        player->stats[StatType::FireRate].AddMultiplierBonus(c.fireRateBonus);
        // A magazine of 10 would run dry long before 60 shots. The flip and the bonus are both
        // undone at the end of the loop, so no row affects the next.
        ammo->infiniteAmmo.Flip();
        shots = 0;
        gun->StartShooting();
        world.Step(c.frames);
        gun->StopShooting();
        // One shot of tolerance covers where the run starts and ends within a firing interval.
        EXPECT_NEAR(shots, c.expectedShots, 1);
        world.Step(30);  // let the timer run out
        player->stats[StatType::FireRate].AddMultiplierBonus(-c.fireRateBonus);
        ammo->infiniteAmmo.UnFlip();
    }
}

TEST_F(GunTest, PausedGunsNeitherFireNorCountDown) {
    MakeGun();
    gun->StartShooting();
    world.Step(1);
    ASSERT_EQ(shots, 1);
    Core::PauseController::isPaused = true;
    world.Step(60);
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(gun->shotReady());
    Core::PauseController::isPaused = false;
    // The 0.1 s cooldown is six frames, so eight frames suffice for one more shot but not for two.
    world.Step(8);  // six or seven frames of countdown, then the shot
    EXPECT_EQ(shots, 2);
}

TEST_F(GunTest, FansSpreadByStepsOfSpreadOverN) {
    MakeGun();
    // Shot i leaves at -spread/2 + i * spread/n from the aim. For n = 2 and spread 20 the step is
    // 10, giving -10 and 0, so the fan is not centred. With 360 degrees the last step is left out,
    // so no two shots overlap. A count of zero or less still fires one straight shot.
    const struct {
        int n;
        float spread;
        std::vector<float> angles;
    } cases[] = {
        {2, 20, {-10, 0}},
        {4, 360, {-180, -90, 0, 90}},
        {0, 30, {0}},
        {-3, 30, {0}},
    };
    Shooter* muzzle = gun->shooters()[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // Clears the previous row's shots, which Flying would otherwise count again.
        for (Projectile* p : Flying()) p->entity().SetActive(false);
        muzzle->Shoot(gun->GetProjectileRecipe(), {0, 1}, c.n, c.spread, 0);
        std::vector<float> angles;
        for (Projectile* p : Flying()) {
            float a = AngleOf(p->move->vector()) - 90;
            // The aim is straight up, so subtracting 90 can leave values down to -270; those are
            // folded back by a full turn. The half degree of slack keeps a shot at -180 from
            // flipping to 180 through rounding.
            if (a < -180.5f) a += 360;
            angles.push_back(a);
        }
        std::sort(angles.begin(), angles.end());
        ASSERT_EQ(angles.size(), c.angles.size());
        for (std::size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 1e-3f);
    }
}

TEST_F(GunTest, TheGunAimsAtTheCursorWithinTheInaccuracy) {
    MakeGun();
    // The gun stands directly below the cursor, so the aim is 90 degrees. Aiming from the world
    // origin instead would give about 71.6.
    gun->entity().transform().SetPosition({1, 0, 0});
    // 72 pixels per unit around the screen's centre: the cursor points at world (1, 3).
    cursor.screen = {640 + 72, 360 - 3 * 72};
    gun->StartShooting();
    world.Step(1);
    const std::vector<Projectile*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_NEAR(AngleOf(flying[0]->move->vector()), 90, Gun::kInaccuracy / 2 + 1e-3f);
}

TEST_F(GunTest, TwoMuzzlesFireTwoFansAndUseTwoRounds) {
    MakeGun(2);
    data.numOfProjectiles = 3;
    data.spread = 30;
    gun->StartShooting();
    world.Step(1);
    // Each muzzle raises OnShoot once, so two rounds go from 10 to 8, while two fans of three make
    // six projectiles.
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(Flying().size(), 6u);
    EXPECT_EQ(ammo->amount(), 8);
}

TEST_F(GunTest, RecipesFollowTheStatsAndNeverGoBelowTheirFloors) {
    MakeGun();
    data.damage = 4;
    data.bounce = 1;
    data.piercing = 0;
    data.maxAmmo = 2;
    player->stats[StatType::BulletDamage].AddMultiplierBonus(0.5f);
    player->stats[StatType::Bounce].AddFlatBonus(-3);
    player->stats[StatType::Piercing].AddFlatBonus(2);
    player->stats[StatType::MaxAmmo].AddFlatBonus(-5);
    player->stats[StatType::ProjectileSize].AddMultiplierBonus(1);
    ProjectileRecipe r = gun->GetProjectileRecipe();
    EXPECT_EQ(r.objectPoolTag, "Shot");
    // The bonus gives 4 * 1.5 = 6. Bounce would be 1 - 3 = -2 and stops at 0, while the maximum
    // ammunition would be 2 - 5 = -3 and stops at 1.
    EXPECT_FLOAT_EQ(r.damage, 6);
    EXPECT_EQ(r.bounce, 0);
    EXPECT_EQ(r.piercing, 2);
    EXPECT_FLOAT_EQ(r.size, 2);
    EXPECT_EQ(gun->maxAmmo(), 1);

    // A summon gun takes the summon damage on top.
    data.isSummonGun = true;
    player->stats[StatType::SummonDamage].AddMultiplierBonus(1);
    // The two damage bonuses multiply: 4 * 1.5 * 2 = 12. Adding them up first would give 10.
    EXPECT_FLOAT_EQ(gun->GetProjectileRecipe().damage, 12);
}

TEST_F(GunTest, AmmunitionUseGainReloadAndInfiniteAmmo) {
    MakeGun();
    std::vector<int> changes;
    int reloads = 0, maxChanges = 0;
    ammo->OnAmmoChanged.AddListener(
        rs::Delegate<void(int)>::BindLambda(this, [c = &changes](int a) { c->push_back(a); }));
    ammo->OnReload.AddListener(rs::Delegate<void()>::BindLambda(ammo, [r = &reloads] { ++*r; }));
    ammo->OnMaxAmmoChanged.AddListener(rs::Delegate<void(int)>::BindLambda(gun, [m = &maxChanges](int) { ++*m; }));
    EXPECT_TRUE(ammo->fullOnAmmo());
    ammo->UseAmmo(3);
    ammo->UseAmmo(20);
    EXPECT_TRUE(ammo->outOfAmmo());
    ammo->GainAmmo(4);
    ammo->GainAmmo(40);
    ammo->infiniteAmmo.Flip();
    ammo->UseAmmo(5);
    ammo->infiniteAmmo.UnFlip();
    ammo->UseAmmo(2);
    ammo->Reload();
    // From 10: using 3 leaves 7, using 20 stops at 0, gaining 4 gives 4, gaining 40 stops at 10.
    // The use under infinite ammunition reports no change; then 2 are used and the reload refills
    // to 10.
    EXPECT_EQ(changes, (std::vector<int>{7, 0, 4, 10, 8, 10}));
    EXPECT_EQ(reloads, 1);

    // A lower maximum leaves the amount alone until the next change.
    player->stats[StatType::MaxAmmo].AddFlatBonus(-6);
    EXPECT_EQ(maxChanges, 1);
    EXPECT_EQ(ammo->amount(), 10);
    // Gaining nothing still counts as a change and applies the new limit, 10 - 6 = 4.
    ammo->GainAmmo(0);
    EXPECT_EQ(ammo->amount(), 4);
}

}  // namespace
}  // namespace corvid
