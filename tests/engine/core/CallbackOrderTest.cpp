// The callbacks and the frame order of ARCHITECTURE.md: Awake, OnEnable, Start before the first update, fixed
// updates per fixed step, updates, routines, late updates; OnDisable and OnDestroy on destruction.
#include "CoreTestSupport.h"
#include "engine/core/Coroutine.h"

namespace rs::coretest {
namespace {

Coroutine EveryFrame(std::string label) {
    for (;;) {
        co_await NextFrame{};
        Note(label + ".Routine");
    }
}

using CallbackOrderTest = CoreTest;

TEST_F(CallbackOrderTest, FrameOrderFromCreationToDestruction) {
    Probe* a = MakeProbe("a");
    a->on["Start"] = [](Probe& p) { (void)p.StartCoroutine(EveryFrame("a")); };
    EXPECT_EQ(Lines(), (Strings{"a.Awake", "a.OnEnable"}));

    world.Step(1, 0.02f);  // one fixed step per frame
    world.Step(1, 0.02f);
    Destroy(&a->entity());
    world.Step(1, 0.02f);
    world.Step(1, 0.02f);

    EXPECT_EQ(Lines(),
              (Strings{"a.Awake", "a.OnEnable",
                       // frame 1: Start first; the routine started in Start waits for the next frame
                       "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                       // frame 2: routines after the updates, before the late updates
                       "a.FixedUpdate", "a.Update", "a.Routine", "a.LateUpdate",
                       // frame 3: destroyed after the late updates
                       "a.FixedUpdate", "a.Update", "a.Routine", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CallbackOrderTest, StartRunsOnceWhateverTheActivationChanges) {
    Probe* a = MakeProbe("a");
    world.Step(2);
    a->SetEnabled(false);
    world.Step();
    a->SetEnabled(true);
    a->entity().SetActive(false);
    world.Step();
    a->entity().SetActive(true);
    world.Step(2);
    EXPECT_EQ(CountOf("a.Awake"), 1);
    EXPECT_EQ(CountOf("a.Start"), 1);
    EXPECT_EQ(CountOf("a.OnEnable"), 3);
    EXPECT_EQ(CountOf("a.OnDisable"), 2);
    EXPECT_EQ(CountOf("a.Update"), 4);
}

TEST_F(CallbackOrderTest, StartWaitsForTheFirstFrameInWhichTheComponentIsEnabled) {
    Probe* a = MakeProbe("a");
    a->SetEnabled(false);
    world.Step(3);
    EXPECT_EQ(Lines(), (Strings{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    a->SetEnabled(true);
    world.Step(1, 0.02f);
    EXPECT_EQ(Lines(), (Strings{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                "a.Update", "a.LateUpdate"}));
}

TEST_F(CallbackOrderTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Probe* a = MakeProbe("a");
    world.Step(1, 0.02f);
    Journal().clear();
    a->on["Update"] = [](Probe& p) {
        p.on.erase("Update");
        AddLabelled<Probe>(&p.entity(), "b");
    };
    world.Step(1, 0.02f);
    world.Step(1, 0.02f);
    EXPECT_EQ(Lines(), (Strings{"a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate",  //
                                "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                "b.LateUpdate"}));
}

// The engine services' hooks, journalled with the component callbacks.
class Hooks : public EngineSystem {
public:
    void OnInput() override { Note("input"); }
    void OnPhysicsStep(float seconds) override { Note("physics " + std::to_string(seconds).substr(0, 4)); }
    void OnTweens() override { Note("tweens"); }
    void OnRender() override { Note("render"); }
};

TEST_F(CallbackOrderTest, EngineHooksTakeTheirPlaceInTheFrame) {
    Hooks hooks;
    rt().AddSystem(hooks);
    rt().AddSystem(hooks);  // once only
    Probe* a = MakeProbe("a");
    a->on["Start"] = [](Probe& p) { (void)p.StartCoroutine(EveryFrame("a")); };
    a->on["Update"] = [](Probe& p) {
        if (Time::frameCount() == 2) Destroy(&p.entity());
    };
    world.Step(1, 0.04f);  // two fixed steps
    world.Step(1, 0.02f);
    rt().RemoveSystem(hooks);
    world.Step(1, 0.02f);
    EXPECT_EQ(Lines(),
              (Strings{"a.Awake",       "a.OnEnable",    "input",        "a.Start",  "a.FixedUpdate", "physics 0.02",
                       "a.FixedUpdate", "physics 0.02",  "a.Update",     "tweens",   "a.LateUpdate",  "render",  //
                       "input",         "a.FixedUpdate", "physics 0.02", "a.Update", "a.Routine",     "tweens",
                       "a.LateUpdate",  "a.OnDisable",   "a.OnDestroy",  "render"}));
}

struct FixedCase {
    float frameSeconds;
    int frames;
    int fixedSteps;
};

TEST(CallbackOrderTable, FixedUpdateRunsOncePerFixedStep) {  // one runtime per case
    for (const FixedCase& c :
         {FixedCase{0.05f, 10, 25}, FixedCase{0.01f, 10, 5}, FixedCase{0.1f, 3, 15}, FixedCase{0.02f, 50, 50}}) {
        testing::TestWorld w;
        Journal().clear();
        AddLabelled<Probe>(w.Create("a"), "a");
        w.Step(c.frames, c.frameSeconds);
        EXPECT_EQ(CountOf("a.FixedUpdate"), c.fixedSteps) << c.frames << " frames of " << c.frameSeconds;
        EXPECT_EQ(CountOf("a.Update"), c.frames);
        EXPECT_EQ(CountOf("a.LateUpdate"), c.frames);
    }
}

// Overrides no per-frame callback.
class NoPerFrame : public Component {};
// Overrides the late update only.
class OnlyLate : public Component {
public:
    int lates = 0;

protected:
    void LateUpdate() override { ++lates; }
};
TEST_F(CallbackOrderTest, OnlyComponentsThatOverrideAPerFrameCallbackAreVisitedAfterTheirFirstFrame) {
    constexpr std::uint16_t kPerFrame = kCallbackUpdate | kCallbackFixedUpdate | kCallbackLateUpdate;
    Entity* e = world.Create("e");
    e->AddComponent<NoPerFrame>();
    OnlyLate* late = e->AddComponent<OnlyLate>();
    Probe* probe = AddLabelled<Probe>(e, "a");
    world.Step(5, 0.02f);

    EXPECT_EQ(ComponentTypeOf<NoPerFrame>().callbacks & kPerFrame, 0);
    EXPECT_EQ(ComponentTypeOf<OnlyLate>().callbacks & kPerFrame, kCallbackLateUpdate);
    EXPECT_EQ(ComponentTypeOf<Probe>().callbacks & kPerFrame, kPerFrame);
    EXPECT_EQ(late->lates, 5);
    EXPECT_EQ(CountOf("a.Update"), 5);

    // A later component of a type known not to update is never put in the update list at all.
    OnlyLate* later = world.Create("f")->AddComponent<OnlyLate>();
    world.Step(3);
    EXPECT_EQ(later->lates, 3);
    EXPECT_EQ(late->lates, 8);
    (void)probe;
}

}  // namespace
}  // namespace rs::coretest

// A service that goes away before the runtime (the program's systems are made after it) leaves the frame, and
// the runtime's own end (unloading its scenes) does not call into it.
TEST(EngineSystemLifetime, ASystemDestroyedFirstIsNeverCalledAgain) {
    struct Counting : rs::EngineSystem {
        int* frames;
        explicit Counting(int* f) : frames(f) {}
        void OnRender() override { ++*frames; }
        void OnSceneUnloading(rs::Scene&) override { ++*frames; }
    };
    int frames = 0;
    {
        rs::Runtime runtime;
        {
            Counting system(&frames);
            runtime.AddSystem(system);
            runtime.Tick(0.02f);
        }
        runtime.Tick(0.02f);
    }
    EXPECT_EQ(frames, 1);
}
