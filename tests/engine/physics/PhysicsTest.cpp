/*
 * Checks the 2D physics from the game's side: entities with bodies and colliders are put in a
 * small world, stepped, and judged by the callbacks they receive, the positions they reach, and
 * what queries and counters report. PhysicsTest owns the world, the physics system and one journal
 * shared by the recorders it attaches, so a test reads enters and exits from both sides in one
 * list. Taking the journal also empties it, so each expectation covers just what happened since
 * the last take. Distances are chosen so that a touch, a miss or an arrival falls in a known fixed
 * step of 0.02 s.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestWorld.h"

namespace rs {
namespace {

/// Writes every contact callback it gets as "kind:otherEntity" into a shared journal.
class ContactRecorder : public Component {
public:
    // Not owned. While it is null, nothing is written, though solid enters are still kept in
    // collisions.
    std::vector<std::string>* journal = nullptr;
    // Copies of the solid enter records, oldest first. Exits and trigger callbacks add nothing
    // here.
    std::vector<Collision2D> collisions;
    // Switches the recorder's entity off from inside its own enter callback, solid or trigger, so
    // a test can pull a body out while contacts are still being reported.
    bool deactivateOnEnter = false;

protected:
    void OnCollisionEnter2D(const Collision2D& k) override {
        collisions.push_back(k);
        // Written before the entity may be switched off below, so the enter stands in the journal
        // ahead of an exit which that causes.
        Write("enter", k.otherEntity->name());
        if (deactivateOnEnter) entity().SetActive(false);
    }
    void OnCollisionExit2D(const Collision2D& k) override { Write("exit", k.otherEntity->name()); }
    void OnTriggerEnter2D(Collider2D& other) override {
        Write("tenter", other.entity().name());
        if (deactivateOnEnter) entity().SetActive(false);
    }
    void OnTriggerExit2D(Collider2D& other) override { Write("texit", other.entity().name()); }

private:
    // The receiver's name goes first, so a ball called Ball that meets a wall called Wall writes
    // "Ball enter:Wall", and the wall's recorder writes "Wall enter:Ball".
    void Write(const char* kind, const std::string& other) {
        if (journal) journal->push_back(entity().name() + " " + kind + ":" + other);
    }
};

// Fixture with a fresh world, physics system and journal for each test, plus builders for the
// usual entities. The builders hand back entities that are already active and carry a recorder on
// the shared journal.
class PhysicsTest : public ::testing::Test {
protected:
    testing::TestWorld world;
    Physics2D physics;
    std::vector<std::string> journal;

    // Without this registration the world's steps would not run the physics, and the entities
    // would get no bodies or callbacks from it.
    PhysicsTest() { world.runtime().AddSystem(physics); }

    // Entities are filled in while inactive, so their shapes are made once, from the final settings.
    Entity* Body(const char* name, Vec2 at, RigidbodyType2D type, float radius = 0.5f) {
        Entity* e = world.Create(name);
        e->SetActive(false);
        e->transform().SetPosition(at);
        e->AddComponent<Rigidbody2D>()->bodyType = type;
        e->AddComponent<CircleCollider2D>()->radius = radius;
        e->AddComponent<ContactRecorder>()->journal = &journal;
        e->SetActive(true);
        return e;
    }
    // Has a collider but no Rigidbody2D, so it stands as static scenery. The size is the full
    // width and height: a wall at x 1.2 with width 1 has its left face at 0.7.
    Entity* Wall(const char* name, Vec2 at, Vec2 size, bool trigger = false, int layer = 0) {
        Entity* e = world.Create(name);
        e->SetActive(false);
        e->SetLayer(layer);
        e->transform().SetPosition(at);
        auto* box = e->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        e->AddComponent<ContactRecorder>()->journal = &journal;
        e->SetActive(true);
        return e;
    }
    // The path is given relative to the entity, which is left where it was created, so the tests
    // write its points as if they were world points.
    Entity* LShape(const char* name, std::vector<Vec2> path) {
        Entity* e = world.Create(name);
        e->SetActive(false);
        e->AddComponent<PolygonCollider2D>()->paths.push_back(std::move(path));
        e->AddComponent<ContactRecorder>()->journal = &journal;
        e->SetActive(true);
        return e;
    }
    /// The journal so far, emptied.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    // Each frame lasts exactly one fixed step, so n frames give n physics steps, and expected
    // distances come out as speed times 0.02 times n.
    void FixedSteps(int n) { world.Step(n, Time::kFixedDeltaTime); }
};

// The wall's face is at 1.2 - 0.5 = 0.7 and the ball's edge at 0.5. At 5 units a second it covers
// 0.1 a step, so the gap of 0.2 closes after about two steps and the rest of the 20 are spent in
// contact.
TEST_F(PhysicsTest, CollisionEntersOnceAndExitsOnceOnBothSides) {
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    Wall("Wall", {1.2f, 0}, {1, 4});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    FixedSteps(20);  // it rests against the wall, touching all along
    // Exactly one enter for each side, however many steps the touch lasted. Which side hears first
    // is left open, hence the unordered match.
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Ball enter:Wall", "Wall enter:Ball"));

    ball->transform().SetPosition({-10, 0});  // a teleport by game code
    FixedSteps(1);
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Ball exit:Wall", "Wall exit:Ball"));
    // Further steps must not repeat the exit.
    FixedSteps(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, APlaceAndATurnGivenOneAfterTheOtherBothReachTheBody) {
    // A pooled bullet is switched on where its last life ended, placed through its transform and turned
    // through its body (or the other way round): the body takes both, and does not sweep across the world
    // from its old place, touching whatever lies between, in the next step.
    struct Case {
        const char* name;
        bool placeThroughBody;
    };
    // The straight line from (0, 0) to (10, 3) passes x = 5 at y = 1.5, inside the wall, which
    // covers y from -2 to 2. A body that swept to its new place instead of being put there would
    // cross it.
    for (const Case c : {Case{"placed through the transform, turned through the body", false},
                         Case{"turned through the transform, placed through the body", true}}) {
        SCOPED_TRACE(c.name);
        Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Kinematic, 0.1f);
        Entity* wall = Wall("Wall", {5, 0}, {1, 4});
        auto* rb = ball->GetComponent<Rigidbody2D>();
        FixedSteps(1);
        // Off and on again takes the body out of the world and back in, as a pool does between two
        // lives of a bullet.
        ball->SetActive(false);
        ball->SetActive(true);
        if (c.placeThroughBody) {
            ball->transform().SetRotation(90);
            rb->SetPosition({10, 3});
        } else {
            ball->transform().SetPosition({10, 3, 0});
            rb->SetRotation(90);
        }
        // Read before a step is run: the body must already report both halves, the one given
        // through the transform and the one given to itself. The second call must not overwrite
        // the first with an old value.
        EXPECT_NEAR(rb->position().x, 10, 1e-5);
        EXPECT_NEAR(rb->position().y, 3, 1e-5);
        EXPECT_NEAR(rb->rotation(), 90, 1e-3);
        FixedSteps(1);
        EXPECT_NEAR(ball->transform().position().x, 10, 1e-5);
        EXPECT_NEAR(ball->transform().rotation(), 90, 1e-3);
        EXPECT_TRUE(Take().empty()) << "nothing touched on the way";
        Destroy(ball);
        Destroy(wall);
        // Lets the destroyed pair go before the next case puts a new ball and wall in the same
        // places, where leftovers would add contacts.
        world.Step(1, 0.001f);
    }
}

TEST_F(PhysicsTest, CollisionRecordNamesBothSidesAndPointsNormalsAwayFromTheOther) {
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    Entity* wall = Wall("Wall", {1.2f, 0}, {1, 4});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    FixedSteps(10);
    const auto& ballSide = ball->GetComponent<ContactRecorder>()->collisions;
    const auto& wallSide = wall->GetComponent<ContactRecorder>()->collisions;
    ASSERT_EQ(ballSide.size(), 1u);
    ASSERT_EQ(wallSide.size(), 1u);
    // Refers into the recorder's vector, so it holds only while no further enter is recorded. No
    // step is run after this point.
    const Collision2D& k = ballSide[0];
    EXPECT_EQ(k.collider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(k.rigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_EQ(k.otherCollider, wall->GetComponent<Collider2D>());
    EXPECT_EQ(k.otherEntity, wall);
    // The wall has a collider but no Rigidbody2D, so the record's other body is null. Callbacks
    // must expect that for static scenery.
    EXPECT_EQ(k.otherRigidbody, nullptr);
    ASSERT_GE(k.contactCount, 1);
    // The wall's left face is at 1.2 - 0.5 = 0.7, and that is where the ball's edge meets it.
    EXPECT_NEAR(k.contacts[0].point.x, 0.7f, 0.05f);
    EXPECT_NEAR(k.contacts[0].normal.x, -1, 1e-4);  // the wall pushes the ball back
    ASSERT_GE(wallSide[0].contactCount, 1);
    // The same contact seen from the wall has the opposite normal: each side's normal points from
    // the other collider towards itself.
    EXPECT_NEAR(wallSide[0].contacts[0].normal.x, 1, 1e-4);
    // The other's velocity minus one's own, taken from before the hit: 0 - 5 = -5 for the ball.
    EXPECT_NEAR(k.relativeVelocity.x, -5, 0.01f);
}

// At 10 units a second, 30 steps carry the ball 10 * 0.02 * 30 = 6 units. The zone ends at 2.5, so
// the ball, with radius 0.5, is clear of it once its centre passes 3.
TEST_F(PhysicsTest, TriggerReportsOverlapAndLetsTheBodyThrough) {
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    Wall("Zone", {2, 0}, {1, 4}, /*trigger=*/true);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    FixedSteps(30);  // through the zone and out the other side
    EXPECT_GT(ball->transform().position().x, 4);
    // Must be an ASSERT: the iterator arithmetic below needs the four entries to exist.
    ASSERT_EQ(journal.size(), 4u) << ::testing::PrintToString(journal);
    // The journal is split in halves because the order between the two sides is free, while both
    // enters must come before both exits.
    EXPECT_THAT(std::vector<std::string>(journal.begin(), journal.begin() + 2),
                ::testing::UnorderedElementsAre("Ball tenter:Zone", "Zone tenter:Ball"));
    EXPECT_THAT(std::vector<std::string>(journal.begin() + 2, journal.end()),
                ::testing::UnorderedElementsAre("Ball texit:Zone", "Zone texit:Ball"));
}

