// Every rune kind of the two shipped trees, applied as a battle's start applies it (through the loadout, after
// the character and the gun) in the real Battle scene, and shown to do its work there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/physics/Collider2D.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/FreezeSystem.h"
#include "game/player/CharacterData.h"
#include "game/player/PlayerController.h"
#include "game/player/PreventDamage.h"
#include "game/powerups/DamageBoostInRange.h"
#include "game/progression/Loadout.h"
#include "game/progression/RuneData.h"
#include "game/runes/ActivateGameObjOnLastAmmoRune.h"
#include "game/runes/AttachDamageBoostToVisionRune.h"
#include "game/runes/CadenceRune.h"
#include "game/runes/ElementalBarrageRune.h"
#include "game/runes/EtherealRune.h"
#include "game/runes/HPThresholdStatRune.h"
#include "game/runes/SpawnerRune.h"
#include "game/shared/Health.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Harmful.h"
#include "game/weapons/Knockback.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileFactory.h"
#include "game/world/BulletGlyph.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

using Player::PlayerController;
using PowerupSystem::BurnSystem;
using PowerupSystem::FreezeSystem;
using RuneSystem::RuneData;

// A test sets levels with Rune, hands the runes to StartWith, then works on player and on the
// component Attached finds. Play moves the game forward between the steps, by the number of
// seconds given.
class RunesInBattle : public ::testing::Test, protected rs::testing::RealGame {
protected:
    PlayerController* player = nullptr;
    std::vector<RuneData*> touched;

    ~RunesInBattle() override {
        for (RuneData* rune : touched) rune->level = 0;  // the assets live for the whole process
    }

    // Writes the level into the loaded asset itself, which is shared, so the rune is noted in
    // touched and the destructor can set it back to 0. Call it before the battle starts, since the
    // runes are applied there. A failed load is reported and gives null.
    RuneData* Rune(const std::string& name, int level) {
        auto* rune = rs::Assets::Load<RuneData>("runes/" + name);
        EXPECT_NE(rune, nullptr) << name;
        if (!rune) return nullptr;
        rune->level = level;
        touched.push_back(rune);
        return rune;
    }

    /// A battle started with Wick and these runes selected, played into combat.
    void StartWith(std::vector<RuneData*> runes) {
        rs::Random::Seed(11);
        Loadout::CharacterSelection = rs::Assets::Load<Player::CharacterData>("characters/wick");
        Loadout::RuneSelection = std::move(runes);
        ASSERT_TRUE(host.runtime().LoadSceneNow("Battle")) << log.Text();
        Play(2);
        ASSERT_EQ(rs::Time::timeScale(), 1);
        player = PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
    }

    // Gives null after reporting the failure, so callers check the result before they use it.
    template <class T>
    T* Attached() {
        T* found = player->entity().GetComponentInChildren<T>();
        EXPECT_NE(found, nullptr) << "the rune sits under the player";
        return found;
    }

    // Takes an enemy from the pool and places it relative to the player. The position is set
    // before SetActive, so the enemy is already there when it is enabled.
    rs::Entity* Enemy(const std::string& tag, rs::Vec2 offset) {
        rs::Entity* e = ObjectPooler::SharedInstance->GetPooledObject(tag);
        EXPECT_NE(e, nullptr) << tag;
        const rs::Vec3 p = player->transform().position();
        e->transform().SetPosition({p.x + offset.x, p.y + offset.y, 0});
        e->SetActive(true);
        return e;
    }

    int ActiveCopies(const std::string& tag) {
        int n = 0;
        for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects(tag)) n += e && e->activeInHierarchy();
        return n;
    }

    void SetUp() override { ASSERT_TRUE(host.LoadContent()); }  // pictures first: the rune assets name theirs
    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }
};

// Levels add up: sharpen at 2 gives 0.2, which is 0.1 for each, and vitality at 3 takes 6 hit
// points to 9.
TEST_F(RunesInBattle, StatRunesApplyTheirChangesOncePerLevel) {
    StartWith({Rune("shield_vitality", 3), Rune("sword_sharpen", 2), Rune("shield_swiftness", 0)});
    EXPECT_EQ(player->playerHealth->maxHP(), 6 + 3) << "Wick's 6, and +1 three times";
    EXPECT_FLOAT_EQ(player->stats[StatType::BulletDamage].multiplierBonus(), 0.2f);
    EXPECT_FLOAT_EQ(player->stats[StatType::MoveSpeed].multiplierBonus(), 0) << "a rune at level 0 changes nothing";
}

