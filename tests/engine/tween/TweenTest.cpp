/*
 * Checks easing curves against known numbers, then drives a tween system through a test world in
 * frames of 0.1 s. A tween is started on an entity, component or listener, set up through chained
 * calls on the returned handle, and advanced by each world step until it completes, is cancelled
 * or loses its target. Results are read from the transforms, from a small opacity component and
 * from a listener that counts completions and records values. The time scale is global, so tests
 * that stop it set it back to 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenSystem.h"

namespace rs {
namespace {

// The in-out curves are two scaled halves: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it
// is 1 - 0.125 = 0.875. The back curves leave the range 0 to 1 on purpose, so callers must not
// assume eased values stay inside it.
TEST(Easing, MatchesHandComputedValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InBack, 0.5f, -0.0876975f},      // 0.25 * (2.70158 * 0.5 - 1.70158)
        {Ease::OutBack, 0.5f, 1.0876975f},      // 0.25 * (-2.70158 * 0.5 + 1.70158) + 1
        {Ease::InOutBack, 0.25f, -0.0996818f},  // s = 2.5949095: 0.5 * 0.25 * (3.5949095 * 0.5 - s)
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::OutBounce, 0.2f, 0.3025f},    // 7.5625 * 0.04
        {Ease::OutBounce, 0.5f, 0.765625f},  // 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75
        {Ease::OutBounce, 0.9f, 0.988125f},  // 7.5625 * (0.9 - 2.25 / 2.75)^2 + 0.9375
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease) << " at " << c.t;
    }
    // Each curve must start at 0 and end at 1, or a tween would jump at its ends. The loop relies
    // on the enum running without gaps from 0 to InOutBounce; a curve added after that one would
    // not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0), 0, 1e-6) << e;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1), 1, 1e-6) << e;
    }
}

TEST(Easing, NamesAsDataSpellsThem) {
    Ease e = Ease::Linear;
    EXPECT_TRUE(Easing::FromName("easeOutBounce", e));
    EXPECT_EQ(e, Ease::OutBounce);
    EXPECT_TRUE(Easing::FromName("easeInOutBack", e));
    EXPECT_EQ(e, Ease::InOutBack);
    // An unknown name is reported through the return value, so callers have to check it.
    EXPECT_FALSE(Easing::FromName("easeSideways", e));
}

/// Something with an opacity, as an interface group has.
class Fader : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

private:
    // Starts fully opaque, so a fade to 0 reads 0.5 at its halfway point.
    float _alpha = 1;
};

class Listener : public Component {
public:
    int completions = 0;
    std::vector<float> values;
    void Completed() { ++completions; }
    void Got(float v) { values.push_back(v); }
};

class TweenTest : public ::testing::Test {
protected:
    testing::TestWorld world;
    TweenSystem tweens;
    Entity* e = nullptr;
    Listener* listener = nullptr;

    TweenTest() {
        // Once registered, the system is advanced by the world's steps; no test updates it
        // directly.
        world.runtime().AddSystem(tweens);
        e = world.Create("Popup");
        listener = world.Create("Listener")->AddComponent<Listener>();
    }
    Delegate<void()> OnDone() { return Delegate<void()>::Bind(listener, &Listener::Completed); }
    void Frames(int n) { world.Step(n, 0.1f); }
};

TEST_F(TweenTest, MovesLocallyWithItsEaseAndCompletesOnce) {
    Tween t = tweens.MoveLocal(*e, {2, 4, 0}, 1.0f).SetEase(Ease::InQuad).SetOnComplete(OnDone());
    ASSERT_TRUE(t);
    EXPECT_TRUE(tweens.IsTweening(t.id()));
    Frames(5);
    EXPECT_NEAR(e->transform().localPosition().x, 0.5f, 1e-4);  // 2 * 0.5^2
    EXPECT_NEAR(e->transform().localPosition().y, 1.0f, 1e-4);
    // Eleven frames in all, one more than the second needs. The extra frame absorbs rounding in
    // the summed time and would expose a second completion call.
    Frames(6);
    // The end position is compared exactly: a finished tween must land on its target, not near it.
    EXPECT_EQ(e->transform().localPosition(), (Vec3{2, 4, 0}));
    EXPECT_EQ(listener->completions, 1);
    EXPECT_FALSE(tweens.IsTweening(t.id()));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, EachKindChangesOnlyWhatItNames) {
    e->transform().SetLocalPosition({1, 1, 1});
    tweens.MoveLocalY(*e, 3, 0.2f);
    tweens.ScaleX(*e, 2, 0.2f);
    Entity* child = world.Create("Child", e);
    // Move aims at a world position while the parent is itself moving and stretching. The parent
    // ends at x = 1 with x scale 2, so world x = 5 needs a local x of (5 - 1) / 2 = 2.
    tweens.Move(*child, {5, 5, 0}, 0.2f);
    Entity* other = world.Create("Other");
    tweens.Scale(*other, {3, 3, 3}, 0.2f);
    // The delay of 0.3 s lets the 0.2 s Scale finish first. Afterwards only y may change, so x and
    // z stay at 3, and the whole takes 0.5 s of the 0.6 s stepped.
    tweens.ScaleY(*other, 0.5f, 0.2f).SetDelay(0.3f);  // starts from the 3 the first tween left
    Frames(6);
    EXPECT_EQ(e->transform().localPosition(), (Vec3{1, 3, 1}));
    EXPECT_EQ(e->transform().localScale(), (Vec3{2, 1, 1}));
    EXPECT_NEAR(child->transform().position().x, 5, 1e-5);
    EXPECT_EQ(other->transform().localScale(), (Vec3{3, 0.5f, 3}));
}

TEST_F(TweenTest, ValueAndOpacityTweensHandTheValueOver) {
    tweens.Value(listener, 0, 10, 0.4f, Delegate<void(float)>::Bind(listener, &Listener::Got));
    Fader* fader = e->AddComponent<Fader>();
    tweens.Alpha(*fader, 0, 0.4f);
    Frames(2);
    EXPECT_NEAR(fader->alpha(), 0.5f, 1e-5);
    Frames(3);
    // Five frames have run, but 0.4 s holds only four: 2.5, 5, 7.5 and 10. The callback must
    // receive the final value once and nothing after it.
    ASSERT_EQ(listener->values.size(), 4u);
    EXPECT_NEAR(listener->values[0], 2.5f, 1e-4);
    EXPECT_EQ(listener->values.back(), 10);
    EXPECT_EQ(fader->alpha(), 0);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTheGameIsPaused) {
    Entity* flash = world.Create("Flash");
    tweens.MoveLocal(*flash, {1, 0, 0}, 0.5f).SetIgnoreTimeScale();
    tweens.MoveLocal(*e, {1, 0, 0}, 0.5f);
    Time::setTimeScale(0);
    Frames(6);
    EXPECT_EQ(flash->transform().localPosition().x, 1);
    EXPECT_EQ(e->transform().localPosition().x, 0);
    // The paused tween has not moved but still counts as active; a stopped clock must not end it.
    EXPECT_TRUE(tweens.IsTweening(*e));
    Time::setTimeScale(1);
}

TEST_F(TweenTest, PingPongGoesThereAndBackForEverOrForItsCycles) {
    Entity* bob = world.Create("Bob");
    tweens.MoveLocalY(*bob, 1, 0.5f).SetPingPong();
    // One cycle is the way there and back, so a half-second tween with one cycle lasts 1 s and
    // completes on frame 10.
    Tween finite = tweens.ScaleX(*e, 2, 0.5f).SetPingPong(1).SetOnComplete(OnDone());
    // Each frame covers 0.1 / 0.5 = 0.2 of the way. The value turns at 1.0 on frame 5, is back at
    // 0 on frame 10, and on frame 11 rises again because this tween has no cycle limit.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f};
    for (float y : expected) {
        Frames(1);
        EXPECT_NEAR(bob->transform().localPosition().y, y, 1e-4);
    }
    EXPECT_FALSE(tweens.IsTweening(finite.id()));
    EXPECT_EQ(e->transform().localScale().x, 1) << "a finite ping-pong ends where it started";
    EXPECT_EQ(listener->completions, 1);
    Frames(100);
    EXPECT_TRUE(tweens.IsTweening(*bob));
}

TEST_F(TweenTest, CancelByIdOrEntityStopsWithoutCompletion) {
    Entity* other = world.Create("Other");
    Tween a = tweens.MoveLocal(*e, {1, 0, 0}, 1).SetOnComplete(OnDone());
    Fader* fader = e->AddComponent<Fader>();
    tweens.Alpha(*fader, 0, 1).SetOnComplete(OnDone());  // belongs to the entity through its component
    Tween b = tweens.MoveLocal(*other, {1, 0, 0}, 1);
    // Two tweens drive the same entity to the same place, so cancelling one by id must leave the
    // other to finish the move.
    Tween c = tweens.MoveLocal(*other, {1, 0, 0}, 1);
    Frames(2);
    tweens.Cancel(*e);
    EXPECT_FALSE(tweens.IsTweening(*e));
    EXPECT_FALSE(tweens.IsTweening(a.id()));
    tweens.Cancel(c.id());
    EXPECT_FALSE(tweens.IsTweening(c.id()));
    EXPECT_TRUE(tweens.IsTweening(b.id()));
    // Two more seconds outlast every tween here, so a cancelled one that was still running would
    // show up as movement or a completion.
    Frames(20);
    EXPECT_NEAR(e->transform().localPosition().x, 0.2f, 1e-4) << "stopped where it was";
    EXPECT_EQ(listener->completions, 0);
    EXPECT_EQ(other->transform().localPosition().x, 1);
}

TEST_F(TweenTest, TweenOfADestroyedEntityEndsQuietly) {
    Tween t = tweens.MoveLocal(*e, {1, 0, 0}, 1).SetOnComplete(OnDone());
    Frames(2);
    Destroy(e);
    // The tween had 0.8 s left when its entity was destroyed. Stepping well past that shows that
    // it neither stays in the active count nor reports completion.
    Frames(20);
    EXPECT_FALSE(tweens.IsTweening(t.id()));
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(listener->completions, 0);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenAndIdsAreNotReused) {
    struct Chain : Component {
        TweenSystem* tweens = nullptr;
        TweenId next = 0;
        // Runs inside the completion callback, so the system has to accept a new tween while it is
        // still updating the old ones. It moves y back to 0.
        void Rise() { next = tweens->MoveLocalY(entity(), 0, 0.2f).SetEase(Ease::OutBounce).id(); }
    };
    auto* chain = e->AddComponent<Chain>();
    chain->tweens = &tweens;
    Tween up = tweens.MoveLocalY(*e, 1, 0.2f)
                   .SetEase(Ease::OutSine)
                   .SetOnComplete(Delegate<void()>::Bind(chain, &Chain::Rise));
    Frames(2);
    EXPECT_NE(chain->next, 0u);
    // The finished tween's id must not pass to its successor, or a handle kept from the first
    // would report or cancel the second.
    EXPECT_NE(chain->next, up.id());
    EXPECT_FALSE(tweens.IsTweening(up.id()));
    Frames(3);
    EXPECT_EQ(e->transform().localPosition().y, 0);
}

TEST_F(TweenTest, RefusesTweensBeyondItsCapacity) {
    tweens.Init(2);
    EXPECT_TRUE(tweens.MoveLocal(*e, {1, 0, 0}, 1));
    EXPECT_TRUE(tweens.MoveLocal(*e, {1, 0, 0}, 1));
    // SetEase is chained onto a tween that was refused, so the setters must do nothing on an empty
    // handle. Callers learn of the refusal by testing the handle, and the log gets a warning.
    Tween refused = tweens.MoveLocal(*e, {1, 0, 0}, 1).SetEase(Ease::InQuad);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "full"));
    // Calling Init again with a far larger capacity lets tweens be accepted once more.
    tweens.Init(5'000'000);
    EXPECT_TRUE(tweens.MoveLocal(*e, {1, 0, 0}, 1));
}

}  // namespace
}  // namespace rs