TEST_F(PhysicsTest, LayersThatDoNotCollidePassThroughSilently) {
    CollisionMatrix matrix;
    matrix.layerNames[8] = "Enemy";
    matrix.layerNames[9] = "EnemyWall";
    matrix.SetCollides(8, 9, false);
    // Set as (8, 9) and read as (9, 8): the matrix is symmetric, so one call covers both orders. A
    // layer's collision with itself is a separate entry and stays on.
    EXPECT_FALSE(matrix.Collides(9, 8));
    EXPECT_TRUE(matrix.Collides(8, 8));
    physics.SetCollisionMatrix(matrix);

    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    ball->SetLayer(8);
    Wall("Wall", {2, 0}, {1, 4}, false, /*layer=*/9);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    FixedSteps(30);
    // Had the two collided, the ball would have stopped with its centre near 1.0, since the wall's
    // face is at 1.5.
    EXPECT_GT(ball->transform().position().x, 4);
    EXPECT_TRUE(journal.empty());
}

// The zone covers x from 0 to 1 and the ball sits at the origin, so they overlap throughout
// without moving. What starts and ends the contact here is the layers alone: 0 with 4 touches, 3
// with 4 does not, 3 with 3 does.
TEST_F(PhysicsTest, ALayerChangedWhileTouchingEndsOrBringsBackTheContact) {
    CollisionMatrix matrix;
    matrix.SetCollides(3, 4, false);
    physics.SetCollisionMatrix(matrix);
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    Entity* zone = Wall("Zone", {0.5f, 0}, {1, 4}, /*trigger=*/true, /*layer=*/4);
    FixedSteps(1);
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Ball tenter:Zone", "Zone tenter:Ball"));

    ball->SetLayer(3);
    FixedSteps(1);
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Ball texit:Zone", "Zone texit:Ball"));
    Collider2D* found[4] = {};
    // The query circle at (0.9, 0) lies inside the zone but outside the ball, whose edge is at
    // 0.5. The mask has a bit for each layer, so 1u << 3 asks for layer 3, and the zone is still
    // on 4.
    EXPECT_EQ(physics.OverlapCircle({0.9f, 0}, 0.05f, found, 1u << 3), 0) << "the zone is not on layer 3";

    zone->SetLayer(3);
    FixedSteps(2);  // the pair is found again at the end of a step, and touches at the next
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Ball tenter:Zone", "Zone tenter:Ball"));
    // The same query now finds the zone, so a changed layer reaches queries as well as contacts.
    EXPECT_EQ(physics.OverlapCircle({0.9f, 0}, 0.05f, found, 1u << 3), 1);
}

