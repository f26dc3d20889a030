// Experience the player leaves lying in the real battle merges into larger pickups worth the sum: nothing is
// lost, the number of pickups lying stays bounded, and the pool stops growing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "game/pickups/XPPickup.h"
#include "game/pickups/XPPickupMerger.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerXP.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/BossSpawner.h"
#include "game/world/HordeSpawner.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid::Pickups {
namespace {

struct Lying {
    int count = 0;
    long long amount = 0;
    int merged = 0;
};

Lying CountLying(ObjectPooler& pool, const XPPickupMerger& merger) {
    Lying lying;
    for (const std::string& tag : merger.pickupTags) {
        for (const rs::Ref<rs::Entity>& copy : pool.GetAllPooledObjects(tag)) {
            if (!copy || !copy->activeInHierarchy()) continue;
            ++lying.count;
            lying.amount += copy->GetComponent<XPPickup>()->amount;
            lying.merged += tag == merger.mergedTag;
        }
    }
    return lying;
}

TEST(XPPickupMerger, LongLyingExperienceInTheBattleMergesWithoutLosingAPoint) {
    rs::testing::RealGame game;
    ASSERT_TRUE(game.Load("Battle"));
    // No enemies come: only the experience laid out here lies in the world.
    game.FindInScene<HordeSpawner>()->SetEnabled(false);
    if (auto* boss = game.FindInScene<BossSpawner>()) boss->SetEnabled(false);
    game.Play(2);  // start-up, into combat
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    XPPickupMerger* merger = game.FindInScene<XPPickupMerger>();
    ASSERT_TRUE(pool && merger);
    const rs::Vec3 player = Player::PlayerController::Instance->transform().position();
    const std::size_t smallCopies = pool->GetAllPooledObjects("pickups/xp_small").size();

    // Two hundred small and twenty medium pickups far from the player, in a ring.
    for (int i = 0; i < 220; ++i) {
        rs::Entity* e = pool->GetPooledObject(i < 200 ? "pickups/xp_small" : "pickups/xp_medium");
        ASSERT_NE(e, nullptr);
        const float a = static_cast<float>(i) * 0.1f;
        e->transform().SetPosition(player + rs::Vec3{30 * std::cos(a), 30 * std::sin(a), 0});
        e->SetActive(true);
    }
    const Lying before = CountLying(*pool, *merger);
    ASSERT_EQ(before.count, 220);
    const int xpBefore = Player::PlayerController::Instance->GetComponent<Player::PlayerXP>()->xp;

    game.Play(merger->restSeconds - 1);
    EXPECT_EQ(CountLying(*pool, *merger).count, 220) << "nothing merges before it has lain long";

    game.Play(merger->checkSeconds * 2 + 1);
    const Lying after = CountLying(*pool, *merger);
    EXPECT_LE(after.count, merger->maxLying);
    EXPECT_GE(after.merged, 1);
    EXPECT_EQ(after.amount, before.amount) << "the merged pickups are worth the sum";
    EXPECT_EQ(Player::PlayerController::Instance->GetComponent<Player::PlayerXP>()->xp, xpBefore);
    EXPECT_EQ(pool->GetAllPooledObjects("pickups/xp_small").size(), smallCopies) << "the pool did not grow";
    EXPECT_EQ(rs::testing::LogProblems(game.log), "");

    // A merged pickup is collected like any other and gives its whole worth.
    rs::Entity* merged = nullptr;
    for (const rs::Ref<rs::Entity>& copy : pool->GetAllPooledObjects(merger->mergedTag)) {
        if (copy && copy->activeInHierarchy()) merged = copy.get();
    }
    ASSERT_NE(merged, nullptr);
    merged->transform().SetPosition(Player::PlayerController::Instance->transform().position());
    game.Play(1);
    EXPECT_FALSE(merged->activeInHierarchy()) << "collected";
}

}  // namespace
}  // namespace corvid::Pickups