TEST_F(RunesInBattle, LastStandHelpsOnlyAtHalfHitPointsOrLess) {
    StartWith({Rune("shield_last_stand", 2)});
    Health& health = *player->playerHealth;
    Player::StatMod& damage = player->stats[StatType::BulletDamage];
    ASSERT_EQ(health.maxHP(), 6);
    // change goes to HPChange; bonus is the whole bonus expected afterwards. The hit points run 6,
    // 4, 3, 4, 3, 2, 4. The fifth step, 3 to 2, falls further while the bonus is already on, and
    // it must stay 0.2 rather than grow to 0.4.
    struct Step {
        int change;
        float bonus;
    };
    // 6 → 4: above half. 4 → 3: at half (6 / 2), on. 3 → 4: off. Down and up again: on and off as often.
    for (const Step& step : {Step{-2, 0}, Step{-1, 0.2f}, Step{1, 0}, Step{-1, 0.2f}, Step{-1, 0.2f}, Step{2, 0}}) {
        health.HPChange(step.change);
        EXPECT_NEAR(damage.multiplierBonus(), step.bonus, 1e-6) << "at " << health.HP << " hit points";
    }
    EXPECT_FLOAT_EQ(player->stats[StatType::MoveSpeed].multiplierBonus(), 0) << "every switch off undoes its switch on";
}