// One way of taking a ball out of contact. The function is a plain pointer, so the lambdas that
// fill it cannot capture anything and get what they need as arguments.
struct RemovalCase {
    const char* name;
    void (*remove)(Entity& ball, Runtime& rt);
};

class ContactRemovalTest : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ContactRemovalTest, ContactsEndWithExitOnBothSides) {
    // The wall's face is at 0.9 - 0.5 = 0.4 and the ball's edge at 0.5, so the pair overlaps from
    // the start and the first step reports the enter.
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
        Entity* wall = Wall("Wall", {0.9f, 0}, {1, 4}, trigger);
        FixedSteps(1);
        ASSERT_EQ(Take().size(), 2u);
        // Taken before the removal, because in the Destroyed case the pointer must not be used
        // afterwards. The id can still be looked up.
        const ObjectId ballId = ball->id();
        GetParam().remove(*ball, world.runtime());
        world.Step(1, 0.001f);  // no fixed step: the exits must not wait for one
        const std::string exit = trigger ? "texit" : "exit";
        EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Ball " + exit + ":Wall", "Wall " + exit + ":Ball"));
        FixedSteps(5);
        EXPECT_TRUE(journal.empty()) << "nothing more once it left";
        // The journal alone would miss a pair that is still counted as touching but reports
        // nothing, so the count is checked too.
        EXPECT_EQ(physics.touchingPairCount(), 0u);
        Destroy(wall);
        // Only the Destroyed case has already removed the ball. In the others it is switched off
        // in some way but still exists, and would stay behind for the next round.
        if (Object* alive = Object::Find(ballId)) Destroy(alive);
        world.Step(1, 0.001f);
    }
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters and digits, so keep them free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Removal, ContactRemovalTest,
    ::testing::Values(
        RemovalCase{"Deactivated", [](Entity& e, Runtime&) { e.SetActive(false); }},
        RemovalCase{"Destroyed", [](Entity& e, Runtime& rt) { rt.Destroy(&e); }},
        RemovalCase{"BodyDisabled", [](Entity& e, Runtime&) { e.GetComponent<Rigidbody2D>()->SetEnabled(false); }},
        RemovalCase{"ColliderDisabled", [](Entity& e, Runtime&) { e.GetComponent<Collider2D>()->SetEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ReactivatedBodyEntersAgain) {
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    Wall("Wall", {0.9f, 0}, {1, 4});
    FixedSteps(1);
    Take();
    ball->SetActive(false);
    // No step lies between the switching off and this check: the exits are written during
    // SetActive itself.
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Ball exit:Wall", "Wall exit:Ball"));
    ball->SetActive(true);
    FixedSteps(1);
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Ball enter:Wall", "Wall enter:Ball"));
}

// A pooled bullet goes in and out of the world many times: out of it, it has no body in the physics library (a
// thousand waiting bullets cost the step nothing), it leaves with exits, comes back with the settings and
// velocity it has then, hits again, and once warm its comings and goings take nothing from the heap.
TEST_F(PhysicsTest, ABodyOutOfTheWorldComesBackAsItWasLeft) {
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    Entity* wall = Wall("Wall", {0.9f, 0}, {1, 4});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    FixedSteps(1);
    ASSERT_EQ(Take().size(), 2u);
    std::uint64_t warm = 0;
    for (int use = 0; use < 20; ++use) {
        // The first two rounds may still take memory while the kept blocks build up. From the
        // third on, the count must not move over the remaining 18 rounds.
        if (use == 2) warm = Physics2D::heapAllocations();
        ball->SetActive(false);
        ASSERT_THAT(Take(), ::testing::UnorderedElementsAre("Ball exit:Wall", "Wall exit:Ball")) << use;
        EXPECT_FALSE(rb->isInWorld());
        EXPECT_FALSE(ball->GetComponent<Collider2D>()->isInWorld());
        // Counts bodies in the physics library, not components: the ball's Rigidbody2D still
        // exists but has no body there while out.
        EXPECT_EQ(physics.bodyCount(), 1) << "only the wall's";
        ball->transform().SetPosition({0.2f, 0});  // placed by the pool's user while out, as a bullet is
        rb->SetVelocity({0, 2});
        ball->SetActive(true);
        EXPECT_TRUE(rb->isInWorld());
        // Read before a step, so the place given while out must be taken up on activation. At x
        // 0.2 the ball's edge is at 0.7, well past the wall's face at 0.4, so the next step
        // reports a new enter.
        EXPECT_NEAR(rb->position().x, 0.2f, 1e-6);
        FixedSteps(1);
        ASSERT_THAT(Take(), ::testing::UnorderedElementsAre("Ball enter:Wall", "Wall enter:Ball")) << use;
        EXPECT_NEAR(rb->velocity().y, 2, 0.2f) << "the velocity given while out";
    }
    EXPECT_EQ(Physics2D::heapAllocations(), warm) << "bodies and shapes made again in the memory they left";
    // Settings changed while out apply when it comes back: a static body stays where it is put.
    ball->SetActive(false);
    rb->bodyType = RigidbodyType2D::Static;
    ball->transform().SetPosition({-5, 0});
    ball->SetActive(true);
    rb->SetVelocity({5, 0});
    FixedSteps(3);
    // Compared exactly: a static body ignores the velocity it was given, so three steps must not
    // move it by even a rounding error.
    EXPECT_EQ(ball->transform().position().x, -5);
    Take();
    // Destroyed, in the world or out of it, nothing of it stays.
    ball->SetActive(false);
    Destroy(ball);
    Destroy(wall);
    world.Step(1, 0.001f);
    EXPECT_EQ(physics.bodyCount(), 0);
    EXPECT_EQ(physics.touchingPairCount(), 0u);
}

// A covers x from 0.4 to 1.4 and B from -1.4 to -0.4, so the ball overlaps both by 0.1 in the same
// step. The first enter switches it off while the other contact may still be waiting to be
// reported.
TEST_F(PhysicsTest, DeactivatingInsideEnterCallbackStillPairsEnterWithOneExit) {
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    ball->GetComponent<ContactRecorder>()->deactivateOnEnter = true;
    Wall("A", {0.9f, 0}, {1, 1}, true);
    Wall("B", {-0.9f, 0}, {1, 1}, true);
    FixedSteps(3);
    int enters = 0, exits = 0;
    for (const auto& line : journal) {
        enters += line.find("tenter") != std::string::npos;
        exits += line.find("texit") != std::string::npos;
    }
    // Only the balance is checked, not the number, as it may vary whether the second zone's enter
    // is delivered. "tenter" and "texit" do not occur in each other, so a line counts once.
    EXPECT_EQ(enters, exits) << ::testing::PrintToString(journal);
    // Shows that at least one enter did arrive, since only the callback switches the ball off.
    // Without this, an empty journal would pass the balance check.
    EXPECT_FALSE(ball->activeSelf());
}

TEST_F(PhysicsTest, PairOfCollidersTouchingWithSeveralShapesEntersOnce) {
    // An L-shaped polygon is cut into several triangles; the ball sits in its corner touching two arms.
    Entity* l = LShape("L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    auto* poly = l->GetComponent<PolygonCollider2D>();
    // The inner corner is at (1, 1). From 1.48 with radius 0.5 the ball reaches 0.98 on both axes,
    // so it dips 0.02 into each arm.
    Entity* ball = Body("Dyn", {1.48f, 1.48f}, RigidbodyType2D::Dynamic);
    FixedSteps(1);
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Dyn enter:L", "L enter:Dyn"));
    // Counted by pair of colliders, not by pair of shapes, so two touching arms make one pair.
    EXPECT_EQ(physics.touchingPairCount(), 1u);

    // Reshaping the polygon while the ball still touches it is not a new contact.
    poly->SetPath(0, std::vector<Vec2>{{0, 0}, {3, 0}, {3, 1.02f}, {1.02f, 1.02f}, {1.02f, 3}, {0, 3}});
    // The arms now reach 1.02, so the ball still overlaps them. Though the shapes were made anew,
    // the pair must carry over with neither an exit nor a second enter.
    FixedSteps(1);
    EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);

    ball->SetActive(false);
    EXPECT_EQ(Take().size(), 2u);
    EXPECT_EQ(physics.touchingPairCount(), 0u);
}

TEST_F(PhysicsTest, ReshapingAwayFromTheOtherEndsTheContact) {
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    Entity* wall = Wall("Wall", {0.9f, 0}, {1, 1});
    FixedSteps(1);
    ASSERT_EQ(Take().size(), 2u);
    wall->GetComponent<Collider2D>()->offset = {0, 5};
    // Makes the shape again from the new offset. The box moves to (0.9, 5), with its lower edge at
    // 4.5, out of the ball's reach, and the next step finds the contact gone.
    wall->GetComponent<Collider2D>()->Rebuild();
    FixedSteps(1);
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Ball exit:Wall", "Wall exit:Ball"));
    // The pair started with an overlap of 0.1, which the solver pushes apart towards negative x.
    EXPECT_LT(ball->transform().position().x, 0.01f) << "it was pushed back while touching";
}

// The hull's circle reaches 2 + 0.5 = 2.5 and the rock begins at 2.4, so only the child touches,
// while the ship's own circle ends at 0.1. Child and body owner are both told, but the rock hears
// once, naming the child it met.
TEST_F(PhysicsTest, ChildColliderReportsToItsOwnEntityAndToTheBodysEntity) {
    Entity* ship = Body("Ship", {0, 0}, RigidbodyType2D::Dynamic, 0.1f);
    Entity* hull = world.Create("Hull", ship);
    hull->transform().SetLocalPosition({2, 0});
    hull->AddComponent<CircleCollider2D>()->radius = 0.5f;
    hull->AddComponent<ContactRecorder>()->journal = &journal;
    Wall("Rock", {2.9f, 0}, {1, 1});
    FixedSteps(1);
    EXPECT_EQ(hull->GetComponent<Collider2D>()->attachedRigidbody(), ship->GetComponent<Rigidbody2D>());
    EXPECT_THAT(journal, ::testing::UnorderedElementsAre("Hull enter:Rock", "Ship enter:Rock", "Rock enter:Hull"));
}

TEST_F(PhysicsTest, OverlapCircleFindsEachColliderOnceAndRespectsBufferMaskAndTriggers) {
    Wall("Near", {1, 0}, {1, 1});
    Wall("Zone", {-1, 0}, {1, 1}, /*trigger=*/true);
    Wall("Far", {10, 0}, {1, 1});
    LShape("L", {{0, 0.5f}, {3, 0.5f}, {3, 1.5f}, {1, 1.5f}, {1, 3}, {0, 3}});
    Wall("OtherLayer", {0, -1}, {1, 1}, false, /*layer=*/5);

    Collider2D* found[8] = {};
    // Sorts the names because the order in which a query fills the buffer is not promised. It
    // reads only the first n slots, since the rest may hold results of an earlier query.
    auto names = [&](int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(found[i]->entity().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The L is made of several shapes and must still fill one slot. Far begins at x 9.5, well
    // outside the radius of 1.2.
    int n = physics.OverlapCircle({0, 0}, 1.2f, found);
    EXPECT_EQ(names(n), (std::vector<std::string>{"L", "Near", "OtherLayer", "Zone"}));
    n = physics.OverlapCircle({0, 0}, 1.2f, found, CollisionMatrix::kAllLayers, /*includeTriggers=*/false);
    EXPECT_EQ(names(n), (std::vector<std::string>{"L", "Near", "OtherLayer"}));
    n = physics.OverlapCircle({0, 0}, 1.2f, found, ~(1u << 5));
    EXPECT_EQ(names(n), (std::vector<std::string>{"L", "Near", "Zone"}));
    // Four colliders are in range but the buffer has room for two: the result is the number
    // written, not the number found, and nothing is written past the end.
    n = physics.OverlapCircle({0, 0}, 1.2f, std::span<Collider2D*>(found, 2));
    EXPECT_EQ(n, 2);
    n = physics.OverlapCircle({20, 20}, 1, found);
    EXPECT_EQ(n, 0);
}

TEST_F(PhysicsTest, OverlapCircleMeetsACircleWhereItsEdgeReallyIs) {
    // A circle off the centre of a turned, scaled body (as enemies carry theirs), and one on its own: the
    // edge sits at the offset turned and scaled, with the radius scaled.
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "on a body" : "static");
        Entity* e = world.Create("Round");
        e->SetActive(false);
        e->transform().SetPosition({3, 0});
        e->transform().SetRotation(90);
        e->transform().SetLocalScale({2, 2, 1});
        if (withBody) e->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        auto* circle = e->AddComponent<CircleCollider2D>();
        circle->radius = 0.3f;
        // Scaled by 2 the offset becomes (0, 1), turned by 90 degrees it becomes (-1, 0), and
        // added to the entity's place (3, 0) it gives the centre (2, 0).
        circle->offset = {0, 0.5f};
        e->SetActive(true);
        FixedSteps(1);

        struct Case {
            Vec2 at;
            bool found;
        };
        // The world centre is (2, 0), the world radius 0.6; the query radius is 0.2, so they touch at 0.8.
        for (const Case& c : std::vector<Case>{{{1.21f, 0}, true},
                                               {{1.19f, 0}, false},
                                               {{2.79f, 0}, true},
                                               {{2.81f, 0}, false},
                                               {{2, 0.79f}, true},
                                               {{2, -0.81f}, false},
                                               {{2, 0}, true}}) {
            Collider2D* found[4] = {};
            EXPECT_EQ(physics.OverlapCircle(c.at, 0.2f, found), c.found ? 1 : 0) << c.at.x << ", " << c.at.y;
        }
        world.runtime().Destroy(e);
        world.Step(1);
    }
}

// A crowd of thousands of bodies outgrows the physics library's own stack
// for its step buffers; they come back from kept blocks, so a warm crowded world steps without the heap.
TEST_F(PhysicsTest, ACrowdedWorldStepsWithoutTheHeapOnceWarm) {
    // A grid of 100 columns and 50 rows, spaced 2 apart, which leaves gaps of 1 between circles.
    // The even columns move at 1 unit a second, so in 33 steps they cover 0.66 and do not reach
    // their neighbours: the load comes from the number of bodies, not from contacts.
    for (int i = 0; i < 5000; ++i) {
        Entity* e = world.Create("Crowd");
        e->SetActive(false);
        e->transform().SetPosition({static_cast<float>(i % 100) * 2, static_cast<float>(i / 100) * 2});
        e->AddComponent<Rigidbody2D>();
        e->AddComponent<CircleCollider2D>()->radius = 0.5f;
        e->SetActive(true);
        if (i % 2 == 0) e->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    }
    // Warm-up: these steps may take memory from the heap, and what they free is kept for the
    // measured steps that follow.
    FixedSteps(3);
    const std::uint64_t before = Physics2D::heapAllocations();
    FixedSteps(30);
    EXPECT_EQ(Physics2D::heapAllocations(), before);
}

TEST_F(PhysicsTest, TransformsAndBodiesStayInStepBothWays) {
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    FixedSteps(10);  // body to transform
    EXPECT_NEAR(ball->transform().position().x, 0.2f, 1e-4);

    ball->transform().SetPosition({5, 5, 3});  // transform to body, before the next step
    ball->transform().SetRotation(90);
    FixedSteps(1);
    // The body starts the step from the new place, not its old one, and still has its velocity: 5
    // + 1 * 0.02 = 5.02.
    EXPECT_NEAR(rb->position().x, 5.02f, 1e-4);
    EXPECT_NEAR(rb->position().y, 5, 1e-4);
    EXPECT_NEAR(rb->rotation(), 90, 1e-3);
    EXPECT_NEAR(ball->transform().position().x, 5.02f, 1e-4);
    // The body knows only x and y, so writing its place back must leave the transform's z alone.
    EXPECT_EQ(ball->transform().position().z, 3) << "depth is the game's own";

    rb->SetAngularVelocity(45);
    FixedSteps(50);
    // 50 steps of 0.02 s at 45 deg/s, less the angular drag of 0.05 per second: 90 + 0.9 * sum(0.999^k), k=1..50.
    EXPECT_NEAR(ball->transform().rotation(), 133.86f, 0.05f);
}

TEST_F(PhysicsTest, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        Entity* e = Body("Mover", {0, 0}, type);
        auto* rb = e->GetComponent<Rigidbody2D>();
        rb->SetVelocity({0, 1});
        rb->MovePosition({0.3f, 0});
        rb->MoveRotation(30);
        FixedSteps(1);
        EXPECT_NEAR(e->transform().position().x, 0.3f, 1e-4);
        // The move replaces the body's own velocity for that step, otherwise y would be 1 * 0.02 =
        // 0.02.
        EXPECT_NEAR(e->transform().position().y, 0, 1e-4);
        EXPECT_NEAR(e->transform().rotation(), 30, 1e-2);
        EXPECT_NEAR(rb->velocity().y, 1, 1e-4);
        // Covering 0.3 in one step takes a speed of 0.3 / 0.02 = 15. That speed must not remain on
        // the body afterwards.
        EXPECT_NEAR(rb->velocity().x, 0, 1e-4);
        Destroy(e);
        world.Step(1, 0.001f);
    }
}

// A shove given to a body joins its move of the step, whichever was asked first, and a body that leaves the world
// in between comes back without it.
TEST_F(PhysicsTest, AMoveByAddsToTheStepsMoveAndIsForgottenOutOfTheWorld) {
    // Two shoves of (0.05, 0.1) add up to (0.1, 0.2). With a move to (0.3, 0) the step ends at
    // (0.4, 0.2), in either order. The body that leaves in between loses its shoves and ends at
    // (0.3, 0).
    struct Case {
        const char* name;
        bool moveFirst;
        bool withMove;
        bool leaveBetween;
        Vec2 expected;
    };
    for (const Case& c : {Case{"shove after the move", true, true, false, {0.4f, 0.2f}},
                          Case{"shove before the move", false, true, false, {0.4f, 0.2f}},
                          Case{"shove alone", false, false, false, {0.1f, 0.2f}},
                          Case{"left the world in between", false, true, true, {0.3f, 0}}}) {
        SCOPED_TRACE(c.name);
        Entity* e = Body("Mover", {0, 0}, RigidbodyType2D::Dynamic);
        auto* rb = e->GetComponent<Rigidbody2D>();
        rb->SetVelocity({0, 1});
        if (c.withMove && c.moveFirst) rb->MovePosition({0.3f, 0});
        rb->MoveBy({0.05f, 0.1f});
        rb->MoveBy({0.05f, 0.1f});
        if (c.leaveBetween) {
            e->SetActive(false);
            e->SetActive(true);
        }
        if (c.withMove && !c.moveFirst) rb->MovePosition({0.3f, 0});
        FixedSteps(1);
        EXPECT_NEAR(e->transform().position().x, c.expected.x, 1e-4);
        // In the shove alone y is 0.2, not 0.22: like a move, a shove stands in for the body's own
        // velocity during that step.
        EXPECT_NEAR(e->transform().position().y, c.expected.y, 1e-4);
        EXPECT_NEAR(rb->velocity().y, 1, 1e-4) << "the body's own velocity is kept";
        FixedSteps(1);
        // The second step is driven by the kept velocity alone: 1 * 0.02 on top of the first. A
        // shove left over would add another 0.2.
        EXPECT_NEAR(e->transform().position().y, c.expected.y + Time::kFixedDeltaTime, 1e-4) << "once only";
        Destroy(e);
        world.Step(1, 0.001f);
    }
}

// Bodies that cannot turn by contact (the crowd, the bullets) still turn when the game turns them, and a push
// leaves the angle the game gave them exactly as it was.
TEST_F(PhysicsTest, AFixedRotationBodyTurnsOnlyWhenTurned) {
    struct Case {
        const char* what;
        void (*turn)(Rigidbody2D&);
        float expected;
    };
    const Case cases[] = {
        {"turned to 30 degrees", [](Rigidbody2D& rb) { rb.MoveRotation(30); }, 30},
        // One step of 0.02 s at 50 degrees a second, less the angular drag of 0.05 a second.
        {"spun at 50 degrees a second", [](Rigidbody2D& rb) { rb.SetAngularVelocity(50); }, 37 + 0.02f * 50 / 1.001f},
        {"only pushed off its centre", [](Rigidbody2D&) {}, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entity* e = world.Create("Crowd");
        e->SetActive(false);
        e->transform().SetRotation(37);
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->fixedRotation = true;
        e->AddComponent<CircleCollider2D>()->radius = 0.5f;
        e->SetActive(true);
        // Starts about 1.26 from the centre, beyond the 1.0 at which the circles touch, and covers
        // 0.4 a step. After one step the distance is about 0.89, so the push comes in the steps
        // after. It arrives 0.4 above the centre, where it could turn a body that was free to
        // turn.
        Entity* pusher = Body("Pusher", {-1.2f, 0.4f}, RigidbodyType2D::Dynamic);
        pusher->GetComponent<Rigidbody2D>()->SetVelocity({20, 0});
        c.turn(*rb);
        FixedSteps(1);
        // Only the pushed case runs on for more steps, because the contact needs them. The angle
        // is then compared exactly: any drift, however small, would mean that the push had turned
        // the body.
        if (c.expected == 37) {
            FixedSteps(5);
            EXPECT_EQ(e->transform().rotation(), 37.0f);
            EXPECT_GT(e->transform().position().x, 1e-3f) << "the push moved it";
        } else {
            EXPECT_NEAR(e->transform().rotation(), c.expected, 1e-2);
        }
        Destroy(e);
        Destroy(pusher);
        world.Step(1, 0.001f);
    }
}

// The wall's face is at 1.0, so a circle of radius 0.5 has to stop near 0.5. Each move asks for
// 0.1 beyond where the body now is, so it keeps pressing on the wall; unhindered, 50 such moves
// would reach 5.
TEST_F(PhysicsTest, MovePositionIsStoppedByASolidWall) {
    Entity* e = Body("Mover", {0, 0}, RigidbodyType2D::Dynamic);
    Wall("Wall", {1.5f, 0}, {1, 4});
    auto* rb = e->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 50; ++i) {
        rb->MovePosition(rb->position() + Vec2{0.1f, 0});
        FixedSteps(1);
    }
    EXPECT_LT(e->transform().position().x, 0.51f);
    EXPECT_GT(e->transform().position().x, 0.45f);
}

TEST_F(PhysicsTest, NoStepRunsWhileTimeScaleIsZero) {
    Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Time::setTimeScale(0);
    // Half a second of frames, which would give about 25 fixed steps at normal speed. With a scale
    // of zero no fixed time builds up.
    world.Step(30, 1.0f / 60);
    EXPECT_EQ(ball->transform().position().x, 0);
    // The scale is global and outlives the test, so it has to be put back for the tests after this
    // one. The check above is an EXPECT, which goes on after a failure and so still gets here.
    Time::setTimeScale(1);
}

TEST_F(PhysicsTest, CopiedTemplateGetsItsOwnBody) {
    Entity* tpl = world.runtime().BeginTemplate("Bullet");
    tpl->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    tpl->AddComponent<CircleCollider2D>()->radius = 0.25f;
    EXPECT_EQ(physics.bodyCount(), 0) << "templates never enter the world";
    Entity* a = world.runtime().Instantiate(*tpl);
    Entity* b = world.runtime().Instantiate(*tpl, Vec3{3, 0, 0}, 0);
    EXPECT_EQ(physics.bodyCount(), 2);
    EXPECT_TRUE(a->GetComponent<Collider2D>()->isInWorld());
    EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->position().x, 3, 1e-5);
    // The copy's collider must hang on the copy's own body, not on the template's or the other
    // copy's.
    EXPECT_EQ(b->GetComponent<Collider2D>()->attachedRigidbody(), b->GetComponent<Rigidbody2D>());
}

