/*
 * Runs movers through a small test world and checks how velocity, drag, facing and disabling
 * affect entity and body. The fixture adds the physics system and one MoveSystem2D, and Mover
 * builds a kinematic body with a MoveComponent2D pointing at it. A very short first step lets the
 * component register, after which FixedStep advances the simulation by one physics step at a time.
 * The expected figures follow from a fixed step of 0.02 s, so a speed of 10 covers 0.2 units per
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestWorld.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/MoveSystem2D.h"

namespace corvid {
namespace {

class MoveSystem2DTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Physics2D physics;

    MoveSystem2DTest() {
        world.runtime().AddSystem(physics);
        world.Create("Movement")->AddComponent<MoveSystem2D>();
    }

    // Returns a component that is already registered but has not moved, so a test can count its
    // fixed steps from zero. The velocity is written before that first short step and must survive
    // it.
    MoveComponent2D* Mover(float drag, rs::Vec2 velocity, bool rotate = false) {
        rs::Entity* e = world.Create("Mover");
        auto* rb = e->AddComponent<rs::Rigidbody2D>();
        rb->SetBodyType(rs::RigidbodyType2D::Kinematic);
        e->AddComponent<rs::CircleCollider2D>();
        auto* m = e->AddComponent<MoveComponent2D>();
        m->Rb = rb;
        m->drag = drag;
        m->rotateTowardsMove = rotate;
        m->SetVector(velocity);
        world.Step(1, 0.001f);  // Start: registration, no fixed step yet
        return m;
    }
    void FixedStep() { world.Step(1, rs::Time::kFixedDeltaTime); }
};

// The decay is speed * exp(-drag * dt): drag 2 over 0.02 s gives exp(-0.04), so 10 becomes about
// 9.608. Drag 0 must leave the speed exactly where it was.
TEST_F(MoveSystem2DTest, DragDecaysTheSpeedExponentiallyAndKeepsTheDirection) {
    struct Case {
        float drag;
        rs::Vec2 velocity;
        float speedAfterOneStep;
    };
    const Case cases[] = {
        {0, {10, 0}, 10},
        {2, {10, 0}, 10 * std::exp(-0.04f)},  // 9.608
        {2, {0, -6}, 6 * std::exp(-0.04f)},
        {0, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        MoveComponent2D* m = Mover(c.drag, c.velocity);
        FixedStep();
        EXPECT_NEAR(m->vector().Length(), c.speedAfterOneStep, 1e-4) << "drag " << c.drag;
        // A zero vector has no direction to compare, so the resting case checks only the length.
        if (c.speedAfterOneStep > 0) {
            EXPECT_NEAR(rs::Vec2::Dot(m->vector().Normalized(), c.velocity.Normalized()), 1, 1e-5);
        }
        EXPECT_EQ(m->vectorLastFrame, c.velocity) << "the velocity before the decay";
        rs::Destroy(&m->entity());
    }
    EXPECT_NEAR(10 * std::exp(-0.04f), 9.608f, 1e-3);
}

// With no drag, two steps of 0.02 s at (10, 5) give (0.4, 0.2). The body's own velocity stays
// zero, so the displacement does not come from there.
TEST_F(MoveSystem2DTest, MovesTheBodyByTheDecayedVelocityEachStep) {
    MoveComponent2D* m = Mover(0, {10, 5});
    FixedStep();
    FixedStep();
    EXPECT_NEAR(m->transform().position().x, 0.4f, 1e-4);
    EXPECT_NEAR(m->transform().position().y, 0.2f, 1e-4);
    EXPECT_NEAR(m->Rb->velocity().x, 0, 1e-5) << "the body keeps its own velocity";
}

// The angle is that of the velocity: (-1, -1) gives -135 degrees. A leftward move also flips the y
// scale to -1, because a turn beyond 90 degrees would otherwise show the sprite upside down;
// straight up, with x at 0, is not flipped.
TEST_F(MoveSystem2DTest, FacingTurnsTheEntityAndKeepsTheSpriteUpright) {
    struct Case {
        rs::Vec2 velocity;
        float rotation;
        rs::Vec3 scale;
    };
    const Case cases[] = {
        {{-3, 0}, 180, {1, -1, 1}},
        {{0, 2}, 90, {1, 1, 1}},
        {{-1, -1}, -135, {1, -1, 1}},
        {{4, 0}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        MoveComponent2D* m = Mover(0, c.velocity, true);
        FixedStep();
        EXPECT_NEAR(m->transform().rotation(), c.rotation, 1e-3) << c.velocity.x << "," << c.velocity.y;
        EXPECT_EQ(m->transform().localScale(), c.scale);
        FixedStep();  // the body took the turn and gives it back
        EXPECT_NEAR(m->Rb->rotation(), c.rotation, 1e-3);
        rs::Destroy(&m->entity());
    }
}

// Deactivation zeroes the velocity at once and leaves the old one in vectorLastFrame. A velocity
// written while inactive must wait untouched, without decay or movement, until the entity is
// active again.
TEST_F(MoveSystem2DTest, InactiveEntityKeepsItsVelocityAndIsNotMoved) {
    MoveComponent2D* m = Mover(2, {10, 0});
    m->entity().SetActive(false);
    EXPECT_EQ(m->vector(), (rs::Vec2{0, 0})) << "disabling stops it";
    EXPECT_EQ(m->vectorLastFrame, (rs::Vec2{10, 0}));
    m->SetVector({5, 0});  // e.g. set by whoever takes it from the pool
    FixedStep();
    FixedStep();
    EXPECT_EQ(m->vector(), (rs::Vec2{5, 0}));
    EXPECT_EQ(m->transform().position().x, 0);
    m->entity().SetActive(true);
    FixedStep();
    EXPECT_NEAR(m->vector().x, 5 * std::exp(-0.04f), 1e-4);
    // One step at the decayed speed of about 4.804 covers about 0.096 units, so the bound proves
    // that movement resumed.
    EXPECT_GT(m->transform().position().x, 0.09f);
}

// Disabling only the component has the same effect as deactivating the entity, and it also clears
// the linear and angular velocity that the body held by itself.
TEST_F(MoveSystem2DTest, DisablingStopsTheBodyToo) {
    MoveComponent2D* m = Mover(0, {10, 0});
    m->Rb->SetVelocity({3, 3});
    m->Rb->SetAngularVelocity(90);
    m->SetEnabled(false);
    EXPECT_EQ(m->vector(), (rs::Vec2{0, 0}));
    EXPECT_EQ(m->vectorLastFrame, (rs::Vec2{10, 0}));
    EXPECT_EQ(m->Rb->velocity(), (rs::Vec2{0, 0}));
    EXPECT_EQ(m->Rb->angularVelocity(), 0);
}

// SetVector changes only the current velocity. vectorLastFrame still holds (2, 0) from the fixed
// step, so the speed before the knock can be read afterwards.
TEST_F(MoveSystem2DTest, KnockbackWriteKeepsThePreviousVelocity) {
    MoveComponent2D* m = Mover(0, {2, 0});
    FixedStep();
    m->SetVector(m->vector() + rs::Vec2{0, 8});
    EXPECT_EQ(m->vectorLastFrame, (rs::Vec2{2, 0}));
}

TEST_F(MoveSystem2DTest, RegistersOnceInOrderAndADestroyedComponentLeavesTheList) {
    MoveComponent2D* a = Mover(0, {1, 0});
    MoveComponent2D* b = Mover(0, {1, 0});
    MoveComponent2D* c = Mover(0, {1, 0});
    // Switching a off and on must neither add it a second time nor move it behind b and c.
    a->entity().SetActive(false);
    a->entity().SetActive(true);
    world.Step(1, 0.001f);
    EXPECT_EQ(MoveSystem2D::moveComponents, (std::vector<MoveComponent2D*>{a, b, c}));
    rs::Destroy(&b->entity());
    world.Step(1, 0.001f);
    FixedStep();
    EXPECT_EQ(MoveSystem2D::moveComponents, (std::vector<MoveComponent2D*>{a, c}));
    // Removing b from the middle must not make the system skip c or move it twice: one step at
    // speed 1 gives 0.02.
    EXPECT_NEAR(c->transform().position().x, 0.02f, 1e-5);
}

TEST_F(MoveSystem2DTest, CopiedTemplateMovesItsOwnBody) {
    rs::Entity* tpl = world.runtime().BeginTemplate("Bullet");
    auto* rb = tpl->AddComponent<rs::Rigidbody2D>();
    rb->bodyType = rs::RigidbodyType2D::Kinematic;
    // The reference points at the template's own body. Instantiating must redirect it to the
    // copy's body, or a copy would push the template instead of itself.
    tpl->AddComponent<MoveComponent2D>()->Rb = rb;
    rs::Entity* copy = world.runtime().Instantiate(*tpl);
    auto* m = copy->GetComponent<MoveComponent2D>();
    EXPECT_EQ(m->Rb.get(), copy->GetComponent<rs::Rigidbody2D>());
    m->SetVector({10, 0});
    world.Step(1, 0.001f);
    FixedStep();
    EXPECT_NEAR(copy->transform().position().x, 0.2f, 1e-4);
}

// Two fixed steps meet the same missing body, yet the log must hold one line, so the report is not
// repeated per step.
TEST_F(MoveSystem2DTest, MissingBodyIsReportedOnce) {
    rs::Entity* e = world.Create("Loose");
    e->AddComponent<MoveComponent2D>()->SetVector({1, 0});
    world.Step(1, 0.001f);
    FixedStep();
    FixedStep();
    EXPECT_EQ(world.log().CountOf("MoveComponent2D on \"Loose\" has no rigid body (Rb); it is not moved."), 1u);
}

}  // namespace
}  // namespace corvid