TEST_F(RunesInBattle, CadenceMakesEveryFourthShotAPowerShot) {
    StartWith({Rune("sword_cadence", 2)});
    auto* cadence = Attached<RuneSystem::CadenceRune>();
    ASSERT_NE(cadence, nullptr);
    ASSERT_EQ(cadence->shotsPerBuff, 4);
    Player::StatMod& piercing = player->stats[StatType::Piercing];
    std::vector<int> powerShots;
    // The bonus is read before the shot is announced, so shot 4 counts if the event of shot 3 put
    // the boost in place. The event of shot 4 takes it away again, and so after shot 12 both
    // bonuses are back at 0.
    for (int shot = 1; shot <= 12; ++shot) {
        if (piercing.flatBonus() == 99) powerShots.push_back(shot);  // the boost in place as this shot leaves
        player->gun->OnShoot.Invoke();
    }
    EXPECT_EQ(powerShots, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(piercing.flatBonus(), 0);
    EXPECT_FLOAT_EQ(player->stats[StatType::BulletDamage].multiplierBonus(), 0);
}

TEST_F(RunesInBattle, BarrageRaisesFireRateAfterEnoughInflictionsThenRests) {
    StartWith({Rune("sword_barrage", 2)});
    auto* barrage = Attached<RuneSystem::ElementalBarrageRune>();
    ASSERT_NE(barrage, nullptr);
    Player::StatMod& fireRate = player->stats[StatType::FireRate];
    BurnSystem* burn = BurnSystem::SharedInstance;
    // Posts the notification without burning any enemy, one short of the number needed; the freeze
    // below completes the count.
    for (int i = 0; i < barrage->inflictsToActivate - 1; ++i) PostNotification(burn, BurnSystem::InflictBurnEvent);
    EXPECT_FLOAT_EQ(fireRate.multiplierBonus(), 0);
    PostNotification(FreezeSystem::SharedInstance, FreezeSystem::InflictFreezeEvent);  // freezes count too
    EXPECT_FLOAT_EQ(fireRate.multiplierBonus(), 2 * barrage->bonusStatMulti);
    // Level 2 gives twice the seconds per level. The bonus is looked at 0.2 s before that end and,
    // after another 0.4 s, 0.2 s past it.
    const float lasts = barrage->secondsPerLevel * 2;
    Play(lasts - 0.2f);
    EXPECT_FLOAT_EQ(fireRate.multiplierBonus(), 2 * barrage->bonusStatMulti);
    Play(0.4f);
    EXPECT_NEAR(fireRate.multiplierBonus(), 0, 1e-6);
    for (int i = 0; i < barrage->inflictsToActivate; ++i) PostNotification(burn, BurnSystem::InflictBurnEvent);
    EXPECT_EQ(barrage->inflictCounter, 0) << "inflictions during the rest do not count";
    // Part of the rest has already gone by, so a full cooldown from here reaches past its end, and
    // the next infliction is the first to count.
    Play(barrage->cooldown);
    PostNotification(burn, BurnSystem::InflictBurnEvent);
    EXPECT_EQ(barrage->inflictCounter, 1);
}

TEST_F(RunesInBattle, EtherealMagazineAfterEnoughKillsAndOnEveryKillAfterIt) {
    StartWith({Rune("sword_ethereal", 1)});
    auto* ethereal = Attached<RuneSystem::EtherealRune>();
    ASSERT_NE(ethereal, nullptr);
    rs::Entity* enemy = Enemy("enemies/tank", {6, 6});
    Health* health = enemy->GetComponent<Health>();
    // The death is only announced, so one tank can stand for any number of kills and stays on the
    // field.
    const auto kill = [&] { PostNotification(health, Health::DeathEvent); };
    // One kill short of the threshold leaves the ammo limited; the next one makes it infinite.
    // Later a single kill is enough, because the count is already at the threshold.
    for (int i = 0; i < ethereal->killsToActivate - 1; ++i) kill();
    EXPECT_FALSE(player->ammo->infiniteAmmo.value());
    kill();
    EXPECT_TRUE(player->ammo->infiniteAmmo.value());
    const int before = player->ammo->amount();
    player->ammo->UseAmmo(1);
    EXPECT_EQ(player->ammo->amount(), before) << "bottomless while it lasts";
    Play(ethereal->durationPerLevel + 0.1f);
    EXPECT_FALSE(player->ammo->infiniteAmmo.value());
    kill();
    EXPECT_TRUE(player->ammo->infiniteAmmo.value()) << "the count is never reset";
}

TEST_F(RunesInBattle, EmberAndRimeCanBurnAndFreezeOnOneHit) {
    StartWith({Rune("sword_elemental_touch", 25)});  // 25 × 4 %: every hit does both
    rs::Entity* enemy = Enemy("enemies/tank", {0, 4});
    Gun* gun = player->gun.get();
    const rs::Vec3 from = gun->transform().position();
    const rs::Vec3 to = enemy->transform().position();
    // Spawned straight from the factory with the gun's own recipe, so the test does not depend on
    // the player shooting. It flies from the gun toward a point 0.4 above the tank's position,
    // along a unit vector.
    ASSERT_NE(ProjectileFactory::SharedInstance->SpawnProjectile(
                  gun->GetProjectileRecipe(), rs::Vec2{to.x - from.x, to.y + 0.4f - from.y}.Normalized(), from),
              nullptr);
    // At most 60 frames, one second, ending in the first frame that finds the tank burning; the
    // freeze has to be there by then.
    for (int i = 0; i < 60 && !BurnSystem::SharedInstance->IsBurning(enemy); ++i) Play(1.0f / 60);
    EXPECT_TRUE(BurnSystem::SharedInstance->IsBurning(enemy));
    EXPECT_TRUE(FreezeSystem::SharedInstance->IsFrozen(enemy));
}

TEST_F(RunesInBattle, ContagionLeavesFireAndFrostWhereTheyFell) {
    StartWith({Rune("sword_spread", 10)});  // 10 × 10 %: always
    rs::Entity* enemy = Enemy("enemies/tank", {5, 5});
    BurnSystem::SharedInstance->Burn(enemy, 1);
    FreezeSystem::SharedInstance->Freeze(enemy, 5);
    Play(0.05f);
    enemy->GetComponent<Health>()->AutoKill();
    EXPECT_EQ(ActiveCopies("runes/burn_patch"), 1);
    EXPECT_EQ(ActiveCopies("runes/frost_patch"), 1);
    Play(2);
    EXPECT_EQ(ActiveCopies("runes/burn_patch"), 0) << "the patches burn out";
}

TEST_F(RunesInBattle, LastShellBurstsWhenTheMagazineRunsDry) {
    StartWith({Rune("sword_last_shell", 3)});
    auto* lastShell = Attached<RuneSystem::ActivateGameObjOnLastAmmoRune>();
    ASSERT_NE(lastShell, nullptr);
    // A reference to the area under the rune, which is switched on and off rather than spawned, so
    // it can be asked before, during and after the blast.
    rs::Entity& blast = lastShell->harm->entity();
    EXPECT_FALSE(blast.activeSelf());
    player->ammo->UseAmmo(player->ammo->amount());
    Play(lastShell->delayAfterLastAmmo + 0.05f);
    EXPECT_TRUE(blast.activeSelf());
    EXPECT_EQ(lastShell->harm->damageAmount, static_cast<int>(std::floor(1.0f * player->gun->damage() * 3)));
    Play(0.5f);
    EXPECT_FALSE(blast.activeSelf()) << "the blast ends itself";
}

TEST_F(RunesInBattle, HuntersGazeMakesEnemiesInTheLightTakeMoreDamage) {
    StartWith({Rune("shield_gaze", 4)});
    auto* area = player->entity().GetComponentInChildren<DamageBoostInRange>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->entity().parent()->CompareTag("PlayerVision"));
    // Level 4 gives 0.2, 0.05 for each level, so the -10 below takes 10 × 1.2 = 12.
    EXPECT_FLOAT_EQ(area->damageBoost, 0.2f);
    // One tank 2 units from the player, inside the area, and one 9 units away, outside it. The
    // short Play lets the area notice who is in it before the size is checked.
    rs::Entity* enemy = Enemy("enemies/tank", {2, 0});
    rs::Entity* outside = Enemy("enemies/tank", {0, 9});
    Play(0.1f);
    ASSERT_EQ(area->targetsInRange().size(), 1u);
    Health* health = enemy->GetComponent<Health>();
    const int before = health->HP;
    health->HPChange(-10);
    EXPECT_EQ(before - health->HP, 12);
    Health* far = outside->GetComponent<Health>();
    const int farBefore = far->HP;
    far->HPChange(-10);
    EXPECT_EQ(farBefore - far->HP, 10) << "out of the light: no boost";
}