// Pools make their copies from active templates and put each away at once, thousands between two steps. Bodies
// made since the last step enter the library's broad phase only at the next step or query, so those put away
// first never cost it anything; what is still in the world by then is seen by queries and contacts as usual.
TEST_F(PhysicsTest, BodiesMadeAndPutAwayBetweenStepsLeaveNoTraceAndTheRestAreSeen) {
    std::vector<Entity*> copies;
    for (int i = 0; i < 50; ++i) {
        // The copies share one place and one name, so one that was left behind would show up as
        // extra contacts or as an extra query result.
        copies.push_back(Body("Copy", {0, 0}, RigidbodyType2D::Dynamic));
        copies.back()->SetActive(false);
    }
    Entity* ball = copies[17];
    ball->SetActive(true);  // back in before the step, through the hole its first time in left
    ball->SetActive(false);
    ball->SetActive(true);
    Entity* wall = Wall("Wall", {0.9f, 0}, {1, 4});
    Entity* gone = Wall("Gone", {-0.9f, 0}, {1, 4});
    gone->SetActive(false);
    EXPECT_EQ(physics.bodyCount(), 2);
    // Fifty bodies were in the world at the same place, one after the other, but no step ran while
    // they were in, so there are no enters and therefore no exits.
    EXPECT_TRUE(Take().empty());

    Collider2D* found[8];
    const int n = physics.OverlapCircle({0, 0}, 2, found);  // before any step
    // Must be an ASSERT: found is not initialised, and the next line reads its first two slots.
    ASSERT_EQ(n, 2);
    EXPECT_THAT((std::vector<Entity*>{&found[0]->entity(), &found[1]->entity()}),
                ::testing::UnorderedElementsAre(ball, wall));

    // Reaches from -1.4 to -0.4 and so overlaps the ball's edge at -0.5. The query above has
    // already taken in the bodies made before it, so this one checks that a later body is taken in
    // too.
    Entity* late = Body("Late", {-0.9f, 0}, RigidbodyType2D::Kinematic);  // after the query, before the step
    FixedSteps(1);
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Copy enter:Wall", "Wall enter:Copy", "Copy enter:Late",
                                                        "Late enter:Copy"));
    late->SetActive(false);
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Copy exit:Late", "Late exit:Copy"));
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransform) {
    Entity* wall = Wall("Wall", {10, 0}, {1, 1});
    Collider2D* found[2];
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 0.2f, found), 0);
    wall->transform().SetPosition({0, 0});
    // The step carries the transform's new place over to the static shape. Only then does the
    // query at the origin find it.
    FixedSteps(1);
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 0.2f, found), 1);
}

