// Every gun the title sells, carried into the real Battle scene and played for a minute by the autoplay bot
// (headless, simulated time; the player cannot die, so every gun gets its whole minute; the night opens with
// a handful of enemies, so a few kills are all a minute holds): the gun's model is the one
// loaded, its own bullets fly and strike enemies, the damage of its kind (bullets, explosions, thunder) is counted,
// what its bullets leave behind where they strike or fade (sparks, soul fire, mist, explosions, thunder) shows up, and
// the log stays clean.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "game/battle/RunStatistics.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/ThunderGenerator.h"
#include "game/player/PlayerController.h"
#include "game/progression/Loadout.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"
#include "game/weapons/PersistentHarm.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileFactory.h"
#include "game/weapons/Shooter.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/LogProblems.h"

namespace corvid {
namespace {

constexpr int kSeconds = 60;

struct GunCase {
    const char* id;                       ///< assets/data/guns/<id>
    const char* bullet;                   ///< the bullet template's name, its pool tag
    const char* damageKind;               ///< the run statistics' source its hits are counted under
    std::vector<const char*> leftBehind;  ///< pool tags of what its bullets leave where they strike or fade
};

void PrintTo(const GunCase& c, std::ostream* os) { *os << c.id; }

/// Counts the shots and hits of one kind of bullet (by its template's name) and the thunder that falls.
class BulletWatch {
public:
    explicit BulletWatch(std::string bullet) : _bullet(std::move(bullet)) {
        AddObserver(this, NotificationHandler::Bind(this, &BulletWatch::OnShot), Shooter::BulletShotEvent);
        AddObserver(this, NotificationHandler::Bind(this, &BulletWatch::OnImpact), Projectile::ImpactEvent);
        AddObserver(this, NotificationHandler::Bind(this, &BulletWatch::OnThunder),
                    PowerupSystem::ThunderGenerator::ThunderHitEvent);
    }
    ~BulletWatch() {
        RemoveObserver(this, NotificationHandler::Bind(this, &BulletWatch::OnShot), Shooter::BulletShotEvent);
        RemoveObserver(this, NotificationHandler::Bind(this, &BulletWatch::OnImpact), Projectile::ImpactEvent);
        RemoveObserver(this, NotificationHandler::Bind(this, &BulletWatch::OnThunder),
                       PowerupSystem::ThunderGenerator::ThunderHitEvent);
    }
    BulletWatch(const BulletWatch&) = delete;
    BulletWatch& operator=(const BulletWatch&) = delete;

