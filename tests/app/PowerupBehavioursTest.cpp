// The triggered behaviours, summons and passives as the game ships them: each template is loaded from the
// shipped data and attached under the real player of the real Battle scene, the way the attachment powerup does,
// and its rule is shown in play: counters, cooldowns, stacks, boosts that end exactly, pooled copies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/NotificationExtensions.h"
#include "game/core/PauseController.h"
#include "game/effects/SpriteTrail.h"
#include "game/elements/FreezeSystem.h"
#include "game/elements/Orbital.h"
#include "game/elements/OrbitalWeapon.h"
#include "game/elements/ShootingSummon.h"
#include "game/elements/SummonEgg.h"
#include "game/elements/ThunderAttackSummon.h"
#include "game/elements/ThunderGenerator.h"
#include "game/player/PlayerController.h"
#include "game/player/PreventDamage.h"
#include "game/powerups/AttachVisionDamage.h"
#include "game/powerups/AttackOnShoot.h"
#include "game/powerups/AutoKillBelowHP.h"
#include "game/powerups/BuffDuringHolyShield.h"
#include "game/powerups/BuffWhenStanding.h"
#include "game/powerups/DamageUpOnReload.h"
#include "game/powerups/DmgAndMSOnNotHurt.h"
#include "game/powerups/DumpAmmoPassive.h"
#include "game/powerups/FireRateOnHurt.h"
#include "game/powerups/IceShatterOnDeath.h"
#include "game/powerups/IcicleOnLastAmmo.h"
#include "game/powerups/PierceOnKill.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/ReloadRateUpOnKill.h"
#include "game/powerups/RerollPassive.h"
#include "game/powerups/ShadowClonePassive.h"
#include "game/powerups/ShootBulletsBehind.h"
#include "game/powerups/StartHalfHP.h"
#include "game/powerups/ThunderOverTime.h"
#include "game/shared/Health.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Harmful.h"
#include "game/weapons/Knockback.h"
#include "game/weapons/PersistentHarm.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileFactory.h"
#include "game/weapons/Shooter.h"
#include "game/world/BulletGlyph.h"
#include "game/world/TimeToLive.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/LogProblems.h"

namespace corvid {
namespace {

using namespace PowerupSystem;
using Player::PlayerController;

// Every test here runs in the real Battle scene, two seconds in, with the player invincible and
// the random numbers seeded. Tests attach a shipped template with Attach, drive the game with Play
// or direct calls, and compare a stat bonus with the value read before the trigger, so they hold
// whatever bonus the scene starts with.
class PowerupBehaviours : public ::testing::Test, protected rs::testing::RealGame {
protected:
    PlayerController* player = nullptr;
    Player::StatsHolder* stats = nullptr;

