// Timed routines: run at once to the first wait, resumed after the updates, never in the frame they started
// waiting; scaled and real-time waits, NextFrame, WaitUntil / WaitWhile, nested routines; stopped by handle,
// by deactivation or destruction of their entity; refused on an inactive entity.
#include "CoreTestSupport.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace rs::coretest {
namespace {

// Carries the routines under test. It overrides no callback, so the journal holds just what the
// routines write and a test can compare Lines() as a whole.
class Owner : public Component {
public:
    // Kept in the component rather than in the test, so that a routine can stop itself through its
    // owner and Instantiate copies the handle along.
    CoroutineHandle handle;
};

// The count is 0 before the first Step and 1 during it, so a line ending in "@2" was written in
// the second frame.
std::string Frame() { return std::to_string(Time::frameCount()); }

// Writes one line per resume, and the end line in the same resume as the last of them. The label
// is taken by value because the routine outlives the call: a reference to a temporary would dangle
// after the first wait. With n at 0 no co_await is reached and the body runs straight through.
Coroutine Frames(std::string label, int n) {
    Note(label + ":begin");
    for (int i = 0; i < n; ++i) {
        co_await NextFrame{};
        Note(label + "@" + Frame());
    }
    Note(label + ":end");
}

enum class Wait { NextFrame, Seconds, Realtime, UntilTrue, WhileFalse };

// With seconds at 0, every kind but NextFrame is already satisfied when the wait begins, so any
// delay before the resume comes from the scheduler and not from the wait itself.
Coroutine WaitOnce(Wait kind, float seconds) {
    switch (kind) {
        case Wait::NextFrame: co_await NextFrame{}; break;
        case Wait::Seconds: co_await WaitForSeconds{seconds}; break;
        case Wait::Realtime: co_await WaitForSecondsRealtime{seconds}; break;
        case Wait::UntilTrue: co_await WaitUntil{[] { return true; }}; break;
        case Wait::WhileFalse: co_await WaitWhile{[] { return false; }}; break;
    }
    Note("resumed@" + Frame());
}

class CoroutineTest : public CoreTest {
protected:
    Owner* MakeOwner(const std::string& name = "e", Entity* parent = nullptr) {
        return world.Create(name, parent)->AddComponent<Owner>();
    }
};

// Three waits are used up in frames 1 to 3; the two extra frames show that nothing runs after the
// end.
TEST_F(CoroutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
    Owner* o = MakeOwner();
    o->handle = o->StartCoroutine(Frames("r", 3));
    EXPECT_EQ(Lines(), (Strings{"r:begin"}));
    EXPECT_TRUE(Component::IsRunning(o->handle));
    world.Step(5);
    EXPECT_EQ(Lines(), (Strings{"r:begin", "r@1", "r@2", "r@3", "r:end"}));
    EXPECT_FALSE(Component::IsRunning(o->handle)) << "a finished routine is not running";
    EXPECT_EQ(rt().coroutines().RunningCount(), 0u);
}

// The handle that comes back belongs to a routine that is already over, so it must read as not
// running from the start.
TEST_F(CoroutineTest, RoutineWithoutAWaitFinishesInsideStartCoroutine) {
    Owner* o = MakeOwner();
    o->handle = o->StartCoroutine(Frames("r", 0));
    EXPECT_EQ(Lines(), (Strings{"r:begin", "r:end"}));
    EXPECT_FALSE(Component::IsRunning(o->handle));
}

// Start and Update come before the routines of a frame, so a wait begun there could be picked up
// too early; LateUpdate comes after them. In the first pass the routine starts in frame 1 and
// Step(3) ends in frame 3, so the expected line is resumed@2, which is frameCount() - 1.
TEST_F(CoroutineTest, NeverResumesInTheFrameItStartedWaiting) {
    for (Wait kind : {Wait::NextFrame, Wait::Seconds, Wait::Realtime, Wait::UntilTrue, Wait::WhileFalse}) {
        for (const char* phase : {"Start", "Update", "LateUpdate"}) {
            Journal().clear();
            Probe* p = MakeProbe("p");
            p->on[phase] = [kind, phase](Probe& self) {
                // Makes the action one-shot; Update and LateUpdate would otherwise start another
                // routine in each frame. Erasing the entry from inside it works because Hit runs a
                // copy, which also keeps the captured kind and phase alive.
                self.on.erase(phase);
                (void)self.StartCoroutine(WaitOnce(kind, 0));
            };
            world.Step(3);
            EXPECT_EQ(Lines("resumed"), (Strings{"resumed@" + std::to_string(Time::frameCount() - 1)}))
                << "wait " << static_cast<int>(kind) << " started in " << phase;
            // Destruction waits for the end of a frame, so the old probe still runs in the first
            // frame of the next pass. Its own lines do no harm, as the check reads only those that
            // begin with "resumed".
            Destroy(&p->entity());
        }
    }
}

struct TimedCase {
    Wait kind;
    float timeScale;
    int resumeFrame;  // 0: not within 40 frames
};

// A scaled wait gains 0.125 s times the scale per frame. At scale 0.5 that is 0.0625 s, so 0.5 s
// takes 8 frames; at scale 2 it is 0.25 s and takes 2; at scale 0 it gains nothing and outlasts
// the 40 frames.
TEST(CoroutineTimeTest, ScaledWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
    // Frames of 0.125 s (exact in binary); every routine waits 0.5 s.
    for (const TimedCase& c :
         {TimedCase{Wait::Seconds, 1, 4}, TimedCase{Wait::Seconds, 0.5f, 8}, TimedCase{Wait::Seconds, 2, 2},
          TimedCase{Wait::Seconds, 0, 0}, TimedCase{Wait::Realtime, 1, 4}, TimedCase{Wait::Realtime, 0.5f, 4},
          TimedCase{Wait::Realtime, 0, 4}}) {
        // A new world per case starts the frame count again, which lets resumeFrame be an absolute
        // frame number.
        testing::TestWorld w;
        Journal().clear();
        Time::setTimeScale(c.timeScale);
        Owner* o = w.Create("e")->AddComponent<Owner>();
        (void)o->StartCoroutine(WaitOnce(c.kind, 0.5f));
        w.Step(40, 0.125f);
        const Strings expected = c.resumeFrame ? Strings{"resumed@" + std::to_string(c.resumeFrame)} : Strings{};
        EXPECT_EQ(Lines("resumed"), expected) << "kind " << static_cast<int>(c.kind) << " scale " << c.timeScale;
    }
    // This test does not use the CoreTest fixture, so it has to empty the shared journal itself.
    Journal().clear();
}

// Time already waited survives the pause. Frames 1 and 2 give 0.25 s, frames 3 to 22 give nothing,
// and frames 23 and 24 give the other 0.25 s, hence the resume in frame 24.
TEST_F(CoroutineTest, PausedScaledWaitResumesOnceTimeRunsAgain) {
    Owner* o = MakeOwner();
    (void)o->StartCoroutine(WaitOnce(Wait::Seconds, 0.5f));
    world.Step(2, 0.125f);  // 0.25 s waited
    Time::setTimeScale(0);
    world.Step(20, 0.125f);
    EXPECT_TRUE(Lines("resumed").empty());
    Time::setTimeScale(1);
    world.Step(4, 0.125f);
    EXPECT_EQ(Lines("resumed"), (Strings{"resumed@24"}));
}

// Global so that the conditions need no capture. It outlives a test, so the test sets it before
// starting the routine.
bool g_ready = false;
Coroutine UntilReady() {
    co_await WaitUntil{[] { return g_ready; }};
    Note("ready@" + Frame());
    co_await WaitWhile{[] { return g_ready; }};
    Note("unready@" + Frame());
}

// Frames 1 to 4 find the flag false. Frame 5 finds it true and the routine goes on to WaitWhile,
// which still holds in frame 6 and lets go in frame 7, once the flag is false again.
TEST_F(CoroutineTest, WaitUntilAndWaitWhileTestTheirConditionOncePerFrame) {
    g_ready = false;
    Owner* o = MakeOwner();
    (void)o->StartCoroutine(UntilReady());
    world.Step(4);
    EXPECT_TRUE(Lines().empty());
    g_ready = true;
    world.Step(2);
    g_ready = false;
    world.Step(1);
    EXPECT_EQ(Lines(), (Strings{"ready@5", "unready@7"}));
}

// With frames at 0 it finishes without suspending, which covers awaiting a routine that is over
// before its awaiter has really waited.
Coroutine Inner(std::string label, int frames) {
    Note(label + ":begin");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Note(label + ":end@" + Frame());
}
Coroutine Middle() {
    co_await Inner("quick", 0);
    co_await Inner("slow", 2);
    Note("middle:end@" + Frame());
}
Coroutine Outer() {
    Note("outer:begin");
    co_await Middle();
    Note("outer:after@" + Frame());
    co_await NextFrame{};
    Note("outer:end@" + Frame());
}

// Returning from a nested routine costs no frame. The slow one takes its two waits in frames 1 and
// 2, and its end, the end of Middle and the next line of Outer all fall in frame 2. Only the
// explicit NextFrame in Outer moves the last line to frame 3.
TEST_F(CoroutineTest, AwaitingARoutineRunsItToItsEnd) {
    Owner* o = MakeOwner();
    o->handle = o->StartCoroutine(Outer());
    EXPECT_EQ(Lines(), (Strings{"outer:begin", "quick:begin", "quick:end@0", "slow:begin"}));
    world.Step(4);
    EXPECT_EQ(Lines(), (Strings{"outer:begin", "quick:begin", "quick:end@0", "slow:begin", "slow:end@2", "middle:end@2",
                                "outer:after@2", "outer:end@3"}));
    EXPECT_FALSE(Component::IsRunning(o->handle));
}

// After one frame the innermost routine is in its second wait, two levels below the handle being
// stopped. Were it left running, "slow:end@2" would appear.
TEST_F(CoroutineTest, StoppingTheOuterRoutineStopsTheInnerOne) {
    Owner* o = MakeOwner();
    o->handle = o->StartCoroutine(Outer());
    world.Step(1);
    o->StopCoroutine(o->handle);
    world.Step(4);
    EXPECT_EQ(Lines(), (Strings{"outer:begin", "quick:begin", "quick:end@0", "slow:begin"}));
    EXPECT_EQ(rt().coroutines().RunningCount(), 0u);
}

TEST_F(CoroutineTest, StoppedByHandle) {
    Owner* o = MakeOwner();
    o->handle = o->StartCoroutine(Frames("r", 10));
    // StopCoroutine clears the handle it is given, so a copy is needed to ask about the routine
    // afterwards.
    CoroutineHandle copy = o->handle;
    world.Step(2);
    o->StopCoroutine(o->handle);
    EXPECT_FALSE(o->handle) << "the handle is cleared";
    EXPECT_FALSE(Component::IsRunning(copy));
    o->StopCoroutine(copy);  // already stopped: no-op
    CoroutineHandle empty;
    o->StopCoroutine(empty);
    world.Step(3);
    EXPECT_EQ(Lines(), (Strings{"r:begin", "r@1", "r@2"}));
}

// Routine a ends in frame 1 and b begins after frame 2. A handle must therefore identify one
// particular routine and not just a slot, or stopping the old one would cut off b before b@3.
TEST_F(CoroutineTest, StaleHandleDoesNotStopALaterRoutine) {
    Owner* o = MakeOwner();
    CoroutineHandle first = o->StartCoroutine(Frames("a", 1));
    world.Step(2);  // a finished; its slot is free again
    o->handle = o->StartCoroutine(Frames("b", 3));
    o->StopCoroutine(first);
    world.Step(3);
    EXPECT_EQ(Lines("b"), (Strings{"b:begin", "b@3", "b@4", "b@5", "b:end"}));
}

Coroutine StopsItself(Owner* o) {
    // This wait lets StartCoroutine return and the test store the handle; before it, o->handle
    // would still be empty.
    co_await NextFrame{};
    o->StopCoroutine(o->handle);
    Note("stopped@" + Frame());
    co_await NextFrame{};
    Note("never");
}

TEST_F(CoroutineTest, StoppedFromInsideItself) {
    Owner* o = MakeOwner();
    o->handle = o->StartCoroutine(StopsItself(o));
    world.Step(4);
    EXPECT_EQ(Lines(), (Strings{"stopped@1"})) << "it runs on to its next wait, then never again";
    EXPECT_EQ(rt().coroutines().RunningCount(), 0u);
}

// The prefix "a" matches the lines of both a1 and a2, so a single comparison also checks that they
// resume in the order they were started.
TEST_F(CoroutineTest, StopAllCoroutinesStopsOnlyTheOwnersRoutines) {
    Owner* a = MakeOwner("a");
    Owner* b = MakeOwner("b");
    (void)a->StartCoroutine(Frames("a1", 5));
    (void)a->StartCoroutine(Frames("a2", 5));
    (void)b->StartCoroutine(Frames("b", 2));
    world.Step(1);
    a->StopAllCoroutines();
    world.Step(3);
    EXPECT_EQ(Lines("a"), (Strings{"a1:begin", "a2:begin", "a1@1", "a2@1"}));
    EXPECT_EQ(Lines("b"), (Strings{"b:begin", "b@1", "b@2", "b:end"}));
}

// Each pass steps 1 + 2 + 3 frames and the routine resumes in the first of them, so its only
// resume is at frameCount() - 5: frame 1 of 6 in the first pass.
TEST_F(CoroutineTest, StoppedWhenTheEntityOrAnAncestorIsDeactivatedAndNotResumedOnReactivation) {
    for (bool viaParent : {false, true}) {
        Journal().clear();
        Entity* parent = world.Create("parent");
        Owner* o = MakeOwner("child", parent);
        o->handle = o->StartCoroutine(Frames("r", 10));
        world.Step(1);
        (viaParent ? parent : &o->entity())->SetActive(false);
        EXPECT_FALSE(Component::IsRunning(o->handle));
        world.Step(2);
        (viaParent ? parent : &o->entity())->SetActive(true);
        world.Step(3);
        EXPECT_EQ(Lines(), (Strings{"r:begin", "r@" + std::to_string(Time::frameCount() - 5)})) << viaParent;
        Destroy(parent);
        world.Step();
    }
}

// The entity goes inactive while the routine's own body is executing, so the body still reaches
// its next wait and is dropped there.
Coroutine DeactivatesItsEntity(Owner* o) {
    co_await NextFrame{};
    o->entity().SetActive(false);
    Note("deactivated");
    co_await NextFrame{};
    Note("never");
}

TEST_F(CoroutineTest, DeactivatingItsOwnEntityFromInsideStopsIt) {
    Owner* o = MakeOwner();
    (void)o->StartCoroutine(DeactivatesItsEntity(o));
    world.Step(2);
    o->entity().SetActive(true);
    world.Step(2);
    EXPECT_EQ(Lines(), (Strings{"deactivated"}));
}

// Routines depend on the entity being active, not on the enabled flag of the component that
// started them.
TEST_F(CoroutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    Owner* o = MakeOwner();
    (void)o->StartCoroutine(Frames("r", 2));
    o->SetEnabled(false);
    world.Step(3);
    EXPECT_EQ(Lines(), (Strings{"r:begin", "r@1", "r@2", "r:end"}));
}

TEST_F(CoroutineTest, StoppedWhenTheEntityIsDestroyed) {
    Owner* o = MakeOwner();
    o->handle = o->StartCoroutine(Frames("r", 10));
    // The component is freed along with its entity, so o->handle cannot be read after the
    // destruction; the copy can.
    CoroutineHandle h = o->handle;
    world.Step(1);
    Destroy(&o->entity());
    world.Step(1);  // still resumed in this frame: destruction comes at its end
    EXPECT_FALSE(Component::IsRunning(h));
    world.Step(3);
    EXPECT_EQ(Lines(), (Strings{"r:begin", "r@1", "r@2"}));
    EXPECT_EQ(rt().coroutines().RunningCount(), 0u);
}

// Frames() is called before StartCoroutine can refuse, so calling a routine function must not run
// any of its body. The refusal yields an empty handle and a warning that names the entity.
TEST_F(CoroutineTest, CannotStartOnAnInactiveEntity) {
    Owner* o = MakeOwner("Sleeper");
    o->entity().SetActive(false);
    CoroutineHandle h = o->StartCoroutine(Frames("r", 1));
    EXPECT_FALSE(h);
    EXPECT_TRUE(Lines().empty()) << "the routine's body never ran";
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "\"Sleeper\" is inactive"));
    o->entity().SetActive(true);
    world.Step(2);
    // A refused routine is dropped, not kept until the entity becomes active.
    EXPECT_TRUE(Lines().empty());
}