    int shots = 0;
    int hits = 0;
    int burningHits = 0;  ///< ticks of a lingering harm that count as hits (the soul fire)
    int thunder = 0;

private:
    void OnShot(const NotificationArg&, const NotificationArg& e) {
        if (const Projectile* p = e.As<Projectile>(); p && p->entity().name() == _bullet) ++shots;
    }
    void OnImpact(const NotificationArg& sender, const NotificationArg&) {
        if (const Projectile* p = sender.As<Projectile>(); p && p->entity().name() == _bullet) ++hits;
        if (sender.As<PersistentHarm>()) ++burningHits;
    }
    void OnThunder(const NotificationArg&, const NotificationArg&) { ++thunder; }
    std::string _bullet;
};

class GunsInBattle : public ::testing::TestWithParam<GunCase> {
protected:
    void TearDown() override { Loadout::GunSelection = nullptr; }
};

TEST_P(GunsInBattle, AMinuteOfBattleFiresTheGunsOwnBulletsAndTheyHurt) {
    const GunCase& c = GetParam();
    rs::Random::Seed(5);
    rs::testing::RealGame game;
    // The pictures first: the gun's templates find their sprites when they are read.
    ASSERT_TRUE(game.host.LoadContent()) << game.log.Text();
    GunData* data = rs::Assets::Load<GunData>(std::string("guns/") + c.id);
    ASSERT_NE(data, nullptr);
    Loadout::GunSelection = data;
    ASSERT_TRUE(game.host.runtime().LoadSceneNow("Battle")) << game.log.Text();
    BulletWatch watch(c.bullet);
    app::AutoplayBot bot(game.host);
    std::set<std::string> seen;
    for (int frame = 0; frame < 60 * kSeconds && !bot.RunOver(); ++frame) {
        // The holy shield switches invincibility off and on: set it again every frame.
        if (auto* p = Player::PlayerController::Instance.get(); p && p->playerHealth) {
            p->playerHealth->isInvincible = true;
        }
        bot.Drive();
        game.host.runtime().Tick(1.0f / 60.0f);
        bot.Record(0);
        for (const char* tag : c.leftBehind) {
            if (seen.contains(tag)) continue;
            const auto it = ObjectPooler::SharedInstance->pooledObjectsDictionary.find(tag);
            if (it == ObjectPooler::SharedInstance->pooledObjectsDictionary.end()) continue;
            for (const auto& copy : it->second) {
                if (copy && copy->activeInHierarchy()) seen.insert(tag);
            }
        }
    }
    const Player::PlayerController* player = Player::PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->gun.get(), nullptr);
    EXPECT_EQ(player->gun->gunData(), data);
    EXPECT_EQ(data->bulletOPTag(), c.bullet);
    EXPECT_GT(watch.shots, 5) << "the gun's own bullets fly";
    EXPECT_GT(watch.hits, 2) << "and strike enemies";
    std::int64_t dealt = 0;
    for (const RunStatistics::Entry& e : RunStatistics::SharedInstance->DamageDealt()) {
        if (e.key == c.damageKind) dealt = e.amount;
    }
    EXPECT_GT(dealt, 10) << c.damageKind;
    for (const char* tag : c.leftBehind) {
        EXPECT_TRUE(seen.contains(tag)) << tag << " never appeared";
    }
    if (data->isSummonGun) {
        EXPECT_GT(watch.burningHits, 0) << "the soul fire's ticks count as hits";
    }
    if (std::string(c.damageKind) == "stats_source_thunder") {
        EXPECT_GE(watch.thunder, watch.hits) << "every bolt that strikes calls thunder down";
    }
    const app::AutoplayReport report = bot.Finish();
    EXPECT_GT(report.kills, 2);
    EXPECT_EQ(rs::testing::LogProblems(game.log), "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryGun, GunsInBattle,
    ::testing::Values(GunCase{"pistol", "PistolBullet", "stats_source_bullets", {}},
                      GunCase{"blaster", "BlasterShell", "stats_source_explosions", {"Explosion"}},
                      GunCase{"shotgun", "ScatterPellet", "stats_source_bullets", {}},
                      GunCase{"wisp_wand", "WandWisp", "stats_source_bullets", {}},
                      GunCase{"repeater", "RepeaterRound", "stats_source_bullets", {"RepeaterSpark"}},
                      GunCase{"storm_rod", "StormBolt", "stats_source_thunder", {}},
                      GunCase{"soul_lantern", "LanternSoul", "stats_source_bullets", {"SoulFlame", "SoulMist"}}),
    [](const ::testing::TestParamInfo<GunCase>& info) { return std::string(info.param.id); });

/// One gun in a quiet Battle: no horde, no boss, only the enemies a test places, held still.
class OneGun : public ::testing::Test, protected rs::testing::RealGame {
protected:
    Player::PlayerController* player = nullptr;
    int poolMadeMist = 0;  ///< mist shown right after the gun pooled its bullets