    void SetUp() override {
        // Seeded before the load, so random draws made while the scene loads and plays its first
        // seconds also start from the same state.
        rs::Random::Seed(11);
        ASSERT_TRUE(Load("Battle"));
        Play(2);
        // The tests below reckon in game seconds, so a scene that is paused or slowed at this
        // point would make their durations meaningless.
        ASSERT_EQ(rs::Time::timeScale(), 1);
        player = PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        stats = &player->stats;
        player->playerHealth->isInvincible = true;  // the scene's own enemies must not end the test
    }
    // A test whose own checks pass still fails here if the run logged a problem. GoogleTest calls
    // this even after a fatal failure in SetUp or in the body.
    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    /// A copy of the shipped template under the player at its origin; returns its T.
    template <class T>
    T* Attach(const std::string& path, bool settle = true) {
        rs::Entity* prefab = rs::Assets::LoadTemplate(path);
        // EXPECT instead of ASSERT, because a GoogleTest ASSERT returns without a value and so
        // can't stand in a function that returns a pointer. The failure is recorded and the caller
        // gets null.
        EXPECT_NE(prefab, nullptr) << path;
        if (!prefab) return nullptr;
        rs::Entity* copy = host.runtime().Instantiate(*prefab, &player->entity());
        copy->transform().SetLocalPosition({0, 0, 0});
        T* t = copy->GetComponentInChildren<T>(true);
        EXPECT_NE(t, nullptr) << path;
        // A moment of game time lets the new behaviour run before the test looks at it. A caller
        // that must change a field before any frame passes false, as the dragon test does with
        // secondsToHatch.
        if (settle) Play(0.05f);
        return t;
    }
    // The offset is counted from the player, so an enemy placed after the player has moved stands
    // near the new position. The long fight at the end is the one caller that passes false for
    // hold.
    rs::Entity* Enemy(rs::Vec2 offset, bool hold = true) {
        return rs::testing::PlaceEnemy("enemies/tank", player->entity(), offset, hold);
    }
    void QuietBattle() { rs::testing::QuietBattle(*this); }
    float Bonus(StatType s) const { return (*stats)[s].multiplierBonus(); }
    // One hit of 1 with invincibility lifted just for that call. Health is then filled up
    // directly, so a test can hurt the player repeatedly without the hits adding up to a death.
    void Hurt() {
        player->playerHealth->isInvincible = false;
        player->playerHealth->HPChange(-1);
        player->playerHealth->HP = player->playerHealth->maxHP();
        player->playerHealth->isInvincible = true;
    }
};

// A counting attack on the real gun: the counter of every shot-triggered attack.
class CountingAttack : public AttackOnShoot {
public:
    int attacks = 0;

protected:
    void Attack() override { ++attacks; }
};

// The shots are bare OnShoot events on the player's gun. With 3 shots per attack, 8 shots attack
// at the 3rd and the 6th and leave 2 over, so the count is 2; with 4 per attack, 2 shots give
// none.
TEST_F(PowerupBehaviours, AShotTriggeredAttackComesEveryNthShot) {
    struct Case {
        int shotsPerAttack, shots, attacks;
    };
    for (const Case c : {Case{1, 9, 9}, Case{3, 9, 3}, Case{3, 8, 2}, Case{4, 2, 0}}) {
        // A fresh entity for each case, so the shots left over from one case don't count towards
        // the next.
        rs::Entity* e = host.runtime().CreateEntity("Counter", &player->entity());
        auto* counter = e->AddComponent<CountingAttack>();
        counter->shotsPerAttack = c.shotsPerAttack;
        Play(0.05f);
        for (int i = 0; i < c.shots; ++i) player->gun->OnShoot.Invoke();
        EXPECT_EQ(counter->attacks, c.attacks) << c.shotsPerAttack << " per attack, " << c.shots << " shots";
        rs::Destroy(e);
        Play(0.05f);
    }
}

// The angles follow -spread / 2 + i * spread / n, which leaves out the far edge. For 4 bullets
// over 40 degrees the step is 10, giving -20, -10, 0 and 10, not 20; a single bullet over 30
// degrees flies at -15.
TEST_F(PowerupBehaviours, BulletsBehindFanFromTheBackDirection) {
    struct Case {
        int n;
        float spread;
        std::vector<float> angles;
    };
    for (const Case& c : {Case{4, 40, {-20, -10, 0, 10}}, Case{2, 30, {-15, 0}}, Case{1, 30, {-15}}}) {
        for (int i = 0; i < c.n; ++i) EXPECT_FLOAT_EQ(ShootBulletsBehind::FanAngle(i, c.n, c.spread), c.angles[i]);
    }
}

// With D as the duration, the reloads come at 0 and 0.5 D. The check at 1.25 D is past the end of
// a boost timed from the first reload but only 0.75 D after the second; at 1.75 D the boost must
// be gone.
TEST_F(PowerupBehaviours, AReloadBoostsDamageOnceAndEndsAfterTheLastReload) {
    auto* boost = Attach<PowerupSystems::DamageUpOnReload>("powerups/damage_up_on_reload");
    const float before = Bonus(StatType::BulletDamage);
    player->ammo->Reload();
    Play(boost->duration * 0.5f);
    player->ammo->Reload();
    EXPECT_FLOAT_EQ(Bonus(StatType::BulletDamage), before + boost->damageBonus) << "the second reload adds nothing";
    Play(boost->duration * 0.75f);
    EXPECT_FLOAT_EQ(Bonus(StatType::BulletDamage), before + boost->damageBonus) << "timed from the last reload";
    Play(boost->duration * 0.5f);
    EXPECT_FLOAT_EQ(Bonus(StatType::BulletDamage), before);
}

TEST_F(PowerupBehaviours, KillsStackReloadSpeedUntilTheReloadSpendsThem) {
    auto* stacks = Attach<PowerupSystems::ReloadRateUpOnKill>("powerups/reload_rate_up_on_kill");
    const float before = Bonus(StatType::ReloadRate);
    for (int i = 0; i < 3; ++i) {
        Health* h = Enemy({4.0f + i, 4})->GetComponent<Health>();
        // Taking away exactly the current health kills the enemy through the ordinary health
        // change, so the kill is announced as in play, whatever health the template gives it.
        h->HPChange(-h->HP);
    }
    EXPECT_EQ(stacks->_stacks, 3);
    // Compared with a tolerance, because the bonus is built up and taken down in several float
    // additions that needn't cancel to the last bit.
    EXPECT_NEAR(Bonus(StatType::ReloadRate), before + 3 * stacks->bonusPerStack, 1e-5);
    player->ammo->Reload();
    // No time is played after the reload, so the stacks must be spent within the Reload call
    // itself.
    EXPECT_NEAR(Bonus(StatType::ReloadRate), before, 1e-5);
    EXPECT_EQ(stacks->_stacks, 0);
}

// The threshold is inclusive: at 0.2 of a maximum of 100, an enemy with 20 hit points dies and one
// with 21 lives.
TEST_F(PowerupBehaviours, ABulletFinishesOffAnEnemyAtOrBelowTheThreshold) {
    auto* kill = Attach<AutoKillBelowHP>("powerups/auto_kill_below_hp");
    kill->autoKillPercent = 0.2f;
    // The bullet is only the sender of the impact notification posted below. It starts 30 units
    // from the player, well away from the enemy at (-6, 6), so a real collision doesn't decide the
    // result.
    Projectile* bullet = ProjectileFactory::SharedInstance->SpawnProjectile(
        player->gun->GetProjectileRecipe(), {0, -1}, player->transform().position() + rs::Vec3{0, 30, 0});
    ASSERT_NE(bullet, nullptr);
    struct Case {
        int hp;
        bool killed;
    };
    for (const Case c : {Case{20, true}, Case{21, false}}) {
        rs::Entity* enemy = Enemy({-6, 6});
        Health* h = enemy->GetComponent<Health>();
        h->SetMaxHP(100);
        // Set after the maximum, so the enemy has exactly this case's hit points whatever SetMaxHP
        // does to the current health.
        h->HP = c.hp;
        PostNotification(bullet, Projectile::ImpactEvent, enemy);
        EXPECT_EQ(h->isDead(), c.killed) << c.hp << " of 100";
        enemy->SetActive(false);
    }
}

// Here the bullet really flies: it starts 3.5 units above the player and heads up to an enemy at
// 5, so 0.3 s must be enough to reach it.
TEST_F(PowerupBehaviours, AKillingBulletFliesOnAndAWoundingOneStops) {
    Attach<PierceOnKill>("powerups/pierce_on_kill");
    struct Case {
        int hp;
        bool fliesOn;
    };
    for (const Case c : {Case{1, true}, Case{100000, false}}) {
        rs::Entity* enemy = Enemy({0, 5});
        enemy->GetComponent<Health>()->SetMaxHP(c.hp);
        Projectile* bullet = ProjectileFactory::SharedInstance->SpawnProjectile(
            player->gun->GetProjectileRecipe(), {0, 1}, player->transform().position() + rs::Vec3{0, 3.5f, 0});
        ASSERT_NE(bullet, nullptr);
        // With no bounces and no piercing of its own, the bullet has just the powerup to thank if
        // it is still active after the hit.
        bullet->bounce = 0;
        bullet->piercing = 0;
        Play(0.3f);
        EXPECT_EQ(bullet->entity().activeInHierarchy(), c.fliesOn) << "enemy with " << c.hp << " hit points";
        // Both are switched off before the next case; otherwise a bullet still in flight or the
        // enemy that survived could take part in it.
        bullet->entity().SetActive(false);
        enemy->SetActive(false);
        Play(0.05f);
    }
}

// The same timing as for the reload boost: the first check after the second hurt rules out two
// boosts added together, the next falls 1.25 durations after the first hurt and 0.75 after the
// second, and the last comes when both have run out.
TEST_F(PowerupBehaviours, BeingHurtTwiceGivesOneBoostFromTheSecondHurtThatEndsExactly) {
    auto* rush = Attach<FireRateOnHurt>("powerups/fire_rate_on_hurt");
    // Both rates are read beforehand, because the end of the boost must leave the reload rate
    // where it was as well as the fire rate.
    const float fire = Bonus(StatType::FireRate), reload = Bonus(StatType::ReloadRate);
    Hurt();
    Play(rush->duration * 0.5f);
    Hurt();
    EXPECT_FLOAT_EQ(Bonus(StatType::FireRate), fire + rush->fireRateBoost);
    Play(rush->duration * 0.75f);
    EXPECT_FLOAT_EQ(Bonus(StatType::FireRate), fire + rush->fireRateBoost) << "the boost counts from the second hurt";
    Play(rush->duration * 0.5f);
    EXPECT_FLOAT_EQ(Bonus(StatType::FireRate), fire);
    EXPECT_FLOAT_EQ(Bonus(StatType::ReloadRate), reload);
}

TEST_F(PowerupBehaviours, UnhurtStacksShowTheTrailFromHalfTheStacksAndAHurtTakesThemAll) {
    struct Case {
        int maxTicks, trailFromTick;
    };
    // Half the stacks is an integer division: with 5 stacks the trail starts at 5 / 2 = 2. With 1
    // stack the half is 0, and the trail shows at the first stack.
    for (const Case c : {Case{5, 2}, Case{1, 1}}) {
        auto* bold = Attach<DmgAndMSOnNotHurt>("powerups/dmg_and_ms_on_not_hurt");
        ASSERT_NE(bold->spriteTrail.get(), nullptr) << "the player's body carries the trail";
        bold->maxTicks = c.maxTicks;
        // Shortened so that each Play(0.5f) in the loop below covers one tick.
        bold->secsPerTick = 0.5f;
        const float before = Bonus(StatType::BulletDamage);
        for (int tick = 1; tick <= c.maxTicks; ++tick) {
            Play(0.5f);
            EXPECT_EQ(bold->_ticks, tick);
            EXPECT_EQ(bold->spriteTrail->mbEnabled, tick >= c.trailFromTick) << "tick " << tick << " of " << c.maxTicks;
        }
        // Enough time for two more ticks, so a counter without a cap would go past maxTicks.
        Play(1.0f);
        EXPECT_EQ(bold->_ticks, c.maxTicks) << "no stack beyond the last";
        Hurt();
        EXPECT_NEAR(Bonus(StatType::BulletDamage), before, 1e-5);
        EXPECT_FALSE(bold->spriteTrail->mbEnabled);
        // A copy left alive would go on stacking on the same player's stats and switching the same
        // trail during the next case.
        rs::Destroy(&bold->entity());
        Play(0.05f);
    }
}

// Three tick lengths more than needed are played, so the cap is tested and not merely reached.
TEST_F(PowerupBehaviours, StandingStillStacksDamageUpToTheCapAndAnyStepLosesIt) {
    auto* stand = Attach<BuffWhenStanding>("powerups/buff_when_standing");
    const float before = Bonus(StatType::BulletDamage);
    Play(stand->secsPerTick * (stand->maxTicks + 3));
    EXPECT_EQ(stand->_ticks, stand->maxTicks);
    EXPECT_NEAR(Bonus(StatType::BulletDamage), before + stand->maxTicks * stand->damageBoostPerTick, 1e-5);
    const rs::Vec3 p = player->transform().position();
    // The player is shifted by a thousandth of a unit without any input. The stacks must therefore
    // depend on the position itself, and a single frame is enough to lose them all.
    player->transform().SetPosition({p.x + 0.001f, p.y, p.z});
    Play(1.0f / 60);
    EXPECT_EQ(stand->_ticks, 0);
    EXPECT_NEAR(Bonus(StatType::BulletDamage), before, 1e-5);
}

TEST_F(PowerupBehaviours, TheShieldBuffHoldsExactlyWhileTheShieldIsUp) {
    QuietBattle();
    Health* health = player->playerHealth.get();
    health->isInvincible = false;  // the shield comes up only once nothing else makes the player invincible
    Attach<Player::PreventDamage>("powerups/holy_shield");
    auto* shield = player->GetComponentInChildren<Player::PreventDamage>();
    Play(0.1f);
    ASSERT_TRUE(shield->isActive);
    const float before = Bonus(StatType::MoveSpeed);
    // Attached while the shield is already up, so the buff has to read the present state and can't
    // just wait for the next time the shield rises.
    auto* buff = Attach<BuffDuringHolyShield>("powerups/buff_during_holy_shield");
    EXPECT_FLOAT_EQ(Bonus(StatType::MoveSpeed), before + buff->movespeedMulti) << "the shield is up at the start";
    // No time passes between the hit and the two checks: the shield takes the damage and the buff
    // ends within this call.
    health->HPChange(-1);
    EXPECT_EQ(health->HP, health->maxHP()) << "the shield took the hit";
    EXPECT_FLOAT_EQ(Bonus(StatType::MoveSpeed), before);
    // The shield still counts as active during its grace time after a hit, so isActive is checked
    // once that has run out, and the cooldown is waited for after that.
    Play(Player::PreventDamage::kGraceSeconds + 0.1f);
    EXPECT_FALSE(shield->isActive);
    Play(shield->cooldownTime + 0.5f);
    ASSERT_TRUE(shield->isActive);
    EXPECT_FLOAT_EQ(Bonus(StatType::MoveSpeed), before + buff->movespeedMulti);
}

TEST_F(PowerupBehaviours, HalfTheMaximumHealthGoesAtTheStart) {
    Health* health = player->playerHealth.get();
    health->isInvincible = false;
    // An odd maximum tells two rules apart: taking away half of 5, rounded down to 2, leaves 3,
    // while setting health to half of 5 would leave 2.
    health->SetMaxHP(5);
    health->HP = 5;
    Attach<StartHalfHP>("powerups/start_half_hp");
    EXPECT_EQ(health->HP, 3) << "5 integer-divided by 2 is 2";
    health->isInvincible = true;
}

TEST_F(PowerupBehaviours, OnlyAnEnemyThatDiesFrozenShatters) {
    auto* shatter = Attach<IceShatterOnDeath>("powerups/ice_shatter_on_death");
    // Counts the pool's copies that are in use. An entry of the pool can be null, so each one is
    // tested before it is asked anything.
    auto active = [] {
        int n = 0;
        for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("IceBurst"))
            n += e && e->activeInHierarchy();
        return n;
    };
    rs::Entity* warm = Enemy({5, 0});
    Health* h = warm->GetComponent<Health>();
    h->HPChange(-h->HP);
    EXPECT_EQ(active(), 0);
    rs::Entity* cold = Enemy({-5, 0});
    // Frozen for 5 s and killed at once with no play in between, so the enemy is sure to be frozen
    // when it dies. The warm enemy before it dies the same way but leaves no burst.
    FreezeSystem::SharedInstance->Freeze(cold, 5);
    h = cold->GetComponent<Health>();
    // Read before the kill, because the burst's damage is a share of the dead enemy's maximum
    // health, rounded down.
    const int maxHP = h->maxHP();
    h->HPChange(-h->HP);
    ASSERT_EQ(active(), 1);
    for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("IceBurst")) {
        if (e && e->activeInHierarchy()) {
            EXPECT_EQ(e->GetComponent<Harmful>()->damageAmount,
                      static_cast<int>(std::floor(shatter->shatterPercentDamage * maxHP)));
        }
    }
}

