// Bobbing, bouncing and spinning: the values of each motion at a few times, time-scale independence where it is
// asked for, and that disabling stops each one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenSystem.h"
#include "game/effects/BounceOnSpawn.h"
#include "game/effects/HorizontalBounce.h"
#include "game/effects/Rotate.h"
#include "game/effects/ScaleBounce.h"
#include "game/effects/Spinning.h"
#include "game/effects/VerticleBounce.h"

namespace corvid {
namespace {

// Starts one motion at a time or two side by side, steps the world to chosen moments and compares
// scale, height or angle with the value worked out for that moment. Make builds the entity
// inactive and activates it last, so a motion starts with its final settings. The frame length is
// a power of two and the sampled times of the tweened motions are whole numbers of frames, so a
// sample falls exactly on its moment. The Rotate test steps by 0.02 s instead, to match the fixed
// step.
constexpr float kFrame = 1.0f / 64;

class MotionTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::TweenSystem tweens;

    MotionTest() {
        world.runtime().AddSystem(tweens);
        world.Step(1, kFrame);
    }
    // The time scale is global. Resetting it here also covers a test that leaves early, so later
    // tests do not start paused.
    ~MotionTest() override { rs::Time::setTimeScale(1); }

    /// An inactive entity at `position` with the component T, set up by `setup`, then activated.
    template <class T, class F>
    T* Make(rs::Vec3 position, F setup) {
        rs::Entity* e = world.Create("Thing");
        // An active entity would start the motion as soon as the component is added, before its
        // position and fields are set.
        e->SetActive(false);
        e->transform().SetLocalPosition(position);
        T* c = e->AddComponent<T>();
        setup(*c);
        e->SetActive(true);
        return c;
    }
    void Seconds(float s) { world.StepSeconds(s, kFrame); }
};

TEST_F(MotionTest, ScaleBounceGoesToItsScaleAndBackForEver) {
    auto* b = Make<ScaleBounce>({}, [](ScaleBounce& s) {
        s.scaleTo = {1.5f, 2, 1};
        s.bouncePerSecond = 4;  // each way 1 / (4 × 0.5) = 0.5 s
    });
    EXPECT_FLOAT_EQ(b->legSeconds(), 0.5f);
    struct Row {
        float at;
        rs::Vec3 scale;
    };
    // Out and back take 1 s together, so 0.25 s is halfway out, 1.5 s is at the far end again and
    // 10 s completes ten rounds. The x scale halfway is 1 + 0.5 / 2 = 1.25.
    const Row rows[] = {{0.25f, {1.25f, 1.5f, 1}}, {0.5f, {1.5f, 2, 1}}, {0.75f, {1.25f, 1.5f, 1}},
                        {1.0f, {1, 1, 1}},         {1.5f, {1.5f, 2, 1}}, {10.0f, {1, 1, 1}}};
    float now = 0;
    for (const Row& r : rows) {
        // The rows hold times since the start, so only the gap to the previous row is stepped.
        Seconds(r.at - now);
        now = r.at;
        const rs::Vec3 s = b->transform().localScale();
        EXPECT_NEAR(s.x, r.scale.x, 1e-4) << r.at;
        EXPECT_NEAR(s.y, r.scale.y, 1e-4) << r.at;
    }
    b->entity().SetActive(false);
    EXPECT_FALSE(tweens.IsTweening(b->entity()));
}

TEST_F(MotionTest, ScaleBounceIgnoresTheTimeScaleOnlyWhenAsked) {
    auto* paused = Make<ScaleBounce>({}, [](ScaleBounce& s) {
        s.scaleTo = {2, 2, 2};
        s.bouncePerSecond = 4;
    });
    auto* menu = Make<ScaleBounce>({}, [](ScaleBounce& s) {
        s.scaleTo = {2, 2, 2};
        s.bouncePerSecond = 4;
        s.ignoreTimeScale = true;
    });
    rs::Time::setTimeScale(0);
    // A quarter of a second is half of one 0.5 s leg, so the unscaled bounce stands midway between
    // 1 and 2 while the other has not moved.
    Seconds(0.25f);
    EXPECT_EQ(paused->transform().localScale().x, 1);
    EXPECT_NEAR(menu->transform().localScale().x, 1.5f, 1e-4);
}

TEST_F(MotionTest, BounceOnSpawnRisesInAQuarterThenFallsBackBouncing) {
    auto* b = Make<BounceOnSpawn>({2, 1, 0}, [](BounceOnSpawn& s) {
        s.bounceHeight = 1;
        s.duration = 1;
    });
    struct Row {
        float at;
        float y;
    };
    // The rise takes a quarter of the duration and the fall the other 0.75 s. At 0.625 s the fall
    // has run for 0.375 s, which is half of it.
    const Row rows[] = {
        {0.125f, 1 + rs::Easing::Evaluate(rs::Ease::OutSine, 0.5f)},      // rising, easing out
        {0.25f, 2},                                                       // the top, a quarter in
        {0.4375f, 2 - rs::Easing::Evaluate(rs::Ease::OutBounce, 0.25f)},  // falling: 0.1875 of 0.75 s
        {0.625f, 2 - rs::Easing::Evaluate(rs::Ease::OutBounce, 0.5f)},
        {1.0f, 1},  // back where it was
        {2.0f, 1},
    };
    float now = 0;
    for (const Row& r : rows) {
        Seconds(r.at - now);
        now = r.at;
        EXPECT_NEAR(b->transform().localPosition().y, r.y, 1e-4) << r.at;
        EXPECT_EQ(b->transform().localPosition().x, 2) << r.at;
    }
    // Unlike the hovering motions, this one ends by itself and leaves no tween behind.
    EXPECT_FALSE(tweens.IsTweening(b->entity()));
}

TEST_F(MotionTest, BounceOnSpawnStartsAgainFromWhereItIsEachActivationAndStopsWhenDisabled) {
    auto* b = Make<BounceOnSpawn>({0, 0, 0}, [](BounceOnSpawn& s) {
        s.bounceHeight = 1;
        s.duration = 1;
    });
    Seconds(0.125f);
    b->entity().SetActive(false);
    EXPECT_FALSE(tweens.IsTweening(b->entity()));
    const float stopped = b->transform().localPosition().y;
    // Half a second would have carried a running bounce well away from the stopped height.
    Seconds(0.5f);
    EXPECT_EQ(b->transform().localPosition().y, stopped);
    b->transform().SetLocalPosition({5, 5, 0});  // taken from the pool again somewhere else
    b->entity().SetActive(true);
    Seconds(0.25f);
    // The new base is 5, so the top is 5 + 1 = 6. A bounce that remembered its first start at 0
    // would peak at 1 instead.
    EXPECT_NEAR(b->transform().localPosition().y, 6, 1e-4);
    Seconds(1);
    EXPECT_NEAR(b->transform().localPosition().y, 5, 1e-4);
}

TEST_F(MotionTest, BothBouncesHoverOnTheLocalYAxisForEver) {
    auto* h = Make<HorizontalBounce>({1, 2, 0}, [](HorizontalBounce& s) {
        s.bounceHeight = 0.5f;
        s.bouncePerSecond = 2;  // each way 1 s
    });
    auto* v = Make<VerticleBounce>({1, 2, 0}, [](VerticleBounce& s) {
        s.bounceHeight = 0.5f;
        s.bouncePerSecond = 2;
    });
    // A braced list needs a single element type, so the derived pointer is cast to its base. Each
    // leg lasts 1 / (2 × 0.5) = 1 s.
    for (HorizontalBounce* b : {h, static_cast<HorizontalBounce*>(v)}) EXPECT_FLOAT_EQ(b->legSeconds(), 1);
    struct Row {
        float at;
        float y;
    };
    // A full round takes 2 s, so the motion is back at its start of 2 after 2 s and at the top
    // again after 3 s.
    const Row rows[] = {{0.5f, 2.25f}, {1, 2.5f}, {1.5f, 2.25f}, {2, 2}, {3, 2.5f}};
    float now = 0;
    for (const Row& r : rows) {
        Seconds(r.at - now);
        now = r.at;
        for (HorizontalBounce* b : {h, static_cast<HorizontalBounce*>(v)}) {
            EXPECT_NEAR(b->transform().localPosition().y, r.y, 1e-4) << r.at;
            EXPECT_EQ(b->transform().localPosition().x, 1) << r.at;
        }
    }
    rs::Time::setTimeScale(0);
    const float held = h->transform().localPosition().y;
    Seconds(0.5f);
    EXPECT_EQ(h->transform().localPosition().y, held) << "scaled time: a paused game stops the hover";
    rs::Time::setTimeScale(1);
    // Here the component is disabled and its entity stays active, so the switch alone must end the
    // tween.
    h->SetEnabled(false);
    v->SetEnabled(false);
    EXPECT_FALSE(tweens.IsTweening(h->entity()));
    EXPECT_FALSE(tweens.IsTweening(v->entity()));
}

TEST_F(MotionTest, SpinningTurnsEveryFrameBySpinTimesTheFrameTime) {
    auto* s = Make<Spinning>({}, [](Spinning& c) { c.spin = {30, 40, 90}; });
    world.Step(16, kFrame);  // 0.25 s
    // The single angle follows the z part of the spin: 90 × 0.25 = 22.5. The x and y parts do not
    // show in it.
    EXPECT_NEAR(s->transform().localRotation(), 22.5f, 1e-4);
    rs::Time::setTimeScale(0.5f);
    world.Step(16, kFrame);  // 0.125 s of scaled time
    // Half speed for 0.25 s adds 90 × 0.125 = 11.25 degrees to the 22.5.
    EXPECT_NEAR(s->transform().localRotation(), 33.75f, 1e-4);
    rs::Time::setTimeScale(1);
    world.Step(64 * 4, kFrame);  // 4 s: a full turn and then some, kept within one turn
    // Four seconds add exactly 360 degrees, so the stored angle must come back to 33.75 and not
    // grow to 393.75.
    EXPECT_NEAR(s->transform().localRotation(), std::fmod(33.75f + 360, 360.0f), 1e-3);
    auto* still = Make<Spinning>({}, [](Spinning&) {});
    world.Step(10, kFrame);
    EXPECT_EQ(still->transform().localRotation(), 0) << "no spin by default";
}

TEST_F(MotionTest, RotateTurnsEachFixedStepAndStopsWhilePaused) {
    auto* r = Make<Rotate>({}, [](Rotate&) {});
    EXPECT_EQ(r->speed, 100);
    world.Step(10, 0.02f);  // ten fixed steps of 0.02 s
    // Ten steps of 0.02 s at the default speed of 100 turn it by 100 × 0.2 = 20 degrees.
    EXPECT_NEAR(r->transform().localRotation(), 20, 1e-3);
    rs::Time::setTimeScale(0);
    world.Step(10, 0.02f);
    EXPECT_NEAR(r->transform().localRotation(), 20, 1e-3);
    rs::Time::setTimeScale(1);
    r->speed = -50;
    world.Step(5, 0.02f);
    // A negative speed turns it back: -50 × 0.1 = -5 degrees from 20.
    EXPECT_NEAR(r->transform().localRotation(), 15, 1e-3);
}

}  // namespace
}  // namespace corvid