// --- triggers lying still ---

class RestingTriggerTest : public PhysicsTest {
protected:
    /// A dynamic body with a trigger circle of radius 0.3, left lying at `at` until it rests.
    Entity* Drop(Vec2 at) {
        // Filled in while inactive, as in the fixture's own builders. The body keeps its default
        // type, and with no velocity it can fall asleep, which resting depends on.
        Entity* e = world.Create("Drop");
        e->SetActive(false);
        e->transform().SetPosition(at);
        e->AddComponent<Rigidbody2D>();
        auto* circle = e->AddComponent<CircleCollider2D>();
        circle->radius = 0.3f;
        circle->isTrigger = true;
        e->AddComponent<ContactRecorder>()->journal = &journal;
        e->SetActive(true);
        return e;
    }
    // 0.5 is the radius Body gives by default and 0.3 is Drop's, so the shapes overlap below a
    // distance of 0.8. Depth is left out, as the physics does not know it.
    static bool Overlap(Vec3 a, Vec3 b) { return (a - b).xy().Length() < 0.5f + 0.3f; }
};

TEST_F(RestingTriggerTest, ALyingTriggerRestsAndIsMetInTheStepItsShapeIsFirstReached) {
    // What reaches a drop at rest, and how it moves: each must begin the touch in the first step that starts
    // with the two shapes overlapping (the step whose contact test sees them), neither a step late nor early.
    enum class Move { Velocity, Transform };
    struct Case {
        const char* name;
        RigidbodyType2D type;
        Move move;
    };
    for (const Case c : {Case{"a kinematic body flying", RigidbodyType2D::Kinematic, Move::Velocity},
                         Case{"a dynamic body flying", RigidbodyType2D::Dynamic, Move::Velocity},
                         Case{"a kinematic body placed a little further every frame (the player)",
                              RigidbodyType2D::Kinematic, Move::Transform}}) {
        SCOPED_TRACE(c.name);
        Entity* drop = Drop({0, 0});
        // Each step moves 0.04, and from -3.01 no multiple of that lands exactly on the touching
        // distance of 0.8. For the flying bodies step 55 starts at -0.81, still apart, and step 56
        // at -0.77, overlapping, so rounding cannot shift the expected step.
        Entity* mover = Body("Mover", {-3.01f, 0}, c.type);
        FixedSteps(60);  // both fall asleep; the drop leaves the broad phase
        // Counts the drop alone: the sleeping mover is solid, and solid bodies are not among the
        // resting ones.
        ASSERT_EQ(physics.restingBodyCount(), 1);
        auto* body = mover->GetComponent<Rigidbody2D>();
        if (c.move == Move::Velocity) body->SetVelocity({2, 0});
        int enteredAt = -1, exitedAt = -1;
        Vec3 atEnter{}, beforeEnter{};
        Vec3 last = mover->transform().position();
        // Ends at the exit. At 0.04 a step the mover has passed 0.8 on the far side after about 96
        // steps, so the limit of 200 is reached only if an exit fails to come.
        for (int step = 0; step < 200 && exitedAt < 0; ++step) {
            if (c.move == Move::Transform) mover->transform().SetPosition(last + Vec3{0.04f, 0, 0});
            // The place at the start of the step, which is what the step's contact test sees.
            // Together with last, the start of the step before, it brackets the moment of first
            // overlap.
            const Vec3 before = mover->transform().position();
            FixedSteps(1);
            for (const std::string& line : Take()) {
                if (line == "Drop tenter:Mover") {
                    EXPECT_EQ(enteredAt, -1) << "entered twice";
                    enteredAt = step;
                    atEnter = before;
                    beforeEnter = last;
                } else if (line == "Drop texit:Mover") {
                    exitedAt = step;
                } else if (line != "Mover tenter:Drop" && line != "Mover texit:Drop") {
                    ADD_FAILURE() << line;
                }
            }
            last = before;
        }
        ASSERT_GE(enteredAt, 0);
        EXPECT_GT(exitedAt, enteredAt);
        // Not early: the step that reported the enter began with the shapes overlapping. The next
        // check rules out a late one, since the step before it must have begun with them apart.
        EXPECT_TRUE(Overlap(atEnter, drop->transform().position())) << atEnter.x;
        EXPECT_FALSE(Overlap(beforeEnter, drop->transform().position())) << beforeEnter.x << ", a step late";
        // Once the other is gone, it rests again.
        mover->transform().SetPosition({10, 0, 0});
        body->SetVelocity({});
        FixedSteps(60);
        EXPECT_EQ(physics.restingBodyCount(), 1);
        drop->SetActive(false);
        mover->SetActive(false);
        // A drop that is put away must leave the resting count as well. The next case expects
        // exactly one and would otherwise find two.
        EXPECT_EQ(physics.restingBodyCount(), 0);
        EXPECT_TRUE(Take().empty()) << "a drop put away at rest touched nothing";
    }
}