TEST_F(PowerupBehaviours, TheStormStrikesOnlyInsideItsRange) {
    auto* storm = Attach<ThunderOverTime>("powerups/thunder_over_time");
    QuietBattle();
    std::vector<rs::Entity*> struck;
    struct Observer {
        std::vector<rs::Entity*>* out;
        // The second argument of a thunder hit is the struck entity; the sender is ignored, so
        // strikes from any source are recorded.
        void On(const NotificationArg&, const NotificationArg& e) { out->push_back(e.As<rs::Entity>()); }
    } observer{&struck};
    const auto handler = NotificationHandler::Bind(&observer, &Observer::On);
    AddObserver(&observer, handler, ThunderGenerator::ThunderHitEvent);
    // The two enemies stand 2 units either side of the limit in x and level with the player. Two
    // and a half cooldowns leave time for more than one strike, so the empty list means that the
    // range kept the far enemy out.
    rs::Entity* far = Enemy({storm->rangeX + 2, 0});
    Play(storm->cooldown * 2.5f);
    EXPECT_TRUE(struck.empty()) << "nothing inside the range, nothing struck";
    rs::Entity* near = Enemy({storm->rangeX - 2, 0});
    Play(storm->cooldown * 2.5f);
    // Removed before the ASSERT below, which returns at once on failure. The observer lives on
    // this function's stack, so a registration left behind would point to a dead object. The same
    // handler value is passed as was used to add it.
    RemoveObserver(&observer, handler, ThunderGenerator::ThunderHitEvent);
    ASSERT_FALSE(struck.empty());
    for (rs::Entity* e : struck) {
        EXPECT_EQ(e, near);
        EXPECT_NE(e, far);
    }
}

