// Every rune kind of the two shipped trees, applied as a battle's start applies it (through the loadout, after
// the character and the gun) in the real Battle scene, and shown to do its work there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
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
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Harmful.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileFactory.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

using Player::PlayerController;
using PowerupSystem::BurnSystem;
using PowerupSystem::FreezeSystem;
using RuneSystem::RuneData;

class RunesInBattle : public ::testing::Test, protected rs::testing::RealGame {
protected:
    PlayerController* player = nullptr;
    std::vector<RuneData*> touched;

    ~RunesInBattle() override {
        for (RuneData* rune : touched) rune->level = 0;  // the assets live for the whole process
    }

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

    template <class T>
    T* Attached() {
        T* found = player->entity().GetComponentInChildren<T>();
        EXPECT_NE(found, nullptr) << "the rune sits under the player";
        return found;
    }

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
    for (int i = 0; i < barrage->inflictsToActivate - 1; ++i) PostNotification(burn, BurnSystem::InflictBurnEvent);
    EXPECT_FLOAT_EQ(fireRate.multiplierBonus(), 0);
    PostNotification(FreezeSystem::SharedInstance, FreezeSystem::InflictFreezeEvent);  // freezes count too
    EXPECT_FLOAT_EQ(fireRate.multiplierBonus(), 2 * barrage->bonusStatMulti);
    const float lasts = barrage->secondsPerLevel * 2;
    Play(lasts - 0.2f);
    EXPECT_FLOAT_EQ(fireRate.multiplierBonus(), 2 * barrage->bonusStatMulti);
    Play(0.4f);
    EXPECT_NEAR(fireRate.multiplierBonus(), 0, 1e-6);
    for (int i = 0; i < barrage->inflictsToActivate; ++i) PostNotification(burn, BurnSystem::InflictBurnEvent);
    EXPECT_EQ(barrage->inflictCounter, 0) << "inflictions during the rest do not count";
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
    const auto kill = [&] { PostNotification(health, Health::DeathEvent); };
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
    ASSERT_NE(ProjectileFactory::SharedInstance->SpawnProjectile(
                  gun->GetProjectileRecipe(), rs::Vec2{to.x - from.x, to.y + 0.4f - from.y}.Normalized(), from),
              nullptr);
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
    EXPECT_FLOAT_EQ(area->damageBoost, 0.2f);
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
    nova->_timer = 0;
    Play(nova->Cooldown() - 0.3f);
    EXPECT_EQ(ActiveCopies("runes/nova"), 0);
    Play(0.35f);
    EXPECT_EQ(ActiveCopies("runes/nova"), 1);
    player->stats[StatType::SummonAttackSpeed].AddMultiplierBonus(1);
    EXPECT_FLOAT_EQ(nova->Cooldown(), (nova->baseCooldown - 2 * nova->cooldownReductionPerLevel) / 2);
}

}  // namespace
}  // namespace corvid