    void Open(const char* gun) {
        ASSERT_TRUE(host.LoadContent()) << log.Text();
        Loadout::GunSelection = rs::Assets::Load<GunData>(std::string("guns/") + gun);
        ASSERT_NE(Loadout::GunSelection, nullptr);
        ASSERT_TRUE(host.runtime().LoadSceneNow("Battle")) << log.Text();
        Play(1.0f / 60);  // the loadout is applied: the gun pools its bullets
        poolMadeMist = ActiveCopies("SoulMist");
        Play(2);
        player = Player::PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        player->playerHealth->isInvincible = true;
        rs::testing::QuietBattle(*this);
    }
    void TearDown() override {
        Loadout::GunSelection = nullptr;
        EXPECT_EQ(rs::testing::LogProblems(log), "");
    }
    rs::Entity* Enemy(rs::Vec2 offset) { return rs::testing::PlaceEnemy("enemies/tank", player->entity(), offset); }
    /// One of the gun's bullets from the player's position along `direction`, as the gun would make it.
    Projectile* Fire(rs::Vec2 direction) {
        return ProjectileFactory::SharedInstance->SpawnProjectile(player->gun->GetProjectileRecipe(), direction,
                                                                  player->transform().position());
    }
    int ActiveCopies(const char* tag) {
        int n = 0;
        for (const auto& copy : ObjectPooler::SharedInstance->pooledObjectsDictionary.at(tag)) {
            if (copy && copy->activeInHierarchy()) ++n;
        }
        return n;
    }
};

TEST_F(OneGun, ALanternSoulLeavesMistWhereItFadesButNotWhenThePoolMakesItNorWhenTheBattleIsLeft) {
    Open("soul_lantern");
    EXPECT_GE(ObjectPooler::SharedInstance->pooledObjectsDictionary.at("LanternSoul").size(), 200u);
    EXPECT_EQ(poolMadeMist, 0) << "two hundred fresh souls put away raise no fade";
    Projectile* soul = Fire({0, 1});
    ASSERT_NE(soul, nullptr);
    Play(0.5f);
    ASSERT_TRUE(soul->entity().activeInHierarchy());
    const rs::Vec3 flying = soul->transform().position();
    for (int frame = 0; frame < 120 && soul->entity().activeInHierarchy(); ++frame) Play(1.0f / 60);
    EXPECT_FALSE(soul->entity().activeInHierarchy()) << "its lifetime is over";
    ASSERT_EQ(ActiveCopies("SoulMist"), 1);
    for (const auto& copy : ObjectPooler::SharedInstance->pooledObjectsDictionary.at("SoulMist")) {
        if (copy->activeInHierarchy()) {
            EXPECT_GT(copy->transform().position().y, flying.y) << "where it faded";
        }
    }
    // Souls in flight when the battle is left, more than there is mist to give, fade with the scene quietly.
    for (int i = 0; i < 30; ++i) Fire({1, static_cast<float>(i % 5)});
    Play(0.1f);
    ASSERT_TRUE(host.runtime().LoadSceneNow("TitleScreen"));
    Play(0.1f);
}

TEST_F(OneGun, AWandWispBendsItsFlightOntoAnEnemyItWasNotAimedAt) {
    Open("wisp_wand");
    rs::Entity* target = Enemy({0, 6});  // straight above the player
    Health* health = target->GetComponent<Health>();
    const int before = health->HP;
    Projectile* wisp = Fire({1, 0});  // fired to the right
    ASSERT_NE(wisp, nullptr);
    Play(2.0f);
    EXPECT_LT(health->HP, before) << "the wisp turned and struck the enemy above";
}

TEST_F(OneGun, AStormBoltCallsThunderOnEachEnemyItTouchesAndPassesThroughTheFirst) {
    Open("storm_rod");
    rs::Entity* first = Enemy({3, 0});
    rs::Entity* second = Enemy({6, 0});
    std::vector<const rs::Entity*> struck;
    struct Watch {
        std::vector<const rs::Entity*>* struck;
        void OnThunder(const NotificationArg&, const NotificationArg& e) { struck->push_back(e.As<rs::Entity>()); }
    } watch{&struck};
    AddObserver(&watch, NotificationHandler::Bind(&watch, &Watch::OnThunder),
                PowerupSystem::ThunderGenerator::ThunderHitEvent);
    Projectile* bolt = Fire({1, 0});
    ASSERT_NE(bolt, nullptr);
    Play(1.0f);
    RemoveObserver(&watch, NotificationHandler::Bind(&watch, &Watch::OnThunder),
                   PowerupSystem::ThunderGenerator::ThunderHitEvent);
    EXPECT_EQ(struck, (std::vector<const rs::Entity*>{first, second}));
    EXPECT_FALSE(bolt->entity().activeInHierarchy()) << "its one pierce spent, the second enemy ends its flight";
}

}  // namespace
}  // namespace corvid