TEST_F(RunesInBattle, WardAndNovaGiveThePlayerTheirCompanions) {
    StartWith({Rune("shield_ward", 1), Rune("shield_nova", 2)});
    EXPECT_NE(player->entity().GetComponentInChildren<Player::PreventDamage>(), nullptr)
        << "the ward's shield is attached as the powerup attaches it";
    auto* nova = Attached<RuneSystem::SpawnerRune>();
    ASSERT_NE(nova, nullptr);
    EXPECT_FLOAT_EQ(nova->Cooldown(), nova->baseCooldown - 2 * nova->cooldownReductionPerLevel);
    // The battle has already run for two seconds, so the timer is set to 0 to measure a whole
    // cooldown: 0.3 s short of it there is no nova, and 0.35 s later, 0.05 s past it, there is
    // one.
    nova->_timer = 0;
    Play(nova->Cooldown() - 0.3f);
    EXPECT_EQ(ActiveCopies("runes/nova"), 0);
    Play(0.35f);
    EXPECT_EQ(ActiveCopies("runes/nova"), 1);
    // A bonus of 1 makes the summon speed twice the base, which halves the cooldown.
    player->stats[StatType::SummonAttackSpeed].AddMultiplierBonus(1);
    EXPECT_FLOAT_EQ(nova->Cooldown(), (nova->baseCooldown - 2 * nova->cooldownReductionPerLevel) / 2);
}