TEST_F(RestingTriggerTest, ShapesThatAppearOverARestingTriggerMeetItInTheirFirstStep) {
    struct Case {
        const char* name;
        bool childSwitchedOn;
    };
    for (const Case c : {Case{"a body made over it", false}, Case{"a collider switched on over it", true}}) {
        SCOPED_TRACE(c.name);
        Entity* drop = Drop({0, 0});
        Entity* mover = nullptr;
        Entity* child = nullptr;
        if (c.childSwitchedOn) {
            mover = Body("Mover", {-5, 0}, RigidbodyType2D::Kinematic);
            child = world.Create("Reach");
            child->SetActive(false);
            child->SetParent(mover);
            // The mover stands at -5, so the child's local 5 puts it at the origin, right over the
            // drop, while the mover's own circle stays far away.
            child->transform().SetLocalPosition({5, 0, 0});
            child->AddComponent<CircleCollider2D>()->radius = 0.5f;
        }
        FixedSteps(60);
        ASSERT_EQ(physics.restingBodyCount(), 1);
        if (c.childSwitchedOn) {
            child->SetActive(true);
        } else {
            // At 0.2 from the drop, well within the touching distance of 0.8, so the very first
            // step must report it even though the drop is at rest.
            mover = Body("Mover", {0.2f, 0}, RigidbodyType2D::Kinematic);
        }
        FixedSteps(1);
        // Only the drop's line is looked for, as the mover's recorder writes a line of its own. A
        // child's collider is named by the child's entity, not by the body that carries it.
        EXPECT_THAT(Take(), ::testing::Contains("Drop tenter:" + std::string(c.childSwitchedOn ? "Reach" : "Mover")));
        drop->SetActive(false);
        mover->SetActive(false);
        Take();
    }
}

