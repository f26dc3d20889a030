/*
 * Checks the enemy templates that the game loads from its assets, first as data and then in play.
 * The fixture loads each into a pool under its own path, next to the projectiles, explosions and
 * pickups they may bring out, and sets a sturdy player at the origin with the controller following
 * it. One test reads the templates without putting them into play, one lets the kinds fight one
 * after another, and the last follows a bomber to its end. The asset cache is cleared before and
 * after each test, so that no test depends on what another has loaded.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "engine/data/Assets.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"
#include "game/player/PlayerCollider.h"
#include "game/shared/Health.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/MoveSystem2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/AIChangeAnimationSpecial.h"
#include "game/world/AIComponent.h"
#include "game/world/AIController.h"
#include "game/world/AILasersSpecial.h"
#include "game/world/AIRunAtSpecial.h"
#include "game/world/AIShootSpecial.h"
#include "game/world/AISpawnSpecial.h"
#include "game/world/AISuicideSpecial.h"
#include "tests/game/player/FakePlayer.h"

namespace corvid {
namespace {

// Each entry is both the asset path and the pool tag. A new enemy belongs here and also in the
// table of cases further down, which is written out separately.
const char* const kEnemies[] = {"enemies/chaser",  "enemies/fast",     "enemies/tank",         "enemies/shooter",
                                "enemies/charger", "enemies/bomber",   "enemies/laser_caster", "enemies/spawner",
                                "enemies/minion",  "enemies/champion", "enemies/critter",      "bosses/warden",
                                "bosses/lantern"};
// Things that enemies or their deaths may ask the pool for by tag. They are pooled too, because
// the tests expect no errors in the log.
const char* const kOthers[] = {
    "enemies/shooter_projectile", "enemies/bomber_explosion", "bosses/arena",     "bosses/lantern_arena",
    "pickups/xp_small",           "pickups/xp_medium",        "pickups/xp_large", "pickups/chest",
    "pickups/devil_deal"};

/// The shipped enemy templates against a standing player with plenty of hit points, in a pool like the battle's.
class EnemyContentTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Physics2D physics;
    ObjectPooler* pool = nullptr;
    rs::Entity* player = nullptr;
    Health* playerHealth = nullptr;

    EnemyContentTest() {
        // Comes before the first LoadTemplate, so that the templates are loaded fresh for this
        // test's world.
        rs::Assets::Clear();
        world.runtime().AddSystem(physics);
        world.Create("Movement")->AddComponent<MoveSystem2D>();
        rs::Entity* poolEntity = world.Create("Pool");
        // Filled while inactive, so that the pool sees the whole list when it is switched on
        // below.
        poolEntity->SetActive(false);
        pool = poolEntity->AddComponent<ObjectPooler>();
        for (const char* path : kEnemies)
            pool->itemsToPool.push_back(ObjectPoolItem{path, rs::Assets::LoadTemplate(path), 2});
        for (const char* path : kOthers)
            pool->itemsToPool.push_back(ObjectPoolItem{path, rs::Assets::LoadTemplate(path), 2});
        // Every hurt enemy shows its damage number (the battle pools it under this tag).
        pool->itemsToPool.push_back(ObjectPoolItem{"DamagePopup", rs::Assets::LoadTemplate("effects/damage_popup"), 2});
        poolEntity->SetActive(true);

        player = world.Create("Player");
        player->SetActive(false);
        player->SetTag("Player");
        player->SetLayer(1);
        player->AddComponent<rs::Rigidbody2D>()->bodyType = rs::RigidbodyType2D::Kinematic;
        auto* hub = player->AddComponent<testing::FakePlayer>();
        playerHealth = player->AddComponent<Health>();
        // Enough to outlast six seconds with any kind. The player's death would turn the enemies
        // to flight and spoil the run.
        playerHealth->_maxHP = 1000;
        hub->health = playerHealth;
        rs::Entity* c = world.Create("Collider", player);
        // The child holds the collider, so it carries the tag and layer itself as well as the
        // root.
        c->SetTag("Player");
        c->SetLayer(1);
        c->AddComponent<rs::CircleCollider2D>()->radius = 0.4f;
        auto* contact = c->AddComponent<Player::PlayerCollider>();
        contact->playerController = player;
        contact->health = playerHealth;
        player->SetActive(true);

        auto* controller = world.Create("AI")->AddComponent<AIController>();
        controller->followTransform = player;
        controller->flockDistance = 0.8f;
        // One step starts everything before a test takes its first enemy from the pool.
        world.Step(1);
    }
    // Leaves no templates behind for tests that run later in the same process.
    ~EnemyContentTest() override { rs::Assets::Clear(); }

    int Active(const char* tag) const {
        int n = 0;
        // Adds a bool for each copy. activeInHierarchy also leaves out a copy whose parent is
        // switched off.
        for (const auto& copy : pool->GetAllPooledObjects(tag)) n += copy->activeInHierarchy();
        return n;
    }
};

TEST_F(EnemyContentTest, EveryKindIsWellFormedAndTogetherTheyUseEverySpecial) {
    std::set<std::string> specials;
    for (const char* path : kEnemies) {
        SCOPED_TRACE(path);
        const rs::Entity* t = rs::Assets::LoadTemplate(path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), path) << "the name is the pool tag (spawners and the boss spawner use it)";
        // A containment test and not an exact match, since some tags hold more than this word,
        // such as those with "Champion" or "Passive" checked below.
        EXPECT_TRUE(t->TagContains("Enemy")) << t->tag();
        EXPECT_EQ(t->layer(), 2);
        const auto* ai = t->GetComponent<AIComponent>();
        ASSERT_NE(ai, nullptr);
        EXPECT_NE(ai->moveComponent.get(), nullptr);
        EXPECT_NE(ai->animator.get(), nullptr);
        ASSERT_NE(t->GetComponent<Health>(), nullptr);
        EXPECT_GT(t->GetComponent<Health>()->onDeath.persistentCalls().size(), 0u) << "death puts it away and drops";
        // A special and a positive range have to come together: without a range above zero the
        // special would not be used, and a range without a special means nothing.
        EXPECT_EQ(ai->specialSO != nullptr, ai->specialRangeSqr > 0);
        if (ai->specialSO) {
            // Dereferencing gives the type of the actual object and not of the base class, so the
            // set gathers the different kinds of special in use.
            specials.insert(typeid(*ai->specialSO).name());
            EXPECT_GT(ai->specialCooldown, 0.0f);
        }
        // Eyes are optional, but if the child exists it must have a renderer on the expected
        // sorting layer.
        if (const rs::Entity* eyes = t->Find("Eyes")) {
            ASSERT_NE(eyes->GetComponent<rs::SpriteRenderer>(), nullptr);
            EXPECT_EQ(eyes->GetComponent<rs::SpriteRenderer>()->sortingLayer, 101) << "eyes glow above the night";
        }
    }
    const std::set<std::string> all{
        typeid(AISpecials::AIChangeAnimationSpecial).name(), typeid(AISpecials::AILasersSpecial).name(),
        typeid(AISpecials::AIRunAtSpecial).name(),           typeid(AISpecials::AIShootSpecial).name(),
        typeid(AISpecials::AISpawnSpecial).name(),           typeid(AISpecials::AISuicideSpecial).name()};
    // Equality works both ways: it fails if one of the six specials is used by no enemy, and also
    // if an enemy uses a special missing from the list.
    EXPECT_EQ(specials, all);
    EXPECT_TRUE(rs::Assets::LoadTemplate("enemies/champion")->TagContains("Champion"));
    EXPECT_TRUE(rs::Assets::LoadTemplate("enemies/critter")->TagContains("Passive"));
    // Loading may report a problem without failing, so the log has to be empty of errors and
    // warnings too.
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 0u);
}

TEST_F(EnemyContentTest, EveryKindRunsAgainstThePlayerAndUsesItsSpecial) {
    struct Case {
        const char* path;
        const char* consequence;  // a pooled tag that its special brings out, or nullptr
    };
    // The warden and the spawner share the minion as their consequence. That works because the
    // pool is emptied of active copies between the kinds.
    const Case cases[] = {
        {"enemies/chaser", nullptr},       {"enemies/fast", nullptr},
        {"enemies/tank", nullptr},         {"enemies/shooter", "enemies/shooter_projectile"},
        {"enemies/charger", nullptr},      {"enemies/bomber", "enemies/bomber_explosion"},
        {"enemies/laser_caster", nullptr}, {"enemies/spawner", "enemies/minion"},
        {"enemies/minion", nullptr},       {"enemies/champion", nullptr},
        {"enemies/critter", nullptr},      {"bosses/warden", "enemies/minion"},
        {"bosses/lantern", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        rs::Entity* enemy = pool->GetPooledObject(c.path);
        ASSERT_NE(enemy, nullptr);
        // Five units above the player, so a melee kind has to cross the gap before it can do harm.
        enemy->transform().SetPosition({0, 5, 0});
        enemy->SetActive(true);
        // Read for each kind, so that the damage is measured against this run alone.
        const int hpBefore = playerHealth->HP;
        int mostSeen = 0;
        // Six seconds at 60 frames each. The highest count is kept rather than the last one,
        // because an explosion or a projectile may be gone again before the loop ends.
        for (int frame = 0; frame < 6 * 60; ++frame) {
            world.Step(1);
            if (c.consequence) mostSeen = std::max(mostSeen, Active(c.consequence));
        }
        if (c.consequence) {
            EXPECT_GT(mostSeen, 0) << c.consequence;
        }
        // The critter is the kind tagged "Passive", so no damage is asked of it.
        if (std::string(c.path) != "enemies/critter") {
            EXPECT_LT(playerHealth->HP, hpBefore) << "it reached the player within 6 s";
        }
        // Put everything away for the next kind.
        for (const auto& copy : pool->pooledObjectsDictionary) {
            // Goes through every tag and not just this enemy's, so that minions, shots and pickups
            // left over cannot hurt the player or count as the next kind's consequence.
            for (const auto& e : copy.second) e->SetActive(false);
        }
        player->transform().SetPosition({0, 0, 0});
        // Refilled so that the damage does not add up over the thirteen kinds.
        playerHealth->HP = playerHealth->maxHP();
        world.Step(70);  // past the player's invincibility
    }
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u);
}

TEST_F(EnemyContentTest, TheBomberBlowsUpDiesAndDropsExperience) {
    rs::Entity* bomber = pool->GetPooledObject("enemies/bomber");
    bomber->transform().SetPosition({2.5f, 0, 0});
    bomber->SetActive(true);
    bool exploded = false;
    // Gives up after four seconds, but stops in the very frame the explosion appears. The checks
    // below therefore require that by the end of that frame the bomber is dead, put away and has
    // dropped its pickup.
    for (int frame = 0; frame < 4 * 60 && !exploded; ++frame) {
        world.Step(1);
        exploded = Active("enemies/bomber_explosion") > 0;
    }
    EXPECT_TRUE(exploded);
    EXPECT_FALSE(bomber->activeSelf()) << "back in the pool";
    // Being inactive is not enough: this shows that it left by dying, the path that also brings
    // the drop.
    EXPECT_TRUE(bomber->GetComponent<Health>()->isDead());
    // Exactly one, so a death handled twice would show up here.
    EXPECT_EQ(Active("pickups/xp_small"), 1);
}

}  // namespace
}  // namespace corvid
