// The element attachments as a powerup gives them: each template is loaded from the shipped data and attached as
// a child of the player in the real Battle scene (as the attachment powerup does), and then shown to do its work
// in play: enemies walking into the player, bullets striking them, the player walking, freezes taking hold.
#include <gtest/gtest.h>

#include <string>

#include "app/GameHost.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/testing/LogCapture.h"
#include "game/elements/BurnOnCollision.h"
#include "game/elements/BurnOnFreeze.h"
#include "game/elements/BurnOnHit.h"
#include "game/elements/BurnOnWalk.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/DamageOnFreeze.h"
#include "game/elements/FreezeOnCollision.h"
#include "game/elements/FreezeOnHit.h"
#include "game/elements/FreezeSystem.h"
#include "game/elements/HealOnBurn.h"
#include "game/elements/ThunderGenerator.h"
#include "game/elements/ThunderOnHit.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileFactory.h"
#include "game/world/AIComponent.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

using namespace PowerupSystem;

class ElementAttachments : public ::testing::Test, protected rs::testing::RealGame {
protected:
    rs::Entity* player = nullptr;

    void SetUp() override {
        rs::Random::Seed(3);
        ASSERT_TRUE(Load("Battle"));
        Play(2);  // the start-up routine hands over to combat after 1.5 s
        ASSERT_EQ(rs::Time::timeScale(), 1);
        player = host.runtime().activeScene()->Find("Player");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(BurnSystem::SharedInstance, nullptr);
        ASSERT_NE(FreezeSystem::SharedInstance, nullptr);
        ASSERT_NE(ThunderGenerator::SharedInstance, nullptr);
    }

    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    /// The template attached to the player at its origin, as the attachment powerup does; returns the trigger.
    template <class T>
    T* Attach(const std::string& path) {
        rs::Entity* prefab = rs::Assets::LoadTemplate(path);
        EXPECT_NE(prefab, nullptr) << path;
        if (!prefab) return nullptr;
        rs::Entity* copy = host.runtime().Instantiate(*prefab, player);
        copy->transform().SetLocalPosition({0, 0, 0});
        T* trigger = copy->GetComponent<T>();
        EXPECT_NE(trigger, nullptr) << path << " carries its trigger on its root";
        Play(0.05f);
        return trigger;
    }

    /// An enemy from the battle's pool, placed at an offset from the player.
    rs::Entity* Enemy(const std::string& tag, rs::Vec2 offset) {
        rs::Entity* e = ObjectPooler::SharedInstance->GetPooledObject(tag);
        EXPECT_NE(e, nullptr) << tag;
        const rs::Vec3 p = player->transform().position();
        e->transform().SetPosition({p.x + offset.x, p.y + offset.y, 0});
        e->SetActive(true);
        return e;
    }

    /// Plays until the condition holds, at most `seconds`.
    template <class F>
    bool PlayUntil(float seconds, F condition) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            host.runtime().Tick(1.0f / 60.0f);
        }
        return condition();
    }

    /// One of the gun's own bullets fired from the player's gun at the entity.
    void Shoot(const rs::Entity& target) {
        Gun* gun = player->GetComponentInChildren<Gun>();
        ASSERT_NE(gun, nullptr);
        const rs::Vec3 from = gun->transform().position();
        const rs::Vec3 to = target.transform().position();
        const rs::Vec2 aim{to.x - from.x, to.y + 0.4f - from.y};
        ASSERT_NE(
            ProjectileFactory::SharedInstance->SpawnProjectile(gun->GetProjectileRecipe(), aim.Normalized(), from),
            nullptr);
    }
};

TEST_F(ElementAttachments, AnEnemyWalkingIntoThePlayerCatchesFire) {
    Attach<BurnOnCollision>("powerups/burn_on_contact");
    rs::Entity* enemy = Enemy("enemies/tank", {2.5f, 0});
    EXPECT_TRUE(PlayUntil(3, [&] { return BurnSystem::SharedInstance->IsBurning(enemy); }));
}