TEST_F(PowerupBehaviours, TheBurningLightGoesWhereThePlayerGoes) {
    QuietBattle();
    Attach<AttachVisionDamage>("powerups/attach_vision_damage");
    const rs::Vec3 p = player->transform().position();
    // The enemy is placed after this move and 3 units further on, so it stands 15 units in x from
    // where the light was attached. It can burn only if the light came along.
    player->transform().SetPosition({p.x + 12, p.y, p.z});
    Play(0.2f);
    Health* h = Enemy({3, 0.6f})->GetComponent<Health>();
    const int before = h->HP;
    Play(2.5f);
    EXPECT_LT(h->HP, before) << "an enemy in the light where the player now stands burns";
}

TEST_F(PowerupBehaviours, SummonsReadTheSummonStatsLive) {
    auto* wisp = Attach<ThunderAttackSummon>("powerups/storm_wisp");
    wisp->attackCooldown = 2;
    EXPECT_FLOAT_EQ(wisp->finalAttackCooldown(), 2);
    (*stats)[StatType::SummonAttackSpeed].AddMultiplierBonus(1);
    // The cooldown is divided by the speed factor: a bonus of 1 doubles the speed and turns 2 s
    // into 1 s, with no new attach and no frame played.
    EXPECT_FLOAT_EQ(wisp->finalAttackCooldown(), 1);

    auto* blade = Attach<OrbitalWeapon>("powerups/orbiting_blade");
    struct Case {
        float multiplier, gunDamage;
        int taken;
    };
    // The gun's damage comes from the stats: a flat bonus on a base of 1 gives the cases' damage.
    const float gunBase = player->gun->damage();
    // Contact damage rounds up: 1.5 x 10 is exactly 15, while 1.5 x 10.2 is 15.3 and counts as 16.
    for (const Case c : {Case{1.5f, 10, 15}, Case{1.5f, 10.2f, 16}}) {
        Player::StatMod& dmg = (*stats)[StatType::BulletDamage];
        // The bonus is added to the factor 1, so adding factor - 1 brings the gun from gunBase to
        // this case's damage. The opposite amount is added after the check, so the next case
        // starts from the same base.
        const float factor = c.gunDamage / gunBase;
        dmg.AddMultiplierBonus(factor - 1);
        blade->baseDamageMultiplier = c.multiplier;
        EXPECT_EQ(blade->ContactDamage(), c.taken) << c.multiplier << " x " << c.gunDamage;
        dmg.AddMultiplierBonus(1 - factor);
    }
    // The attack speed bonus added for the wisp above is still in force here, so the orbital has
    // to turn faster than its base speed.
    EXPECT_FLOAT_EQ(blade->orbital->rotationSpeed,
                    (*stats)[StatType::SummonAttackSpeed].Modify(blade->baseRotationSpeed))
        << "the orbital follows the attack speed";
}