// The runes' blasts (the nova its spawner releases, the empty magazine's last shell) pass through the crowd as
// triggers: an enemy inside when one goes off is hurt once and thrown back away from its centre through its
// knock-back, and an enemy immune to knock-back stays where it is.
TEST_F(RunesInBattle, RuneBlastsHurtAndThrowBackTheEnemiesInsideButNotTheImmune) {
    // Both blasts go through the same checks; only the way to set them off differs, and setOff
    // gives null when nothing went off.
    struct Case {
        const char* name;
        const char* rune;
        std::function<rs::Entity*()> setOff;  // sets the blast off; returns its area
    };
    const Case cases[] = {
        {"nova", "shield_nova",
         [this]() -> rs::Entity* {
             auto* nova = Attached<RuneSystem::SpawnerRune>();
             // A plain return instead of ASSERT_NE, which returns void on failure and so does not
             // compile in a lambda that returns a pointer.
             if (!nova) return nullptr;
             nova->_timer = nova->Cooldown();  // the next frame releases one
             Play(1.0f / 60);
             for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("runes/nova")) {
                 if (e && e->activeInHierarchy()) return e.get();
             }
             return nullptr;
         }},
        {"last shell", "sword_last_shell",
         [this]() -> rs::Entity* {
             auto* lastShell = Attached<RuneSystem::ActivateGameObjOnLastAmmoRune>();
             if (!lastShell) return nullptr;
             player->ammo->UseAmmo(player->ammo->amount());
             Play(lastShell->delayAfterLastAmmo + 1.0f / 60);
             rs::Entity* blast = &lastShell->harm->entity();
             return blast->activeInHierarchy() ? blast : nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the battle again for each case, so player and everything placed below belong to
        // the new scene; setOff reads player through this and sees the new one.
        StartWith({Rune(c.rune, 2)});
        rs::testing::QuietBattle(*this);
        player->playerHealth->isInvincible = true;
        // The chaser stands to the right and the tank to the left of the player, where the blast
        // has its centre, so a push on the chaser must point along +x.
        rs::Entity* chaser = rs::testing::PlaceEnemy("enemies/chaser", player->entity(), {1, 0});
        rs::Entity* tank = rs::testing::PlaceEnemy("enemies/tank", player->entity(), {-1.2f, 0});
        ASSERT_TRUE(chaser && tank);
        Health* hp = chaser->GetComponent<Health>();
        // Raises HP together with the maximum, so a chaser at full health stays full and maxHP
        // minus HP is the damage it took. 1000 is there to outlast the blast.
        hp->SetMaxHP(1000);
        tank->GetComponent<Health>()->isInvincible = true;
        Play(0.04f);
        rs::Entity* area = c.setOff();
        ASSERT_NE(area, nullptr) << "the blast went off";
        ASSERT_TRUE(area->GetComponent<rs::Collider2D>()->isTrigger) << "a solid body is swept against every enemy";
        Play(0.04f);
        const Knockback* push = area->GetComponent<Knockback>();
        ASSERT_NE(push, nullptr);
        const rs::Vec2 v = chaser->GetComponent<MoveComponent2D>()->vector();
        // More than 0.99 of the length along x means within about 8 degrees of it. The strict
        // comparison also fails for a chaser that did not move, as 0 is not above 0.
        EXPECT_GT(v.x, 0.99f * v.Length()) << "thrown away from the blast's centre";
        EXPECT_GT(v.Length(), 0.6f * push->knockbackForce);
        EXPECT_EQ(tank->GetComponent<MoveComponent2D>()->vector().Length(), 0.0f) << "immune to knock-back";
        EXPECT_EQ(hp->maxHP() - hp->HP, area->GetComponent<Harmful>()->damageAmount) << "one hit on entering";
        EXPECT_GT(hp->maxHP() - hp->HP, 0);
    }
}

// The glyph rune, bought: after its cooldown a glyph appears where the player stands; in its last tenth of a
// second it throws a chaser beside it back, then bursts into its ring of half-size bullets of the player's gun,
// evenly spaced, each with a tenth of the gun's push, and goes back to the pool.
TEST_F(RunesInBattle, GlyphAppearsAtThePlayerThrowsBackAChaserAndBurstsIntoARingOfTheGunsBullets) {
    StartWith({Rune("shield_glyph", 2)});
    rs::testing::QuietBattle(*this);
    player->playerHealth->isInvincible = true;
    auto* rune = Attached<RuneSystem::SpawnerRune>();
    ASSERT_NE(rune, nullptr);
    EXPECT_FLOAT_EQ(rune->Cooldown(), rune->baseCooldown - 2 * rune->cooldownReductionPerLevel);
    const std::string tag = "runes/bullet_glyph";
    rune->_timer = 0;
    // Ends 0.1 s before the cooldown; the next 0.15 s lead 0.05 s past it, so the glyph is only
    // about that old when it is looked at.
    Play(rune->Cooldown() - 0.1f);
    EXPECT_EQ(ActiveCopies(tag), 0) << "not before the cooldown";
    Play(0.15f);
    ASSERT_EQ(ActiveCopies(tag), 1);
    BulletGlyph* glyph = nullptr;
    for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects(tag)) {
        if (e && e->activeInHierarchy()) glyph = e->GetComponent<BulletGlyph>();
    }
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->player.get(), player) << "the rune hands the glyph its player";
    const rs::Vec2 at = glyph->transform().position().xy();
    EXPECT_LT((at - player->transform().position().xy()).Length(), 0.01f) << "placed at the player";
    rs::Entity& push = *glyph->knockbackObject;

    // A chaser beside it, held still, before the push switches on.
    rs::Entity* chaser = rs::testing::PlaceEnemy("enemies/chaser", player->entity(), {0, 1});
    ASSERT_NE(chaser, nullptr);
    chaser->GetComponent<Health>()->SetMaxHP(100000);
    // The glyph is about 0.05 s old, so this stops some 0.25 s before the burst, ahead of the last
    // tenth of a second in which the push is on.
    Play(glyph->timeToActivate - 0.3f);
    EXPECT_FALSE(push.activeSelf()) << "only for the last tenth of a second";
    EXPECT_EQ(chaser->GetComponent<MoveComponent2D>()->vector().Length(), 0.0f);
    const ProjectileRecipe recipe = player->gun->GetProjectileRecipe();
    EXPECT_EQ(ActiveCopies(recipe.objectPoolTag), 0) << "no bullets yet";
    // Up to half a second, frame by frame, to stop right where the push appears; the extra frame
    // after it lets the push reach the chaser.
    for (int i = 0; i < 30 && !push.activeSelf(); ++i) Play(1.0f / 60);
    ASSERT_TRUE(push.activeSelf());
    Play(1.0f / 60);
    const rs::Vec2 v = chaser->GetComponent<MoveComponent2D>()->vector();
    EXPECT_GT(v.y, 0.99f * v.Length()) << "thrown away from the glyph";
    EXPECT_GT(v.Length(), 0.6f * push.GetComponent<Knockback>()->knockbackForce);

    // The burst: the ring leaves the glyph in the frame it ends, before the bullets hit anything.
    std::vector<Projectile*> ring;
    // Bullets are collected in the first frame that shows any, and the loop then ends, so each one
    // is listed once and still has its starting direction.
    for (int i = 0; i < 30 && ring.empty(); ++i) {
        Play(1.0f / 60);
        for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects(recipe.objectPoolTag)) {
            if (e && e->activeInHierarchy()) ring.push_back(e->GetComponent<Projectile>());
        }
    }
    EXPECT_FALSE(glyph->entity().activeSelf()) << "back to the pool";
    EXPECT_FALSE(push.activeSelf());
    ASSERT_EQ(static_cast<int>(ring.size()), glyph->numOfBullets);
    std::vector<float> angles;
    for (Projectile* bullet : ring) {
        ASSERT_NE(bullet, nullptr);
        EXPECT_TRUE(bullet->isSecondary);
        EXPECT_NEAR(bullet->transform().localScale().x, 0.5f * recipe.size, 1e-4f) << "half size";
        EXPECT_NEAR(bullet->kb->knockbackForce, 0.1f * recipe.knockback, 1e-4f) << "a tenth of the push";
        const rs::Vec2 d = bullet->move->vector();
        // 57.29578 is 180 / pi: radians to degrees, in the range -180 to 180.
        angles.push_back(std::atan2(d.y, d.x) * 57.29578f);
    }
    // The pool's order need not follow the angle, so neighbours are found only after sorting. With
    // 8 bullets, say, the step is 45 degrees. The gap from last to first needs no check: seven
    // gaps of 45 leave 45 of the 360.
    std::sort(angles.begin(), angles.end());
    const float step = 360.0f / static_cast<float>(glyph->numOfBullets);
    for (std::size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], step, 0.5f) << i;
}

}  // namespace
}  // namespace corvid
