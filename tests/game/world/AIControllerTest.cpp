/*
 * Runs the enemy controller and the specials in a small simulated battle and checks the
 * velocities, hit points and pooled copies that come out. The base fixture builds the movement
 * system, a pool, a player at the origin and then the controller that follows it; a test adds
 * enemies and advances time by fixed steps or by frames. A special is reached either through the
 * controller, by setting specialSO and a range, or by calling Use directly, which leaves range and
 * cooldown out of the test. The laser tests extend the same fixture with an enemy whose child
 * entities carry the wind-up and the beam.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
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
#include "game/world/FlashTarget.h"
#include "game/world/LineAnimator.h"
#include "game/world/LineCollider.h"
#include "game/world/LineController.h"
#include "game/world/Spawner.h"
#include "tests/game/player/FakePlayer.h"

namespace corvid {
namespace {

// Expected speeds are built from this step: acceleration 10 gives a gain of 10 * kStep per fixed
// step.
constexpr float kStep = rs::Time::kFixedDeltaTime;

/// A special that only counts its uses.
class CountingSpecial : public AISpecials::AISpecial {
public:
    int uses = 0;
    void Use(AIComponent&, rs::Entity&) override { ++uses; }
};

/// Stands in for the sprite flasher: counts flashes and when they came.
class FlashCounter : public rs::Component, public FlashTarget {
public:
    // Times rather than a bare count, so that the fuse test can check the gaps between flashes
    // too.
    std::vector<double> at;
    void Flash() override { at.push_back(rs::Time::time()); }
};

/// Counts deaths.
class DeathCount : public rs::Component {
public:
    int n = 0;
    void Count() { ++n; }
};

/// A battle in miniature: physics, the movement system, a pool, the enemy controller and a kinematic player with
/// hit points and contact damage, standing at the origin.
class AIControllerTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Physics2D physics;
    AIController* controller = nullptr;
    ObjectPooler* pool = nullptr;
    rs::Entity* player = nullptr;
    Health* playerHealth = nullptr;
    rs::Entity* bolt = nullptr;
    // Not listed in the pool by this fixture: the spawn test hands it to a Spawner and then counts
    // the copies under the tag "minion".
    rs::Entity* minion = nullptr;

    // The order matters: the templates exist before the pool that lists one of them, and the
    // player before the controller that follows it. The closing step of 0.001 s starts the
    // components without letting enemies or physics move.
    AIControllerTest() {
        world.runtime().AddSystem(physics);
        world.Create("Movement")->AddComponent<MoveSystem2D>();

        bolt = world.runtime().BeginTemplate("bolt");
        bolt->SetActive(false);
        MoverParts(*bolt, 0.1f, rs::RigidbodyType2D::Dynamic);
        minion = world.runtime().BeginTemplate("minion");
        minion->SetActive(false);
        minion->SetTag("Enemy");
        MoverParts(*minion, 0.2f, rs::RigidbodyType2D::Dynamic);
        rs::Entity* poolEntity = world.Create("Pool");
        // Inactive until its item list is filled, so that activation finds the list complete. The
        // player and the enemies below are assembled the same way.
        poolEntity->SetActive(false);
        pool = poolEntity->AddComponent<ObjectPooler>();
        pool->itemsToPool.push_back(ObjectPoolItem{"bolt", bolt, 4, true});
        poolEntity->SetActive(true);

        player = world.Create("Player");
        player->SetActive(false);
        player->SetTag("Player");
        player->AddComponent<rs::Rigidbody2D>()->bodyType = rs::RigidbodyType2D::Kinematic;
        auto* hub = player->AddComponent<testing::FakePlayer>();
        playerHealth = player->AddComponent<Health>();
        // Just the maximum is set here. The laser test counts down from HP 50, so activation has
        // to fill the hit points from this value.
        playerHealth->_maxHP = 50;
        hub->health = playerHealth;
        // The contact shape sits on a child, so PlayerCollider needs explicit links back to the
        // root entity and its Health.
        rs::Entity* c = world.Create("Collider", player);
        c->AddComponent<rs::CircleCollider2D>()->radius = 0.4f;
        auto* contact = c->AddComponent<Player::PlayerCollider>();
        contact->playerController = player;
        contact->health = playerHealth;
        player->SetActive(true);

        controller = world.Create("AI")->AddComponent<AIController>();
        controller->followTransform = player;
        controller->flockDistance = 1;
        world.Step(1, 0.001f);
    }

    static MoveComponent2D* MoverParts(rs::Entity& e, float radius, rs::RigidbodyType2D body) {
        auto* rb = e.AddComponent<rs::Rigidbody2D>();
        rb->bodyType = body;
        // Contacts must not spin the body: the facing and projectile tests read the rotation that
        // the game code sets.
        rb->fixedRotation = true;
        e.AddComponent<rs::CircleCollider2D>()->radius = radius;
        auto* move = e.AddComponent<MoveComponent2D>();
        move->Rb = rb;
        return move;
    }

    /// An enemy at `at` with no drag, so that only the controller changes its speed.
    AIComponent* Enemy(rs::Vec2 at, float maxSpeed = 2, float acceleration = 10, bool start = true) {
        rs::Entity* e = world.Create("Grunt");
        // Assembled while inactive, so that the components wake with the mover and the limits
        // already in place.
        e->SetActive(false);
        e->SetTag("Enemy");
        e->transform().SetPosition({at, 0});
        MoveComponent2D* move = MoverParts(*e, 0.2f, rs::RigidbodyType2D::Dynamic);
        auto* ai = e->AddComponent<AIComponent>();
        ai->moveComponent = move;
        ai->maxMoveSpeed = maxSpeed;
        ai->acceleration = acceleration;
        e->SetActive(true);
        // Pass start = false to create several enemies and start them together in one later step,
        // so that none of them is ahead of the others.
        if (start) world.Step(1, 0.001f);  // Start: registration, no fixed step yet
        return ai;
    }
    static MoveComponent2D& Move(AIComponent* ai) { return *ai->moveComponent.get(); }
    static rs::Vec2 Position(const rs::Entity* e) { return e->transform().position().xy(); }
    void FixedSteps(int n = 1) { world.Step(n, kStep); }
    // Rounds instead of truncating: the quotient of two floats may fall just below a whole number,
    // and a cast alone would then lose a step.
    void Seconds(float s) { FixedSteps(static_cast<int>(std::lround(s / kStep))); }
};

TEST_F(AIControllerTest, ChasesWithoutASpecialAndStaysInSpecialModeForTheCooldown) {
    CountingSpecial never;
    AIComponent* chaser = Enemy({-3, 0});
    chaser->specialSO = &never;  // range stays -1: never in range
    FixedSteps();
    EXPECT_NEAR(Move(chaser).vector().x, 10 * kStep, 1e-5) << "one step of acceleration toward the player";
    Seconds(2);
    EXPECT_EQ(never.uses, 0);

    // Cooldown 3 s, range 3 (squared 9), used at distance 2: no acceleration for 3 s even once the player is gone.
    CountingSpecial special;
    AIComponent* caster = Enemy({0, 12});
    caster->specialSO = &special;
    caster->specialRangeSqr = 9;
    caster->specialCooldown = 3;
    player->transform().SetPosition({0, 10, 0});
    FixedSteps();
    EXPECT_EQ(special.uses, 1) << "a freshly placed enemy uses its special at once";
    // From about (0, 12) the player is now some 32 units away, far outside range 3. Whatever the
    // caster does after the cooldown has to be chasing, and chasing means a negative y speed.
    player->transform().SetPosition({0, -20, 0});
    // The waits of 2.9 s and 0.2 s lie on either side of the 3 s cooldown.
    Seconds(2.9f);
    // An exact comparison works because the special came in the caster's very first fixed step,
    // before any acceleration had been added.
    EXPECT_EQ(Move(caster).vector(), rs::Vec2{}) << "coasting in special mode";
    EXPECT_EQ(special.uses, 1);
    Seconds(0.2f);
    EXPECT_LT(Move(caster).vector().y, 0) << "chasing again once the cooldown is over";
    EXPECT_EQ(special.uses, 1) << "out of range: no second use";

    // A new activation makes the special ready again.
    caster->entity().SetActive(false);
    // Put back within range before the activation, because the single step that follows must find
    // the player in reach.
    player->transform().SetPosition({0, 10, 0});
    caster->entity().SetActive(true);
    FixedSteps();
    EXPECT_EQ(special.uses, 2);
}

// The limit applies to the part of the velocity that points at the player, not to the overall
// speed. Velocity (0, 5) is faster than the maximum of 2, yet its part toward the player is 0, so
// x still gains 10 * kStep while y stays 5.
TEST_F(AIControllerTest, AccelerationStopsAtTheMaximumSpeedAlongTheWantedDirection) {
    struct Case {
        rs::Vec2 velocity;  // the player is straight to the right
        bool accelerates;
    };
    const Case cases[] = {
        {{2, 0}, false},                    // already at the maximum toward the player
        {{3, 0}, false},                    // faster than the maximum (knocked back toward the player)
        {{1.9f, 0}, true}, {{0, 5}, true},  // fast sideways still gains toward the player
        {{-4, 0}, true},                    // moving away
    };
    // A fresh enemy for each row, destroyed at the end of the pass: one left behind would stand
    // within the flock distance of the next and make it steer away instead of chase.
    for (const Case& c : cases) {
        AIComponent* ai = Enemy({-5, 0}, 2, 10);
        Move(ai).SetVector(c.velocity);
        FixedSteps();
        const rs::Vec2 v = Move(ai).vector();
        SCOPED_TRACE(::testing::Message() << "velocity " << c.velocity.x << ", " << c.velocity.y);
        // The gain is a full step or nothing. At 1.9 the enemy is below the maximum and still gets
        // all of 10 * kStep.
        EXPECT_NEAR(v.x, c.velocity.x + (c.accelerates ? 10 * kStep : 0), 1e-4);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4);
        rs::Destroy(&ai->entity());
        world.Step(1, 0.001f);
    }
    // Over time the speed settles at the maximum.
    AIComponent* ai = Enemy({-50, 0}, 2, 10);
    // Starting 50 units away keeps the player out of reach: at about 2 units per second it covers
    // only about 2 in this time.
    Seconds(1);
    // Since a full step is added from any speed below 2, the final speed may overshoot, but by
    // less than one step's gain. That is why the upper bound below is strict.
    EXPECT_NEAR(Move(ai).vector().x, 2, 10 * kStep);
    EXPECT_LT(Move(ai).vector().x, 2 + 10 * kStep);
}

TEST_F(AIControllerTest, NeighboursTooCloseSteerApartUnlessTheyIgnoreTheFlock) {
    // With the player straight above and the neighbours side by side, chasing shows in y and
    // steering apart shows in x, so a single step tells the two apart.
    player->transform().SetPosition({0, 10, 0});
    // Left unstarted: the short step inside the second Enemy call starts both. They stand 0.5
    // apart, within the flock distance of 1, and their discs of radius 0.2 do not touch, so no
    // collision push is mixed into the result.
    AIComponent* a = Enemy({-0.25f, 0}, 2, 10, false);
    AIComponent* b = Enemy({0.25f, 0}, 2, 10);
    EXPECT_EQ(controller->GetClosestAI(*a), &b->entity());
    FixedSteps();
    EXPECT_LT(Move(a).vector().x, 0);
    EXPECT_GT(Move(b).vector().x, 0);
    EXPECT_NEAR(Move(a).vector().y, 0, 1e-5) << "away from the fellow, not toward the player";

    // Not an exact "Enemy" tag, or too far: not a neighbour.
    b->entity().SetTag("ChampionEnemy");
    EXPECT_EQ(controller->GetClosestAI(*a), nullptr);
    b->entity().SetTag("Enemy");
    // Smaller than the gap of about 0.5 between the centres, and smaller than the 0.3 or so from
    // one centre to the edge of the other disc, so the neighbour is out of reach by either
    // measure.
    controller->flockDistance = 0.2f;
    EXPECT_EQ(controller->GetClosestAI(*a), nullptr);
    controller->flockDistance = 1;

    // Both speeds go back to zero so that the signs checked below come from the next step alone.
    Move(a).SetVector({});
    Move(b).SetVector({});
    a->ignoreFlock = true;
    FixedSteps();
    EXPECT_GT(Move(a).vector().y, 0) << "ignoring the flock it chases the player";
    EXPECT_GT(Move(b).vector().x, 0) << "its neighbour still steers away from it";
}

TEST_F(AIControllerTest, NeighbourIsFoundUnderACarpetOfDrops) {
    // A long battle leaves drops (on their own layer) under the crowd: a hundred of them must not hide the enemy
    // beside, whichever the world meets first.
    constexpr int kPickupLayer = 5, kEnemyLayer = 2;
    player->transform().SetPosition({0, 10, 0});
    // Both creation orders are tried because a search that stops after a limited number of hits
    // could pass with one order and fail with the other.
    for (bool dropsFirst : {true, false}) {
        std::vector<rs::Entity*> made;
        auto drops = [&] {
            for (int i = 0; i < 100; ++i) {
                rs::Entity* drop = world.Create("Drop");
                drop->SetLayer(kPickupLayer);
                // A grid of ten by ten, 0.01 apart: drop 37 lands at (0.57, 0.03). The farthest is
                // about 0.6 from the first enemy, so the whole carpet lies within the flock
                // distance of 1.
                const float x = 0.5f + 0.01f * static_cast<float>(i % 10), y = 0.01f * static_cast<float>(i / 10);
                drop->transform().SetPosition({x, y, 0});
                auto* trigger = drop->AddComponent<rs::CircleCollider2D>();
                trigger->radius = 0.3f;
                // As triggers the drops are found by queries but push nobody.
                trigger->isTrigger = true;
                made.push_back(drop);
            }
        };
        if (dropsFirst) drops();
        // The two discs overlap, being 0.25 apart with radius 0.2 each. They are started by the
        // short step below, so physics has no fixed step in which to push them apart before the
        // queries.
        AIComponent* a = Enemy({0, 0}, 2, 10, false);
        AIComponent* b = Enemy({0.25f, 0}, 2, 10, false);
        a->entity().SetLayer(kEnemyLayer);
        b->entity().SetLayer(kEnemyLayer);
        if (!dropsFirst) drops();
        world.Step(1, 0.001f);
        const char* order = dropsFirst ? "drops made first" : "enemies made first";
        EXPECT_EQ(controller->GetClosestAI(*a), &b->entity()) << order;
        EXPECT_EQ(controller->GetClosestAI(*b), &a->entity()) << order;
        made.push_back(&a->entity());
        made.push_back(&b->entity());
        // The second pass must begin with an empty field, or the enemies of the first would
        // compete as closest neighbour.
        for (rs::Entity* e : made) rs::Destroy(e);
        world.Step(1, 0.001f);
    }
}

TEST_F(AIControllerTest, AfterThePlayerDiesEveryEnemyFleesAndNoSpecialIsUsed) {
    CountingSpecial special;
    AIComponent* near = Enemy({1.5f, 0});
    near->specialSO = &special;
    // Distance 1.5 gives a square of 2.25, well inside 9: without the repel mode this enemy would
    // use its special in its first step.
    near->specialRangeSqr = 9;
    near->specialCooldown = 1;
    AIComponent* far = Enemy({0, -6});
    AIComponent* frozen = Enemy({0, 6});
    frozen->frozen = true;
    // Set before the first fixed step, because a ready special in range goes off at once.
    controller->SetPlayerRepel(true);
    FixedSteps();
    EXPECT_EQ(special.uses, 0);
    EXPECT_GT(Move(near).vector().x, 0);
    // This enemy is below the player and flees further down; the one to the right, checked above,
    // flees to the right.
    EXPECT_LT(Move(far).vector().y, 0);
    EXPECT_EQ(Move(frozen).vector(), rs::Vec2{}) << "a frozen enemy is skipped";
}

TEST_F(AIControllerTest, FacingIsAFlipOrARotationTowardThePlayer) {
    AIComponent* ai = Enemy({3, 0});
    FixedSteps();
    EXPECT_EQ(ai->transform().localScale().x, -1) << "the player is to the left";
    // From here on the direction is passed in by hand. A direction with no x part gives no side to
    // face, so the last flip is kept.
    controller->AILookTowards(*ai, {0, 1});
    EXPECT_EQ(ai->transform().localScale().x, -1) << "straight up changes nothing";
    controller->AILookTowards(*ai, {2, -1});
    EXPECT_EQ(ai->transform().localScale().x, 1);
    EXPECT_EQ(ai->transform().localScale().z, 1) << "the depth scale stays usable";
    ai->rotateTowardsPlayer = true;
    controller->AILookTowards(*ai, {0, -2});
    // In rotation mode the angle is that of the direction itself: (0, -2) points straight down,
    // which is -90 degrees.
    EXPECT_NEAR(ai->transform().rotation(), -90, 1e-4);
}

TEST_F(AIControllerTest, RunAtChargesAlongTheDirectionFixedAtUseAfterTheWindup) {
    AISpecials::AIRunAtSpecial charge;
    charge.runSpeed = 10;
    charge.windupTime = 0.5f;
    AIComponent* ai = Enemy({-4, 0});
    ai->specialSO = &charge;
    // The player is 4 units away, 16 when squared, so the special goes off in the first step and
    // fixes the direction (1, 0).
    ai->specialRangeSqr = 25;
    ai->specialCooldown = 2;
    FixedSteps();
    player->transform().SetPosition({0, 30, 0});  // the player steps aside during the wind-up
    // 0.4 s ends inside the wind-up of 0.5 s, and the further 0.2 s ends past it.
    Seconds(0.4f);
    EXPECT_EQ(Move(ai).vector(), rs::Vec2{}) << "winding up";
    Seconds(0.2f);
    EXPECT_NEAR(Move(ai).vector().x, 10, 0.5f);
    EXPECT_NEAR(Move(ai).vector().y, 0, 1e-4) << "the charge goes where the player was";

    // Deactivated during the wind-up: the charge never comes.
    player->transform().SetPosition({0, 0, 0});
    ai->entity().SetActive(false);
    // Speed and position are restored while the enemy is inactive, so that nothing of the first
    // charge carries over into the second attempt.
    Move(ai).SetVector({});
    ai->transform().SetPosition({-4, 0, 0});
    ai->entity().SetActive(true);
    FixedSteps();
    // The step above has begun a new wind-up; switching off and on again has to drop it for good.
    ai->entity().SetActive(false);
    ai->entity().SetActive(true);
    // Activation makes the special ready, so the timer is set by hand afterwards. The 0.7 s wait
    // outlasts the 0.5 s wind-up but not these 1.5 s, so any speed seen at the end could come only
    // from the dropped charge.
    ai->specialTimer = 1.5f;  // still cooling down: no new use
    Seconds(0.7f);
    EXPECT_EQ(Move(ai).vector(), rs::Vec2{});
}

TEST_F(AIControllerTest, ShootSendsAPooledProjectileFromTheSpecialPointAtThePlayer) {
    AISpecials::AIShootSpecial shot;
    shot.projectileOPTag = "bolt";
    shot.projectileSpeed = 6;
    shot.rotateProjectile = true;
    AIComponent* ai = Enemy({0, -4});
    rs::Entity* muzzle = world.Create("Muzzle", &ai->entity());
    // One unit above the enemy at (0, -4), which puts the muzzle at (0, -3). The player at the
    // origin is then straight up, hence the expected speed of 6 in y and the rotation of 90
    // degrees.
    muzzle->transform().SetLocalPosition({0, 1, 0});
    ai->specialPoint = muzzle;
    shot.Use(*ai, *player);
    rs::Entity* fired = nullptr;
    // No step runs between the shot and these checks, so the position is still exactly the
    // muzzle's.
    for (const auto& copy : pool->GetAllPooledObjects("bolt")) {
        if (copy->activeInHierarchy()) fired = copy.get();
    }
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(Position(fired), (rs::Vec2{0, -3}));
    EXPECT_NEAR(fired->GetComponent<MoveComponent2D>()->vector().y, 6, 1e-5);
    EXPECT_NEAR(fired->transform().rotation(), 90, 1e-4);
    FixedSteps(5);
    EXPECT_GT(Position(fired).y, -3) << "the movement system flies it";

    // A tag the pool does not know has to end in an error that names the tag.
    shot.projectileOPTag = "nothing";
    shot.Use(*ai, *player);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "nothing"));
}

TEST_F(AIControllerTest, SpawnReleasesMinionsAfterEachWindupAndWaitsWithoutASpawner) {
    AISpecials::AISpawnSpecial release;
    release.spawnWinduptime = 0.5f;
    release.numSpawns = 2;
    AIComponent* ai = Enemy({0, -6});
    // Taken out of play while the spawner and its points are attached, so that they come up fully
    // linked.
    ai->entity().SetActive(false);
    rs::Entity* body = world.Create("Body", &ai->entity());
    auto* spawner = body->AddComponent<Spawner>();
    spawner->spawnedObject = minion;
    spawner->initialSpeed = 3;
    // One minion leaves from each point, so a release adds two.
    for (float x : {-0.6f, 0.6f}) {
        rs::Entity* point = world.Create("Point", body);
        point->transform().SetLocalPosition({x, 0, 0});
        spawner->spawnPoints.push_back(point);
    }
    ai->entity().SetActive(true);
    world.Step(1, 0.001f);
    // Counts by the name of the template, which serves as its pool tag.
    auto released = [&] {
        int n = 0;
        for (const auto& copy : pool->GetAllPooledObjects("minion")) n += copy->activeInHierarchy();
        return n;
    };
    // The releases are due 0.5 s and 1.0 s after this call. The checks come at 0.4, 0.6, 1.1 and
    // 2.1 s and expect 0, 2, 4 and 4 minions: two releases of two, then no more.
    release.Use(*ai, *player);
    Seconds(0.4f);
    EXPECT_EQ(released(), 0);
    Seconds(0.2f);
    EXPECT_EQ(released(), 2);
    Seconds(0.5f);
    EXPECT_EQ(released(), 4);
    Seconds(1);
    EXPECT_EQ(released(), 4) << "numSpawns releases per use";

    AIComponent* lonely = Enemy({5, 5});
    release.Use(*lonely, *player);
    // Long enough for both wind-ups to have passed, so an unchanged count shows that an enemy
    // without a Spawner releases nothing.
    Seconds(1.2f);
    EXPECT_EQ(released(), 4);
}

TEST_F(AIControllerTest, SuicideFlashesEveryFifthOfASecondAndKillsAtTheFuseTime) {
    AISpecials::AISuicideSpecial fuse;
    fuse.timeToActivate = 1.2f;
    AIComponent* ai = Enemy({0, -1.5f});
    auto* health = ai->entity().AddComponent<Health>();
    health->_maxHP = 5;
    health->HP = 5;
    auto* flashes = ai->entity().AddComponent<FlashCounter>();
    auto* deaths = ai->entity().AddComponent<DeathCount>();
    health->onDeath.AddListener(deaths, &DeathCount::Count);
    ai->specialSO = &fuse;
    // The enemy stands 1.5 from the player, 2.25 when squared, so the controller lights the fuse
    // in its first fixed step.
    ai->specialRangeSqr = 4;
    // Longer than the 1.25 s watched here, so a second use cannot add flashes of its own.
    ai->specialCooldown = 5;
    // Frames of 1/64 s are exact in binary, so each wait ends in the first frame at or after its time.
    constexpr float kFrame = 1.0f / 64;
    const double start = rs::Time::time();
    // Stops between the flash due at 1.0 s and the death due at 1.2 s. A wait of 0.2 s is 12.8
    // frames and so ends on the 13th, after 0.203 s; five such waits put the sixth flash at about
    // 1.016 s.
    world.StepSeconds(1.1f, kFrame);
    EXPECT_EQ(deaths->n, 0);
    ASSERT_EQ(flashes->at.size(), 6u) << "at 0, 0.2, ..., 1.0 s";
    for (std::size_t i = 1; i < flashes->at.size(); ++i) EXPECT_NEAR(flashes->at[i] - flashes->at[i - 1], 0.2, 0.02);
    // The fuse is lit in a fixed step, which may come a little after the start time, hence the
    // wider tolerance.
    EXPECT_NEAR(flashes->at[0] - start, 0, 0.04);
    world.StepSeconds(0.15f, kFrame);
    EXPECT_EQ(deaths->n, 1);
    EXPECT_EQ(health->HP, 0);

    AIComponent* healthless = Enemy({4, 4});
    // The warning carries the name of the entity, so it gets one that can be recognised in the
    // log.
    healthless->entity().SetName("Dud");
    fuse.Use(*healthless, *player);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Warning, "AI is missing health component: Dud"));
}

TEST_F(AIControllerTest, ChangeAnimationSetsTheSpecialTrigger) {
    auto controllerAsset = std::make_shared<rs::AnimatorController>();
    // "Special" is not the first state, so finding the animator there later shows that the trigger
    // was set and taken.
    controllerAsset->states = {{"Walk", {}, 0.1f, true}, {"Special", {}, 0.1f, true}};
    controllerAsset->transitions = {{"", "Special", "Special"}};
    AIComponent* ai = Enemy({0, -5});
    auto* animator = ai->entity().AddComponent<rs::Animator>();
    animator->controller = controllerAsset;
    ai->animator = animator;
    // Lets the animator start before the trigger is set; the step after Use gives it a chance to
    // act on the trigger.
    world.Step(1);
    AISpecials::AIChangeAnimationSpecial roar;
    roar.Use(*ai, *player);
    world.Step(1);
    EXPECT_EQ(animator->currentState(), "Special");
    ai->animator = nullptr;
    roar.Use(*ai, *player);  // no animator: nothing to do
}

/// A laser on an enemy: wind-up child, laser child strung from the enemy to a point 4 units to its right.
class LaserTest : public AIControllerTest {
protected:
    AIComponent* caster = nullptr;
    rs::Entity* windup = nullptr;
    rs::Entity* laser = nullptr;
    rs::LineRenderer* line = nullptr;
    rs::PolygonCollider2D* polygon = nullptr;
    LineAnimator* animator = nullptr;
    // Left blank, since the animation test compares addresses and frame numbers, not pictures.
    rs::Sprite frames[3];

    LaserTest() {
        // Frozen, its body falls asleep; its laser must still meet the player standing still.
        caster = Enemy({-2, 0.5f});
        caster->frozen = true;
        caster->entity().SetActive(false);
        rs::Entity& e = caster->entity();
        rs::Entity* tip = world.Create("Tip", &e);
        tip->transform().SetLocalPosition({4, 0, 0});
        windup = world.Create("Windup", &e);
        windup->SetTag("LaserWindup");
        // This child and the laser below start switched off: the special finds them by tag and
        // turns them on in turn.
        windup->SetActive(false);
        laser = world.Create("Laser", &e);
        laser->SetTag("LaserHarmfulToPlayer");
        laser->SetLayer(4);
        laser->SetActive(false);
        line = laser->AddComponent<rs::LineRenderer>();
        // The beam runs along y = 0.5 from x = -2 to x = 2. With half the width on either side it
        // reaches down to y = 0.25, and the player's disc of radius 0.4 reaches up to 0.4, so the
        // two overlap even though the line misses the player's centre.
        line->startWidth = 0.5f;
        auto* strung = laser->AddComponent<LineController>();
        strung->lineRenderer = line;
        // The order of the targets is the order of the line's points: the enemy first, then the
        // tip.
        strung->targets = {&e, tip};
        animator = laser->AddComponent<LineAnimator>();
        animator->lineRenderer = line;
        animator->textures = {&frames[0], &frames[1], &frames[2]};
        animator->secPerFrame = 0.1f;
        polygon = laser->AddComponent<rs::PolygonCollider2D>();
        auto* collider = laser->AddComponent<LineCollider>();
        collider->lineController = strung;
        collider->polygonCollider2D = polygon;
        e.SetActive(true);
        world.Step(1, 0.001f);
    }
};

TEST_F(LaserTest, WindupThenLaserThatAnimatesAndHurtsThroughItsCollider) {
    AISpecials::AILasersSpecial beam;
    beam.windupTag = "LaserWindup";
    beam.laserTag = "LaserHarmfulToPlayer";
    beam.windupTime = 0.5f;
    beam.Use(*caster, *player);
    EXPECT_TRUE(windup->activeSelf());
    EXPECT_FALSE(laser->activeSelf());
    // Checked at 0.4 s and 0.6 s, either side of the 0.5 s wind-up. The hit points stay untouched
    // until the beam is out.
    Seconds(0.4f);
    EXPECT_FALSE(laser->activeSelf());
    EXPECT_EQ(playerHealth->HP, 50);
    Seconds(0.2f);
    ASSERT_TRUE(laser->activeSelf());
    // Frames first, so that the line gets its points and the polygon is built from them; the fixed
    // steps further down then let physics report the contact.
    world.Step(2);
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_EQ(line->points[0], caster->transform().position());
    EXPECT_EQ(line->points[1], (caster->transform().position() + rs::Vec3{4, 0, 0})) << "at the tip";
    ASSERT_EQ(polygon->pathCount(), 1);
    FixedSteps(2);
    EXPECT_EQ(playerHealth->HP, 49) << "the beam across the player hurts it";

    ASSERT_EQ(line->frames.size(), 1u);
    const rs::Sprite* first = line->frames[0];
    // At 0.1 s per frame this is enough to run through the three textures and stop at index 2.
    world.StepSeconds(0.25f);
    EXPECT_NE(line->frames[0], first) << "the texture moves on";
    EXPECT_EQ(animator->frame(), 2);
    world.StepSeconds(0.2f);
    EXPECT_EQ(animator->frame(), 2) << "without loop the last frame stays";

    // Fired again, the texture starts over.
    laser->SetActive(false);
    laser->SetActive(true);
    world.Step(1);
    EXPECT_EQ(animator->frame(), 0);
}

// Three points make two segments, and looping adds a third from the last point back to the first.
// A single point makes no segment and so no path.
TEST_F(LaserTest, OneRectangleAroundEachSegmentAndOneMoreWhenLooped) {
    player->transform().SetPosition({0, -20, 0});  // nothing touches the laser: it stays where it is
    laser->SetActive(true);
    world.Step(1);
    auto* collider = laser->GetComponent<LineCollider>();
    // Left enabled, it would overwrite the points with the positions of its targets.
    laser->GetComponent<LineController>()->SetEnabled(false);  // the test writes the points itself
    struct Case {
        std::vector<rs::Vec3> points;
        bool loop;
        int paths;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, true, 3},
        {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, false, 2},
        {{{5, 5, 0}}, false, 0},
    };
    for (const Case& c : cases) {
        line->points = c.points;
        collider->loop = c.loop;
        world.Step(1);
        EXPECT_EQ(polygon->pathCount(), c.paths) << "loop " << c.loop << ", " << c.points.size() << " points";
    }
    // The vertical segment (2,0)-(2,2) in the caster's space: the laser's parent sits at (-2, 0.5).
    line->points = {{2, 0, 0}, {2, 2, 0}};
    collider->loop = false;
    // The polygon follows the line during a step, so the points have to be written before it.
    world.Step(1);
    ASSERT_EQ(polygon->pathCount(), 1);
    // Taking (-2, 0.5) away moves the segment to x = 4, with y from -0.5 to 1.5. Half the width of
    // 0.5 on either side gives x = 3.75 and x = 4.25; the ends are not lengthened. The corners are
    // compared in this order.
    const std::vector<rs::Vec2> expected{{3.75f, -0.5f}, {3.75f, 1.5f}, {4.25f, 1.5f}, {4.25f, -0.5f}};
    ASSERT_EQ(polygon->paths[0].size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(polygon->paths[0][i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(polygon->paths[0][i].y, expected[i].y, 1e-5) << i;
    }
}

}  // namespace
}  // namespace corvid