TEST_F(PowerupBehaviours, AThunderSummonStrikesTheOnlyEnemyInRangeEveryTime) {
    auto* wisp = Attach<ThunderAttackSummon>("powerups/storm_wisp");
    QuietBattle();
    rs::Entity* enemy = Enemy({1.5f, 1.5f});
    int strikes = 0;
    struct Observer {
        int* n;
        rs::Entity* target;
        // Counts strikes on the one target, so a thunder that hit something else would leave the
        // total short of 3.
        void On(const NotificationArg&, const NotificationArg& e) { *n += e.As<rs::Entity>() == target; }
    } observer{&strikes, enemy};
    const auto handler = NotificationHandler::Bind(&observer, &Observer::On);
    AddObserver(&observer, handler, ThunderGenerator::ThunderHitEvent);
    wisp->thundersPerAttack = 3;
    // The timer counts up to the cooldown. Setting it there makes the attack fall due in the
    // single frame played next, so the three strikes come from one attack.
    wisp->_timer = wisp->finalAttackCooldown();
    Play(1.0f / 60);
    RemoveObserver(&observer, handler, ThunderGenerator::ThunderHitEvent);
    EXPECT_EQ(strikes, 3);
}

TEST_F(PowerupBehaviours, TheDragonHatchesAfterItsShowAndShootsAFanAtEnemies) {
    // Not settled, so secondsToHatch is in place before the egg's first frame and the 1.5 s below
    // are counted from its start.
    auto* egg = Attach<SummonEgg>("powerups/dragon", false);
    egg->secondsToHatch = 1;
    auto* dragon = egg->summon.get();
    Play(1.5f);
    EXPECT_FALSE(dragon->entity().activeSelf()) << "still hatching at 1.5 s";
    Play(0.2f);
    EXPECT_TRUE(dragon->entity().activeSelf()) << "hatched after about 1.6 s";
    EXPECT_FALSE(egg->entity().activeSelf());

    // The egg holds its summon as a base type. The cast isn't checked at run time and relies on
    // this template's summon being a ShootingSummon.
    auto* shooter = static_cast<ShootingSummon*>(dragon);
    shooter->numProjectiles = 3;
    std::vector<rs::Vec2> flights;
    struct Observer {
        std::vector<rs::Vec2>* out;
        void On(const NotificationArg&, const NotificationArg& e) {
            if (auto* p = e.As<Projectile>()) out->push_back(p->move->vector());
        }
    } observer{&flights};
    const auto handler = NotificationHandler::Bind(&observer, &Observer::On);
    // Bound to the dragon's own shooter as sender, so shots from the player's gun don't get into
    // the list.
    AddObserver(&observer, handler, Shooter::BulletShotEvent, shooter->shooter.get());
    shooter->Shoot({1, 0});
    RemoveObserver(&observer, handler, Shooter::BulletShotEvent, shooter->shooter.get());
    ASSERT_EQ(flights.size(), 3u);
    // Degrees from the aim along +x. The three shots are 10 apart and start at -15, so the fan
    // isn't symmetrical: its last shot is at 5, not 15.
    const float expected[] = {-15, -5, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(std::atan2(flights[i].y, flights[i].x) * rs::kRadToDeg, expected[i], 0.01f);
    }
}

TEST_F(PowerupBehaviours, ReleasedIciclesFlyOutAfreshEachTime) {
    auto* icicles = Attach<IcicleOnLastAmmo>("powerups/icicle_on_last_ammo");
    // The second round is the real check: an icicle from the pool that added its new direction to
    // the old one would no longer have a movement vector of length 1.
    for (int round = 0; round < 2; ++round) {
        player->ammo->UseAmmo(player->ammo->amount());
        int out = 0;
        for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("Icicle")) {
            if (!e || !e->activeInHierarchy()) continue;
            ++out;
            EXPECT_NEAR(e->GetComponent<MoveComponent2D>()->vector().Length(), 1.0f, 1e-4) << "round " << round;
        }
        EXPECT_GE(out, icicles->numIcicles);
        player->ammo->Reload();
        Play(4.0f);  // their lifetime ends; the next round reuses them
    }
}

