// Destruction: at the end of the frame (after the late updates), OnDisable then OnDestroy, OnDestroy only if Awake
// ran, a destroyed component never called again, destroying from inside OnDestroy.
#include "CoreTestSupport.h"
#include "engine/core/Ref.h"

namespace rs::coretest {
namespace {

using DestroyTest = CoreTest;

// a comes before b in each phase, so b's Update and LateUpdate both run after Destroy was
// requested, and its teardown follows them.
TEST_F(DestroyTest, HappensAtTheEndOfTheFrameAfterTheLateUpdates) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    world.Step(1, 0.02f);
    Journal().clear();
    // A Ref turns false once its object is gone, so it can still be tested after the frame; the
    // raw pointer b would dangle by then.
    Ref<Entity> bRef = &b->entity();
    bool aliveInLateUpdate = false;
    a->on["Update"] = [&](Probe& p) {
        p.on.erase("Update");
        Destroy(bRef.get());
        EXPECT_TRUE(bRef) << "still there right after Destroy";
    };
    a->on["LateUpdate"] = [&](Probe&) { aliveInLateUpdate = bRef && !bRef->isTemplate(); };

    world.Step(1, 0.02f);
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_FALSE(bRef) << "gone once the frame is over";
    EXPECT_EQ(Lines(), (Strings{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    Journal().clear();
    world.Step(3, 0.02f);
    EXPECT_TRUE(Lines("b.").empty()) << "a destroyed component is never called again";
    EXPECT_EQ(CountOf("a.Update"), 3);
}

// Both counts are taken before anything is made, so equality at the end shows that entities and
// components alike were freed. Single OnDestroy lines for the child and grandchild show that the
// repeated request did not tear the tree down twice.
TEST_F(DestroyTest, EntityGoesWithItsDescendantsAndEveryObjectIsFreed) {
    const std::size_t before = Object::LiveCount();
    const std::size_t entitiesBefore = rt().entityCount();
    Probe* root = MakeProbe("root");
    Probe* child = MakeProbe("child", &root->entity());
    MakeProbe("grandchild", &child->entity());
    world.Step(1, 0.02f);
    Journal().clear();
    Destroy(&root->entity());
    Destroy(&root->entity());  // twice: harmless
    Destroy(nullptr);
    world.Step(1, 0.02f);
    EXPECT_EQ(Lines("root."),
              (Strings{"root.FixedUpdate", "root.Update", "root.LateUpdate", "root.OnDisable", "root.OnDestroy"}));
    EXPECT_EQ(CountOf("child.OnDestroy"), 1);
    EXPECT_EQ(CountOf("grandchild.OnDestroy"), 1);
    EXPECT_EQ(CountOf("grandchild.OnDisable"), 1);
    EXPECT_EQ(Object::LiveCount(), before);
    EXPECT_EQ(rt().entityCount(), entitiesBefore);
    EXPECT_TRUE(rt().activeScene()->GetRootEntities().empty());
}

// The lookup and the Ref differ on purpose between request and teardown: GetComponent already
// skips the component, while the object itself lives on and still gets its callbacks for that
// frame.
TEST_F(DestroyTest, DestroyingAComponentLeavesTheEntity) {
    Probe* a = MakeProbe("a");
    Quiet* q = AddLabelled<Quiet>(&a->entity(), "q");
    world.Step(1, 0.02f);
    Journal().clear();
    Ref<Probe> aRef = a;
    Destroy(a);
    EXPECT_EQ(q->GetComponent<Probe>(), nullptr) << "a component being destroyed is no longer found";
    EXPECT_TRUE(aRef);
    world.Step(1, 0.02f);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(q->entity().components().size(), 1u);
    EXPECT_EQ(Lines(), (Strings{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    world.Step(2, 0.02f);
    // Still the five lines from before: the removed probe is silent, and Quiet records no
    // per-frame callback.
    EXPECT_EQ(Lines().size(), 5u);
}

// The second entity got its OnDisable from SetActive(false), before the journal was cleared. Its
// destruction must not repeat it, so OnDestroy is the only line left.
TEST_F(DestroyTest, OnDestroyRunsOnlyIfAwakeRan) {
    Entity* never = world.Create("never");
    never->SetActive(false);
    AddLabelled<Quiet>(never, "never");  // never woken
    Entity* once = world.Create("once");
    AddLabelled<Quiet>(once, "once");
    once->SetActive(false);  // woken, then inactive
    Journal().clear();
    Destroy(never);
    Destroy(once);
    world.Step();
    EXPECT_EQ(Lines(), (Strings{"once.OnDestroy"}));
}

// b wakes at once inside a's Update in frame 1, but its Start would be due in frame 2, and the end
// of frame 1 removes it first.
TEST_F(DestroyTest, MadeAndDestroyedWithinOneUpdateGetsNoStart) {
    Probe* a = MakeProbe("a");
    a->on["Update"] = [this](Probe& p) {
        // One-shot, or frame 2 would make a second b and double the expected lines.
        p.on.erase("Update");
        Destroy(&AddLabelled<Probe>(world.Create("b"), "b")->entity());
    };
    world.Step(2);
    EXPECT_EQ(Lines("b."), (Strings{"b.Awake", "b.OnEnable", "b.OnDisable", "b.OnDestroy"}));
}

// Requests made during teardown are handled before the same Step ends: b is outside a's tree, yet
// it is gone after one frame. Objects already on their way out must still get exactly one
// OnDestroy.
TEST_F(DestroyTest, DestroyingFromInsideOnDestroyWorks) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* c = MakeProbe("c", &a->entity());
    Ref<Entity> bRef = &b->entity(), cRef = &c->entity();
    a->on["OnDestroy"] = [&](Probe& p) {
        Destroy(&p.entity());  // itself again
        Destroy(bRef.get());   // another entity
        Destroy(cRef.get());   // its own child, going anyway
        // Should the lookup find nothing, this passes null, which Destroy accepts.
        Destroy(p.GetComponent<Probe>());
    };
    world.Step();
    Journal().clear();
    Destroy(&a->entity());
    world.Step();
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(CountOf("a.OnDestroy"), 1);
    EXPECT_EQ(CountOf("b.OnDestroy"), 1);
    EXPECT_EQ(CountOf("c.OnDestroy"), 1);
    EXPECT_EQ(rt().entityCount(), 0u);
}

// The late updates are the last component callbacks before the end-of-frame destruction, so this
// is the latest per-frame request that can still count for the current frame.
TEST_F(DestroyTest, DestroyRequestedDuringLateUpdateStillHappensThisFrame) {
    Probe* a = MakeProbe("a");
    Ref<Probe> ref = a;
    a->on["LateUpdate"] = [](Probe& p) { Destroy(&p.entity()); };
    world.Step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace rs::coretest

// A teardown callback that switches a part of the dying tree back on must not bring it alive again: it would
// register with services and be freed behind their backs.
namespace {
class ReviveChildOnDestroy : public rs::Component {
public:
    // Followed while the tree is being torn down, so the child must not be freed before the root's
    // OnDestroy has run. Null means there is nothing to reactivate.
    rs::Entity* child = nullptr;
    void OnDestroy() override {
        if (child) child->SetActive(true);
    }
};
class CountEnables : public rs::Component {
public:
    // Static, so that it can be read after the component has been freed.
    static inline int enables = 0;
    void OnEnable() override { ++enables; }
};
}  // namespace

// The child is switched off beforehand so that SetActive(true) during the teardown is a real
// change of state, one that would normally call OnEnable.
TEST(DestroyTeardown, ReactivatingAPartOfTheDyingTreeRunsNoCallbacks) {
    rs::testing::TestWorld world;
    rs::Entity* root = world.Create("Root");
    rs::Entity* child = world.Create("Child", root);
    child->AddComponent<CountEnables>();
    child->SetActive(false);
    root->AddComponent<ReviveChildOnDestroy>()->child = child;
    // Adding the component to the still active child already ran OnEnable once, so the count
    // starts again here.
    CountEnables::enables = 0;
    world.runtime().Destroy(root);
    world.Step(1);
    EXPECT_EQ(CountEnables::enables, 0);
    EXPECT_EQ(world.runtime().entityCount(), 0u);
}