TEST_F(RestingTriggerTest, ARestingTriggerTheGameMovesOrPushesIsSeenByContactsAndQueries) {
    enum class How { Transform, BodyPlace, Push };
    struct Case {
        const char* name;
        How how;
    };
    for (const Case c : {Case{"placed through its transform", How::Transform},
                         Case{"placed through its body", How::BodyPlace}, Case{"pushed", How::Push}}) {
        SCOPED_TRACE(c.name);
        Entity* drop = Drop({0, 0});
        Entity* zone = Wall("Zone", {4, 0}, {1, 1}, /*trigger=*/true);
        FixedSteps(60);
        ASSERT_EQ(physics.restingBodyCount(), 1);
        Collider2D* found[4] = {};
        ASSERT_EQ(physics.OverlapCircle({0, 0}, 0.5f, found), 1) << "a query finds it at rest";
        EXPECT_EQ(&found[0]->entity(), drop);
        // The last argument leaves triggers out, and that must hold for a resting trigger too.
        EXPECT_EQ(physics.OverlapCircle({0, 0}, 0.5f, found, CollisionMatrix::kAllLayers, false), 0);

        auto* body = drop->GetComponent<Rigidbody2D>();
        switch (c.how) {
            case How::Transform: drop->transform().SetPosition({4, 0}); break;
            case How::BodyPlace: body->SetPosition({4, 0}); break;
            // Four units in half a second, which is 8 units a second: the 25 steps of 0.02 s below
            // bring the drop to the zone's centre.
            case How::Push: body->SetVelocity({4 / 0.5f, 0}); break;
        }
        // A drop that is placed must be seen in the first step after it. A pushed one has to wake
        // up and travel first.
        FixedSteps(c.how == How::Push ? 25 : 1);
        EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Drop tenter:Zone", "Zone tenter:Drop"));
        EXPECT_EQ(physics.OverlapCircle({0, 0}, 0.5f, found), 0) << "nor where it lay";
        // At least one, because the zone itself covers this point and is found along with the
        // drop.
        EXPECT_GE(physics.OverlapCircle({4, 0}, 0.5f, found), 1);
        drop->SetActive(false);
        EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("Drop texit:Zone", "Zone texit:Drop"));
        // Switched off so that the next case's drop does not meet this zone as well as its own.
        zone->SetActive(false);
        EXPECT_EQ(physics.restingBodyCount(), 0);
    }
}

}  // namespace
}  // namespace rs