TEST_F(ElementAttachments, AnEnemyWalkingIntoThePlayerFreezes) {
    Attach<FreezeOnCollision>("powerups/freeze_on_contact");
    rs::Entity* enemy = Enemy("enemies/tank", {-2.5f, 0});
    ASSERT_TRUE(PlayUntil(3, [&] { return FreezeSystem::SharedInstance->IsFrozen(enemy); }));
    EXPECT_TRUE(enemy->GetComponent<AIComponent>()->frozen);
}

TEST_F(ElementAttachments, ABulletHitBurnsFreezesAndCallsThunder) {
    auto* burnOnHit = Attach<BurnOnHit>("powerups/burn_on_hit");
    auto* freezeOnHit = Attach<FreezeOnHit>("powerups/freeze_on_hit");
    auto* thunderOnHit = Attach<ThunderOnHit>("powerups/thunder_on_hit");
    ASSERT_TRUE(burnOnHit && freezeOnHit && thunderOnHit);
    burnOnHit->chanceToHit = freezeOnHit->chanceToHit = thunderOnHit->chanceToHit = 1;
    rs::Entity* enemy = Enemy("enemies/tank", {0, 4});
    Health* health = enemy->GetComponent<Health>();
    const int before = health->HP;
    Shoot(*enemy);
    ASSERT_TRUE(PlayUntil(1, [&] { return BurnSystem::SharedInstance->IsBurning(enemy); }));
    EXPECT_TRUE(FreezeSystem::SharedInstance->IsFrozen(enemy));
    Play(0.2f);  // the strike lands among the enemies at the next physics step
    const int bullet = static_cast<int>(player->GetComponentInChildren<Gun>()->GetProjectileRecipe().damage);
    EXPECT_EQ(before - health->HP, bullet + thunderOnHit->baseDamage)
        << "the bullet, then the strike; the burn ticks later";
    Play(0.3f);
    int strikes = 0;
    for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("effects/thunder")) {
        strikes += e && e->activeInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(strikes, 0) << "the strike ends itself";
}

TEST_F(ElementAttachments, WalkingLeavesATrailOfFire) {
    auto* trail = Attach<BurnOnWalk>("powerups/burn_on_walk");
    ASSERT_NE(trail, nullptr);
    rs::Entity* enemy = Enemy("enemies/tank", {trail->distanceToCast + 0.5f, 1.5f});
    enemy->GetComponent<AIComponent>()->frozen = true;  // it waits where it is put
    const float step = 0.08f;
    for (float walked = 0; walked < trail->distanceToCast + step; walked += step) {
        const rs::Vec3 p = player->transform().position();
        player->transform().SetPosition({p.x + step, p.y, p.z});
        host.runtime().Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(BurnSystem::SharedInstance->IsBurning(enemy));
}

TEST_F(ElementAttachments, AFreezeTakingHoldBurnsAndWoundsTheEnemy) {
    auto* burnOnFreeze = Attach<BurnOnFreeze>("powerups/burn_on_freeze");
    auto* damageOnFreeze = Attach<DamageOnFreeze>("powerups/damage_on_freeze");
    ASSERT_TRUE(burnOnFreeze && damageOnFreeze);
    rs::Entity* enemy = Enemy("enemies/tank", {0, -6});
    Health* health = enemy->GetComponent<Health>();
    FreezeSystem::SharedInstance->Freeze(enemy, 1);
    EXPECT_TRUE(BurnSystem::SharedInstance->IsBurning(enemy));
    EXPECT_EQ(health->HP, health->maxHP() - static_cast<int>(damageOnFreeze->percentDamage * health->maxHP()));
}

TEST_F(ElementAttachments, ABurnMayHealThePlayer) {
    auto* heal = Attach<HealOnBurn>("powerups/heal_on_burn");
    ASSERT_NE(heal, nullptr);
    Health* health = player->GetComponent<Health>();
    ASSERT_EQ(heal->playerHealth.get(), health);
    heal->chanceToHeal = 1;
    health->HP = health->maxHP() - 2;
    BurnSystem::SharedInstance->Burn(Enemy("enemies/tank", {0, 6}), 1);
    EXPECT_EQ(health->HP, health->maxHP() - 1);
}

}  // namespace
}  // namespace corvid