// The areas that throw the crowd back (the reload's shockwave, the burning blast, the ice burst, the glyph's push)
// pass through the enemies and push each one that enters them away from their centre through its knock-back, as
// hard as the template says; an enemy immune to knock-back stays put; and a copy that comes back (the next
// reload, the pool's next blast) pushes what enters it again, from where things stand now.
TEST_F(PowerupBehaviours, EveryPusherThrowsBackTheEnemiesEnteringItButNotTheImmuneAndAgainInItsNextLife) {
    struct Case {
        const char* name;
        const char* path;
        bool onPlayer;  // attached to the player like its powerup; otherwise a copy on the ground nearby
    };
    const Case cases[] = {
        {"reload shockwave", "powerups/damage_up_on_reload", true},
        {"burning blast", "powerups/burning_blast", false},
        {"ice burst", "powerups/ice_burst", false},
        {"glyph's push", "runes/bullet_glyph", false},
    };
    QuietBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rs::Entity* prefab = rs::Assets::LoadTemplate(c.path);
        ASSERT_NE(prefab, nullptr);
        rs::Entity* root = host.runtime().Instantiate(*prefab, c.onPlayer ? &player->entity() : nullptr);
        Knockback* push = root->GetComponentInChildren<Knockback>(true);
        ASSERT_NE(push, nullptr);
        rs::Entity& area = push->entity();
        ASSERT_TRUE(area.GetComponent<rs::Collider2D>()->isTrigger) << "a solid body would be swept against each enemy";
        if (auto* glyph = root->GetComponent<BulletGlyph>()) glyph->SetEnabled(false);  // only its push here
        Harmful* harm = area.GetComponent<Harmful>();
        if (harm && harm->damageAmount == 0) harm->damageAmount = 5;  // the ice burst's is set by its powerup
        if (!c.onPlayer) {
            root->transform().SetPosition(player->transform().position() + rs::Vec3{0, 4, 0});
            root->SetActive(true);
        }
        // Switched off while the enemies are put in place, so that switching it on is the start of
        // a life and both enemies enter it at that moment.
        area.SetActive(false);
        Play(0.05f);
        // Taken from the area and not from the root, since the two may be apart, and relative to
        // the player, because PlaceEnemy expects such an offset.
        const rs::Vec2 centre = area.transform().position().xy() - player->transform().position().xy();
        // The chaser changes sides for the second life, so a push direction remembered from the
        // first life would send it the wrong way. The tank stands opposite at the same distance.
        for (const float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(side > 0 ? "first life" : "next life, the chaser on the other side");
            // Inside the smallest area and level with its centre, standing still.
            rs::Entity* chaser =
                rs::testing::PlaceEnemy("enemies/chaser", player->entity(), centre + rs::Vec2{side, 0});
            rs::Entity* tank = rs::testing::PlaceEnemy("enemies/tank", player->entity(), centre - rs::Vec2{side, 0});
            ASSERT_TRUE(tank->GetComponent<MoveComponent2D>()->knockbackImmune);
            // Keeps the area's damage from killing the tank, which must still be there for its
            // speed to be read.
            tank->GetComponent<Health>()->isInvincible = true;
            Health* hp = chaser->GetComponent<Health>();
            // Enough health to survive the hit, so the damage can be read exactly from what is
            // missing.
            hp->SetMaxHP(1000);
            Play(0.04f);
            area.SetActive(true);
            Play(0.06f);
            const rs::Vec2 v = chaser->GetComponent<MoveComponent2D>()->vector();
            // The part of the speed that points away from the centre must be over 99% of the
            // whole, which allows about 8 degrees of deviation.
            EXPECT_GT(v.x * side, 0.99f * v.Length()) << "pushed away from the centre";
            // The speed may have dropped since the push but can't exceed it: with a force of 10,
            // anything above 6 and up to 10 passes.
            EXPECT_GT(v.Length(), 0.6f * push->knockbackForce);
            EXPECT_LE(v.Length(), push->knockbackForce + 1e-3f);
            EXPECT_EQ(tank->GetComponent<MoveComponent2D>()->vector().Length(), 0.0f) << "immune to knock-back";
            EXPECT_EQ(hp->maxHP() - hp->HP, harm ? harm->damageAmount : 0) << "one hit on entering";
            area.SetActive(false);
            chaser->SetActive(false);
            tank->SetActive(false);
        }
        // Removed with its area before the next pusher comes, so that two of them can't act on the
        // same enemies.
        host.runtime().Destroy(root);
    }
}

TEST_F(PowerupBehaviours, ASkillCooldownCountsOnlyUnpausedTime) {
    auto* dash = Attach<CharacterPassives::ShadowClonePassive>("passives/shadow_clone");
    dash->cooldown = 5;
    dash->OnRightSk();
    EXPECT_FALSE(dash->ready());
    Core::PauseController::SharedInstance->Pause();
    // Twice the 5 s cooldown goes by while paused, so a timer that ran on would be ready. After
    // that, 4.9 s aren't enough and 5.1 s are.
    Play(10);
    Core::PauseController::SharedInstance->UnPause();
    EXPECT_FALSE(dash->ready()) << "menus do not count";
    Play(4.9f);
    EXPECT_FALSE(dash->ready());
    Play(0.2f);
    EXPECT_TRUE(dash->ready());
}

TEST_F(PowerupBehaviours, ADashDoublesTheSpeedForItsTimeAndLeavesTheShadowWhereThePlayerStood) {
    auto* dash = Attach<CharacterPassives::ShadowClonePassive>("passives/shadow_clone");
    dash->dashSpeedMulti = 2;
    const float speed = player->movementSpeed;
    // The place is read from the sprite, not from the player's own transform, and before the dash,
    // since the shadow has to stay where the player was drawn.
    const rs::Vec3 stood = player->playerSprite->transform().position();
    dash->OnRightSk();
    EXPECT_FLOAT_EQ(player->movementSpeed, speed * 2);
    rs::Entity* clone = dash->shadowClone.get();
    ASSERT_TRUE(clone->activeInHierarchy());
    EXPECT_NEAR(clone->transform().position().x, stood.x, 1e-4);
    EXPECT_NEAR(clone->transform().position().y, stood.y, 1e-4);
    Play(dash->dashDuration + 0.05f);
    EXPECT_FLOAT_EQ(player->movementSpeed, speed) << "exactly the former speed";
    // The shadow appeared when the dash began, so with the dash time already played, this is more
    // than its whole lifetime.
    Play(dash->shadowCloneLifetime->lifetime);
    EXPECT_FALSE(clone->activeInHierarchy());
}