Coroutine Spawner(Owner* o) {
    co_await NextFrame{};
    (void)o->StartCoroutine(Frames("child", 1));
    Note("spawner:end");
}

// The child starts while the routines of frame 1 are being resumed. It runs to its first wait
// before the spawner goes on, and must not be picked up again in that same round, so its resume is
// in frame 2.
TEST_F(CoroutineTest, RoutineStartedFromARoutineRunsAtOnceAndResumesNextFrame) {
    Owner* o = MakeOwner();
    (void)o->StartCoroutine(Spawner(o));
    world.Step(3);
    EXPECT_EQ(Lines(), (Strings{"child:begin", "spawner:end", "child@2", "child:end"}));
}

}  // namespace
}  // namespace rs::coretest

namespace rs::coretest {
namespace {

// Equal handles are not enough to stop a routine: the caller must also be the component that
// started it. The single r@1 and r@2 show too that the copy gets no routine of its own.
TEST_F(CoroutineTest, HandleCopiedWithAComponentDoesNotStopTheOriginalsRoutine) {
    Owner* o = MakeOwner();
    o->handle = o->StartCoroutine(Frames("r", 5));
    Owner* copy = Instantiate(o->entity())->GetComponent<Owner>();
    ASSERT_NE(copy, o);
    EXPECT_EQ(copy->handle, o->handle) << "the field is copied with the component";
    copy->StopCoroutine(copy->handle);
    EXPECT_TRUE(Component::IsRunning(o->handle)) << "a component stops only its own routines";
    world.Step(2);
    EXPECT_EQ(Lines(), (Strings{"r:begin", "r@1", "r@2"}));
}

}  // namespace
}  // namespace rs::coretest
