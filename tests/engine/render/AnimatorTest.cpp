#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"

namespace rs::testing {
namespace {

// A character: idle loops red/green, walk loops blue/white, hurt plays red/blue/white once, die plays blue once.
std::shared_ptr<AnimatorController> CharacterController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Character";
    c->states = {{"Idle", {"test/red", "test/green"}, 0.1f, true},
                 {"Walk", {"test/blue", "test/white"}, 0.1f, true},
                 {"Hurt", {"test/red", "test/blue", "test/white"}, 0.1f, false},
                 {"Die", {"test/blue"}, 0.5f, false}};
    c->defaultState = "Idle";
    c->transitions = {{"Idle", "Walk", "Move"}, {"Walk", "Idle", "Stop"}, {"", "Hurt", "Hurt"}, {"", "Die", "Die"}};
    return c;
}

class AnimatorPlayback : public RenderFixture {
protected:
    AnimatorPlayback() {
        renderer = AddSprite("test/white", {0, 0});
        animator = renderer->entity().AddComponent<Animator>();
        animator->controller = CharacterController();
        animator->entity().SetActive(false);
        animator->entity().SetActive(true);  // enabled with its controller: starts the default state
    }
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name : ""; }
    // Frames of 0.05 s, so a 0.1 s frame lasts two of them.
    void Frames(int n) { world.Step(n, 0.05f); }

    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorPlayback, LoopingStateCyclesItsFrames) {
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(Shown(), "test/red");
    const char* expected[] = {"test/red", "test/green", "test/green", "test/red", "test/red", "test/green"};
    for (const char* frame : expected) {
        Frames(1);
        EXPECT_EQ(Shown(), frame) << animator->stateTime();
    }
}

TEST_F(AnimatorPlayback, NonLoopingStateHoldsItsLastFrameAndFinishes) {
    animator->Play("Hurt");
    Frames(5);  // 0.25 s: third frame, not yet done
    EXPECT_EQ(Shown(), "test/white");
    EXPECT_FALSE(animator->isFinished());
    Frames(1);  // 0.3 s: the last frame has had its time
    EXPECT_TRUE(animator->isFinished());
    Frames(20);
    EXPECT_EQ(Shown(), "test/white");
    EXPECT_EQ(animator->currentState(), "Hurt");
}

TEST_F(AnimatorPlayback, AClipWithANextStateHandsOverAfterItsLastFrame) {
    auto c = CharacterController();
    c->states[2].next = "Idle";  // Hurt, then back to Idle
    animator->controller = c;
    animator->Play("Hurt");
    Frames(5);
    EXPECT_EQ(animator->currentState(), "Hurt");
    Frames(1);  // 0.3 s: the last frame has had its time
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(Shown(), "test/red");
}

TEST_F(AnimatorPlayback, TriggersMoveBetweenStates) {
    struct Case {
        const char* trigger;
        const char* state;  // after the next frame
    } steps[] = {
        {"Stop", "Idle"},  // no transition from Idle on Stop: the trigger waits
        {"Move", "Walk"},  // ... and is still set in Walk, so the next frame goes back to Idle
        {nullptr, "Idle"}, {"Move", "Walk"}, {"Hurt", "Hurt"},  // from any state
        {"Die", "Die"},                                         // from any state, also from Hurt
    };
    for (const Case& s : steps) {
        if (s.trigger) animator->SetTrigger(s.trigger);
        Frames(1);
        EXPECT_EQ(animator->currentState(), s.state) << (s.trigger ? s.trigger : "(none)");
    }
    EXPECT_FALSE(animator->GetTrigger("Die")) << "a taken transition consumes its trigger";
}

TEST_F(AnimatorPlayback, ResetTriggerCancelsAWaitingTrigger) {
    animator->SetTrigger("Stop");
    Frames(1);
    EXPECT_TRUE(animator->GetTrigger("Stop"));
    animator->ResetTrigger("Stop");
    animator->SetTrigger("Move");
    Frames(2);
    EXPECT_EQ(animator->currentState(), "Walk");
}

TEST_F(AnimatorPlayback, PlayRestartsAStateFromItsFirstFrame) {
    animator->Play("Walk");
    Frames(3);
    EXPECT_EQ(Shown(), "test/white");
    animator->Play("Walk");
    EXPECT_EQ(Shown(), "test/blue");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
}

TEST_F(AnimatorPlayback, SpeedZeroAndThePauseFreezeIt) {
    Frames(2);
    EXPECT_EQ(Shown(), "test/green");
    animator->speed = 0;
    animator->SetTrigger("Move");
    Frames(10);
    EXPECT_EQ(Shown(), "test/green");
    EXPECT_EQ(animator->currentState(), "Idle") << "a frozen animator takes no transition";
    animator->speed = 2;  // two frames a step: 0.1 s of animation per 0.05 s
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_EQ(Shown(), "test/white");

    Time::setTimeScale(0);
    Frames(10);
    EXPECT_EQ(Shown(), "test/white");
    animator->unscaledTime = true;  // menus animate while the game is paused
    Frames(1);
    EXPECT_EQ(Shown(), "test/blue");
    Time::setTimeScale(1);
}

TEST_F(AnimatorPlayback, UnknownNamesAreWarnedOnceAndChangeNothing) {
    world.log().Clear();
    animator->SetTrigger("Jump");
    animator->SetTrigger("Jump");
    animator->Play("Fly");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 2u) << world.log().Text();
    EXPECT_TRUE(world.log().Contains("\"Jump\""));
    EXPECT_TRUE(world.log().Contains("\"Fly\""));
}

TEST_F(AnimatorPlayback, ReenablingStartsOverFromTheDefaultState) {
    animator->SetTrigger("Move");
    Frames(1);
    animator->SetTrigger("Hurt");
    animator->entity().SetActive(false);
    animator->entity().SetActive(true);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->GetTrigger("Hurt"));
}

TEST_F(AnimatorPlayback, ACopyOffScreenPlaysOnAndAReusedOneShowsItsFirstFrameAgain) {
    // Far off screen the clip still runs and hands over to its next state (what follows the clip does not wait
    // for it to be seen).
    auto c = CharacterController();
    c->states[2].next = "Walk";
    animator->controller = c;
    animator->entity().transform().SetPosition({5000, -5000, 0});
    animator->Play("Hurt");
    Frames(6);
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_EQ(Shown(), "test/blue");
    // A pooled copy put away and taken again on the same state and frame it last showed writes its sprite
    // again, whatever was drawn with the renderer meanwhile.
    animator->Play("Idle");
    EXPECT_EQ(Shown(), "test/red");
    animator->entity().SetActive(false);
    renderer->sprite = AddSprite("test/white", {0, 0})->sprite;
    animator->entity().SetActive(true);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(Shown(), "test/red");
    Frames(2);
    EXPECT_EQ(Shown(), "test/green");
}

}  // namespace
}  // namespace rs::testing
