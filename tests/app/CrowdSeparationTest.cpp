// The crowd of the shipped Battle scene keeps apart although its enemies do not touch each other in the physics
// world: a pile dropped on one spot opens out to about its bodies' size, heavy bodies (a frozen tank, a boss)
// shove the light ones aside and barely move, and a chaser knocked back into a frozen tank stops at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/AIComponent.h"
#include "game/world/AIController.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/LogProblems.h"

namespace corvid {
namespace {

class CrowdSeparation : public ::testing::Test, protected rs::testing::RealGame {
protected:
    rs::Entity* player = nullptr;

    void SetUp() override {
        ASSERT_TRUE(rs::testing::StartBattle(*this, 3, player));
        rs::testing::QuietBattle(*this);
    }
    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    std::vector<rs::Entity*> Pile(const std::string& tag, int count, rs::Vec2 offset, bool holdStill) {
        std::vector<rs::Entity*> pile;
        for (int i = 0; i < count; ++i) pile.push_back(rs::testing::PlaceEnemy(tag, *player, offset, holdStill));
        return pile;
    }
    /// The circle of an enemy's collider in the world, as its fellows see it.
    static rs::Vec2 Centre(const rs::Entity& e) {
        rs::Vec2 position, centre;
        float radius = 0;
        EXPECT_TRUE(AIController::ColliderCircle(*e.GetComponent<AIComponent>(), position, centre, radius));
        return centre;
    }
    static float Radius(const rs::Entity& e) {
        rs::Vec2 position, centre;
        float radius = 0;
        AIController::ColliderCircle(*e.GetComponent<AIComponent>(), position, centre, radius);
        return radius;
    }
    /// The collider of the pool's copies of `tag` (every copy has the template's).
    static const rs::CircleCollider2D& Collider(const std::string& tag) {
        return *ObjectPooler::SharedInstance->GetAllPooledObjects(tag).front()->GetComponent<rs::CircleCollider2D>();
    }
    /// The deepest overlap of two of `crowd` as a share of their radii added up (0: none touches).
    static float DeepestOverlap(const std::vector<rs::Entity*>& crowd) {
        float deepest = 0;
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            for (std::size_t j = i + 1; j < crowd.size(); ++j) {
                const float reach = Radius(*crowd[i]) + Radius(*crowd[j]);
                const float gap = rs::Vec2::Distance(Centre(*crowd[i]), Centre(*crowd[j]));
                deepest = std::max(deepest, 1 - gap / reach);
            }
        }
        return deepest;
    }
};

TEST_F(CrowdSeparation, APileOnOneSpotOpensOutToAboutItsBodiesSize) {
    struct Case {
        const char* name;
        bool holdStill;
        rs::Vec2 offset;
    };
    // Held still (frozen: only shoves move them) and chasing (flocking and chasing the player from afar).
    for (const Case& c : {Case{"frozen", true, {6, 0}}, Case{"chasing", false, {-12, 5}}}) {
        SCOPED_TRACE(c.name);
        const std::vector<rs::Entity*> pile = Pile("enemies/chaser", 30, c.offset, c.holdStill);
        ASSERT_EQ(pile.size(), 30u);
        ASSERT_TRUE(std::all_of(pile.begin(), pile.end(), [](rs::Entity* e) { return e != nullptr; }));
        Play(1.5f);
        EXPECT_LT(DeepestOverlap(pile), 0.1f) << "no two bodies overlap by more than a tenth";
        rs::Vec2 middle{};
        for (rs::Entity* e : pile) middle += Centre(*e) * (1.0f / pile.size());
        float farthest = 0;
        for (rs::Entity* e : pile) farthest = std::max(farthest, rs::Vec2::Distance(Centre(*e), middle));
        // 30 bodies of radius 0.32 packed tight fill a disc of about 1.8; flocking keeps them a little wider.
        EXPECT_LT(farthest, c.holdStill ? 3.0f : 5.0f) << "the pile spreads to its bodies' size, not flung apart";
        for (rs::Entity* e : pile) e->SetActive(false);
    }
}

TEST_F(CrowdSeparation, AHeavyBodyShovesALightOneAsideAndBarelyMoves) {
    // A chaser dropped half into a frozen tank (six times its mass) and into a boss (forty times).
    struct Case {
        const char* heavy;
        float massRatio;
    };
    for (const Case& c : {Case{"enemies/tank", 6}, Case{"bosses/warden", 40}}) {
        SCOPED_TRACE(c.heavy);
        const rs::CircleCollider2D& bigCircle = Collider(c.heavy);
        const rs::CircleCollider2D& lightCircle = Collider("enemies/chaser");
        // Their colliders' centres level, a third of their reach apart.
        const float reach = bigCircle.radius + lightCircle.radius;
        const rs::Vec2 at{5, -4};
        const rs::Vec2 lightAt = at + bigCircle.offset - lightCircle.offset + rs::Vec2{reach / 3, 0};
        rs::Entity* big = rs::testing::PlaceEnemy(c.heavy, *player, at);
        rs::Entity* light = rs::testing::PlaceEnemy("enemies/chaser", *player, lightAt);
        ASSERT_TRUE(big && light);
        const rs::Vec2 bigFrom = big->transform().position().xy();
        const rs::Vec2 lightFrom = light->transform().position().xy();
        Play(1.0f);
        EXPECT_GT(rs::Vec2::Distance(Centre(*light), Centre(*big)), 0.95f * reach) << "shoved out";
        const float bigMoved = rs::Vec2::Distance(big->transform().position().xy(), bigFrom);
        const float lightMoved = rs::Vec2::Distance(light->transform().position().xy(), lightFrom);
        EXPECT_NEAR(bigMoved * c.massRatio, lightMoved, 0.1f * lightMoved) << "split by their masses";
        big->SetActive(false);
        light->SetActive(false);
    }
}

TEST_F(CrowdSeparation, AChaserKnockedBackIntoAFrozenTankStopsAtIt) {
    // The chaser stands so that its collider's centre is level with the tank's, two units to the left.
    rs::Entity* tank = rs::testing::PlaceEnemy("enemies/tank", *player, {6, 6});
    rs::Entity* chaser = rs::testing::PlaceEnemy("enemies/chaser", *player, {4, 6.262f});
    ASSERT_TRUE(tank && chaser);
    const rs::Vec2 tankFrom = tank->transform().position().xy();
    Play(0.05f);
    chaser->GetComponent<MoveComponent2D>()->SetVector({14, 0});  // a hard knock toward the tank
    Play(0.6f);
    EXPECT_LT(Centre(*chaser).x, Centre(*tank).x) << "it did not pass through";
    EXPECT_GT(rs::Vec2::Distance(Centre(*chaser), Centre(*tank)), 0.9f * (Radius(*chaser) + Radius(*tank)));
    const float tankMoved = rs::Vec2::Distance(tank->transform().position().xy(), tankFrom);
    // The chaser's own speed keeps pressing until drag spends it, and the tank takes a seventh of each shove.
    EXPECT_GT(tankMoved, 0.0f) << "the blow shoved the tank";
    EXPECT_LT(tankMoved, 0.8f) << "shoved, not thrown";
}

}  // namespace
}  // namespace corvid
