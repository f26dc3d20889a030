// Copying what is alive in the shipped battle (the player with its gun and state machine, an enemy that
// walks): the copy carries every registered field of every component and none of their run-time state, the
// same as a copy of the template would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/world/AIComponent.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

class LiveCopy : public ::testing::Test, protected rs::testing::RealGame {
protected:
    void SetUp() override {
        rs::Random::Seed(3);
        ASSERT_TRUE(Load("Battle"));
        Play(6);  // combat has begun and the first enemies walk
    }

    // A copy that never runs (made in the template holder, as loaded templates are).
    rs::Entity* CopyOf(const rs::Entity& live) {
        return host.runtime().CopyTree(live, nullptr, &host.runtime().templateScene());
    }

    // Every component of `live`'s tree against the one in the same place of `copy`: registered fields equal.
    static void ExpectRegisteredFieldsCarried(const rs::Entity& live, const rs::Entity& copy) {
        ASSERT_EQ(live.components().size(), copy.components().size()) << live.Path();
        for (std::size_t i = 0; i < live.components().size(); ++i) {
            rs::Component& a = *live.components()[i];
            rs::Component& b = *copy.components()[i];
            const rs::TypeInfo* type = rs::TypeRegistry::Of(a);
            if (!type || !type->fromComponent) continue;
            void* pa = type->fromComponent(&a);
            void* pb = type->fromComponent(&b);
            for (const rs::TypeInfo* t = type; t; t = t->Base()) {
                for (const rs::FieldInfo& f : t->fields) {
                    // References into the tree point at the copy's part; the rest are the same.
                    if (f.visitRefs) continue;
                    EXPECT_TRUE(f.same(type->CastTo(pa, *t), type->CastTo(pb, *t)))
                        << live.Path() << ": " << type->name << "." << f.name;
                }
            }
        }
        ASSERT_EQ(live.children().size(), copy.children().size()) << live.Path();
        for (std::size_t i = 0; i < live.children().size(); ++i) {
            ExpectRegisteredFieldsCarried(*live.children()[i], *copy.children()[i]);
        }
    }
};

TEST_F(LiveCopy, ThePlayerCopyKeepsItsSettingsAndStartsWithoutItsRunningState) {
    rs::Entity* player = scene().Find("Player");
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<Player::PlayerController>();
    std::vector<Gun*> guns;
    player->GetComponentsInChildren(guns);
    std::vector<Ammo*> magazines;
    player->GetComponentsInChildren(magazines);
    std::vector<rs::Collider2D*> colliders;
    player->GetComponentsInChildren(colliders);
    ASSERT_TRUE(controller && !guns.empty() && !magazines.empty() && !colliders.empty());
    // What the live player has gathered while it ran.
    ASSERT_NE(controller->CurrentState(), nullptr);
    ASSERT_NE(guns[0]->gunData(), nullptr);
    ASSERT_FALSE(guns[0]->shooters().empty());
    ASSERT_GT(magazines[0]->amount(), 0);
    ASSERT_TRUE(colliders[0]->isInWorld());

    rs::Entity* copy = CopyOf(*player);
    ExpectRegisteredFieldsCarried(*player, *copy);

    EXPECT_EQ(copy->GetComponent<Player::PlayerController>()->CurrentState(), nullptr);
    Gun* copiedGun = copy->GetComponentInChildren<Gun>(true);
    EXPECT_EQ(copiedGun->gunData(), nullptr);
    EXPECT_EQ(copiedGun->gunObj(), nullptr);
    EXPECT_TRUE(copiedGun->shooters().empty());
    EXPECT_FALSE(copiedGun->isShooting());
    EXPECT_EQ(copy->GetComponentInChildren<Ammo>(true)->amount(), 0);
    std::vector<rs::Collider2D*> copiedColliders;
    copy->GetComponentsInChildren(copiedColliders, true);
    for (rs::Collider2D* c : copiedColliders) EXPECT_FALSE(c->isInWorld());
    if (auto* body = copy->GetComponentInChildren<rs::Rigidbody2D>(true)) {
        EXPECT_FALSE(body->isInWorld());
    }
}

TEST_F(LiveCopy, AnEnemyCopyKeepsItsSettingsAndIsNotInThePhysicsWorld) {
    std::vector<AIComponent*> enemies;
    for (rs::Entity* root : scene().GetRootEntities()) root->GetComponentsInChildren(enemies);
    ASSERT_FALSE(enemies.empty()) << "no enemy walks six seconds into the battle";
    rs::Entity& enemy = enemies.front()->entity();
    auto* body = enemy.GetComponent<rs::Rigidbody2D>();
    ASSERT_TRUE(body && body->isInWorld());

    rs::Entity* copy = CopyOf(enemy);
    ExpectRegisteredFieldsCarried(enemy, *copy);
    EXPECT_FALSE(copy->GetComponent<rs::Rigidbody2D>()->isInWorld());
    std::vector<rs::Collider2D*> copiedColliders;
    copy->GetComponentsInChildren(copiedColliders, true);
    ASSERT_FALSE(copiedColliders.empty());
    for (rs::Collider2D* c : copiedColliders) EXPECT_FALSE(c->isInWorld());
}

}  // namespace
}  // namespace corvid