TEST_F(PowerupBehaviours, TheSprayHoldsThePlayerAndEmptiesTheMagazineToTheLastShot) {
    auto* spray = Attach<CharacterPassives::DumpAmmoPassive>("passives/dump_ammo");
    struct Case {
        int ammo;
    };
    for (const Case c : {Case{1}, Case{6}}) {
        player->ammo->Reload();
        // From a full magazine, all but c.ammo units are used up, so each case starts with exactly
        // the number it names.
        player->ammo->UseAmmo(player->ammo->amount() - c.ammo);
        ASSERT_EQ(player->ammo->amount(), c.ammo);
        spray->OnRightSk();
        // With a single unit the first shot is also the last and the spray may be over at once, so
        // the state during a spray is checked just for the larger case.
        if (c.ammo > 1) {
            EXPECT_TRUE(spray->isSpraying());
            EXPECT_TRUE(player->disableAction.value());
            EXPECT_TRUE(player->disableAnimation.value());
            EXPECT_FALSE(player->gun->gunObj()->activeSelf());
        }
        // At most 600 frames, or 10 s: a spray that doesn't end fails the next check and doesn't
        // hang the run.
        for (int i = 0; i < 600 && spray->isSpraying(); ++i) Play(1.0f / 60);
        EXPECT_FALSE(spray->isSpraying());
        EXPECT_EQ(player->ammo->amount(), 0) << "the final shot spends the last unit";
        EXPECT_FALSE(player->disableAction.value());
        EXPECT_FALSE(player->disableAnimation.value());
        EXPECT_TRUE(player->gun->gunObj()->activeSelf());
        // Clears the skill's cooldown, so that the next case can start a spray without waiting for
        // it.
        spray->_timer = 0;
    }
}

TEST_F(PowerupBehaviours, TheRerollPassiveShowsTheRerollButtonOnEveryLevelUp) {
    // CanReroll is shared by the whole process, so this also shows that nothing from an earlier
    // test has left it on.
    EXPECT_FALSE(PowerupGenerator::CanReroll);
    Attach<CharacterPassives::RerollPassive>("passives/reroll");
    EXPECT_TRUE(PowerupGenerator::CanReroll);
}

}  // namespace
}  // namespace corvid

namespace corvid {
namespace {

// Every powerup of both pools, and every passive, taken at once by the real player, then a fight: the log stays
// clean and the behaviours are seen at work (a summon attacks, a kill leaves a soul, a timed growth ticks).
TEST_F(PowerupBehaviours, EveryPowerupOfBothPoolsAndEveryPassiveFightsWithACleanLog) {
    auto* generator = FindInScene<PowerupGenerator>();
    ASSERT_NE(generator, nullptr);
    // A copy of the list, so adding the second pool to it leaves the generator's own pool as it
    // was.
    std::vector<Powerup*> all = generator->powerupPool;
    all.insert(all.end(), generator->devilPool.begin(), generator->devilPool.end());
    // Guards against pools that came up short or empty, with which the fight below would prove
    // very little.
    ASSERT_GE(all.size(), 70u);
    for (Powerup* p : all) p->ApplyAndNotify(player->entity());
    auto* spray = Attach<CharacterPassives::DumpAmmoPassive>("passives/dump_ammo");
    auto* dash = Attach<CharacterPassives::ShadowClonePassive>("passives/shadow_clone");
    Attach<CharacterPassives::RerollPassive>("passives/reroll");

    ShootingSummon* dragon = ShootingSummon::FindLast(player->entity(), "Dragon");
    ASSERT_NE(dragon, nullptr);
    // Read before the fight, because the dragon is expected to raise its own base damage as time
    // passes.
    const int dragonDamage = dragon->baseDamage;
    int dragonShots = 0;
    struct Observer {
        int* shots;
        const Shooter* mouth;
        // Registered for shots from every shooter, so the sender is compared here and just the
        // dragon's are counted.
        void On(const NotificationArg& sender, const NotificationArg&) { *shots += sender.As<Shooter>() == mouth; }
    } observer{&dragonShots, dragon->shooter.get()};
    const auto handler = NotificationHandler::Bind(&observer, &Observer::On);
    AddObserver(&observer, handler, Shooter::BulletShotEvent);

    // The bot fights and takes the level-ups the kills bring, so the battle keeps running.
    app::AutoplayBot bot(host);
    // Thirty seconds of 60 frames, with 6 new enemies a second, 180 in all. The spray comes at
    // seconds 2, 8, 14, 20 and 26 and the dash at 5, 11, 17, 23 and 29, so the two skills are
    // started 3 s apart.
    for (int second = 0; second < 30; ++second) {
        for (int i = 0; i < 6; ++i) Enemy({rs::Random::Range(-7.0f, 7.0f), rs::Random::Range(-5.0f, 5.0f)}, false);
        if (second % 6 == 2) spray->OnRightSk();
        if (second % 6 == 5) dash->OnRightSk();
        for (int frame = 0; frame < 60; ++frame) {
            // The bot acts before the tick, so its choice takes effect in that same frame.
            bot.Drive();
            host.runtime().Tick(1.0f / 60.0f);
        }
    }
    RemoveObserver(&observer, handler, Shooter::BulletShotEvent);

    EXPECT_GT(dragonShots, 0) << "the dragon hatched and shot";
    EXPECT_GT(dragon->baseDamage, dragonDamage) << "the dragon grew with time";
    int souls = 0;
    for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("Soul")) {
        // A pooled copy counts as a soul once it has a player, so copies in the pool that have
        // none don't make the check pass.
        if (auto* s = e ? e->GetComponent<Summon>() : nullptr) souls += s->player != nullptr;
    }
    EXPECT_GT(souls, 0) << "kills left souls";
    EXPECT_TRUE(PowerupGenerator::CanReroll);
}

}  // namespace
}  // namespace corvid

#include "engine/ui/Button.h"
#include "game/battle/GameController.h"
#include "game/battle/PowerupMenuState.h"
#include "game/player/CharacterData.h"
#include "game/player/PlayerXP.h"
#include "game/powerups/SkillButtonSlot.h"
#include "game/progression/Loadout.h"

namespace corvid {
namespace {

// Each passive brought into the battle by the character of the roster that has it, as the loadout initializer
// attaches it: the skills take the touch screen's skill button, the reroll passive shows the level-up menu's
// reroll button.
class PassiveOnACharacter : public ::testing::TestWithParam<const char*>, protected rs::testing::RealGame {
protected:
    void SetUp() override {
        rs::Random::Seed(21);
        ASSERT_TRUE(host.LoadContent());  // the pictures first: the character's portrait names one
        const std::string passive = GetParam();
        // Each passive is paired with the character that brings it; any path other than the two
        // skills falls to the last one. The check further down fails if the shipped data pairs
        // them differently.
        const char* owner = passive == "passives/dump_ammo"      ? "characters/ash"
                            : passive == "passives/shadow_clone" ? "characters/vesper"
                                                                 : "characters/rook";
        character = rs::Assets::Load<Player::CharacterData>(owner);
        ASSERT_NE(character, nullptr);
        // The character is a loaded asset that can outlive this test, so its passive is kept here
        // and put back in TearDown.
        _passiveBefore = character->passivePrefab;
        ASSERT_EQ(character->passivePrefab.get(), rs::Assets::LoadTemplate(passive)) << owner << " brings " << passive;
        // Chosen before the scene loads, because the passive is attached from this selection while
        // the battle is set up.
        Loadout::CharacterSelection = character;
        ASSERT_TRUE(host.runtime().LoadSceneNow("Battle"));
        Play(2);
        player = Player::PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        player->playerHealth->isInvincible = true;
    }
    void TearDown() override {
        // The character is still null if SetUp stopped early, since this runs then too. The
        // selection is shared state and is cleared, so the next test doesn't start with this
        // character.
        if (character) character->passivePrefab = _passiveBefore;
        Loadout::CharacterSelection = nullptr;
        EXPECT_EQ(rs::testing::LogProblems(log), "");
    }
    // Null when no skill button slot exists, so callers have to check it before use.
    rs::Button* SkillButton() const {
        auto* slot = CharacterPassives::SkillButtonSlot::Instance;
        return slot ? slot->button.get() : nullptr;
    }

    Player::CharacterData* character = nullptr;
    Player::PlayerController* player = nullptr;

private:
    rs::Ref<rs::Entity> _passiveBefore;
};

TEST_P(PassiveOnACharacter, WorksInTheBattle) {
    const std::string path = GetParam();
    if (path == "passives/reroll") {
        // Passes both when there is no button and when there is one that is switched off.
        EXPECT_FALSE(SkillButton() && SkillButton()->entity().activeSelf()) << "no skill, no button";
        EXPECT_TRUE(PowerupSystem::PowerupGenerator::CanReroll);
        auto* xp = player->GetComponent<Player::PlayerXP>();
        ASSERT_NE(xp, nullptr);
        // One point more than the level needs, so the level-up is certain; the time played next
        // lets the menu open.
        xp->GainXP(xp->xpToLevel() + 1);
        Play(1.5f);
        auto* controller = FindInScene<GameController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->powerupRerollButton.get(), nullptr);
        EXPECT_TRUE(controller->powerupRerollButton->entity().activeInHierarchy())
            << "the level-up menu offers a reroll";
        return;
    }
    ASSERT_NE(SkillButton(), nullptr);
    EXPECT_TRUE(SkillButton()->entity().activeSelf()) << "a skill shows the touch skill button";
    if (path == "passives/shadow_clone") {
        auto* dash = player->GetComponentInChildren<CharacterPassives::ShadowClonePassive>();
        ASSERT_NE(dash, nullptr);
        const float speed = player->movementSpeed;
        // Goes through the button's click and not through OnRightSk, so the link between the
        // button and the attached skill is tested too.
        SkillButton()->onClick.Invoke();
        EXPECT_FLOAT_EQ(player->movementSpeed, speed * dash->dashSpeedMulti);
        Play(dash->dashDuration + 0.1f);
        EXPECT_FLOAT_EQ(player->movementSpeed, speed);
    } else {
        auto* spray = player->GetComponentInChildren<CharacterPassives::DumpAmmoPassive>();
        ASSERT_NE(spray, nullptr);
        SkillButton()->onClick.Invoke();
        EXPECT_TRUE(spray->isSpraying());
        // The magazine is full here, so the limit is 900 frames, or 15 s, before the spray counts
        // as stuck.
        for (int i = 0; i < 900 && spray->isSpraying(); ++i) Play(1.0f / 60);
        EXPECT_EQ(player->ammo->amount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Passives, PassiveOnACharacter,
                         ::testing::Values("passives/dump_ammo", "passives/shadow_clone", "passives/reroll"),
                         [](const auto& info) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so the folder and its slash are cut off: in
                             // "passives/dump_ammo" the slash is at index 8, and the name from
                             // index 9 is "dump_ammo".
                             std::string name = info.param;
                             return name.substr(name.find('/') + 1);
                         });

}  // namespace
}  // namespace corvid
