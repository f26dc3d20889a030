// Activation: active self / in hierarchy, Awake on the first activation, OnEnable / OnDisable on every change of
// the entity's or the component's switch, nothing for a disabled component.
#include "CoreTestSupport.h"

namespace rs::coretest {
namespace {

using ActivationTest = CoreTest;

// An entity is active in the hierarchy only if its own switch and those of its ancestors are on.
// The own switch keeps its value whatever happens above it.
TEST_F(ActivationTest, ActiveInHierarchyFollowsTheAncestors) {
    Entity* root = world.Create("root");
    Entity* mid = world.Create("mid", root);
    Entity* leaf = world.Create("leaf", mid);
    Entity* off = world.Create("off", mid);
    off->SetActive(false);

    struct Row {
        bool rootActive, midActive;
        bool mid, leaf, off;  // expected activeInHierarchy
    };
    // The same entities go through the rows in turn, so each row also tests the change from the
    // one before. The last repeats the first to show that everything comes back except the entity
    // switched off itself.
    for (const Row& r : {Row{true, true, true, true, false}, Row{false, true, false, false, false},
                         Row{true, false, false, false, false}, Row{false, false, false, false, false},
                         Row{true, true, true, true, false}}) {
        root->SetActive(r.rootActive);
        mid->SetActive(r.midActive);
        EXPECT_EQ(root->activeInHierarchy(), r.rootActive);
        EXPECT_EQ(mid->activeInHierarchy(), r.mid) << r.rootActive << r.midActive;
        EXPECT_EQ(leaf->activeInHierarchy(), r.leaf) << r.rootActive << r.midActive;
        EXPECT_EQ(off->activeInHierarchy(), r.off);
        EXPECT_EQ(mid->activeSelf(), r.midActive);
        EXPECT_FALSE(off->activeSelf());
    }
}

TEST_F(ActivationTest, DeactivatingAParentDisablesItsActiveSubtreeOnly) {
    Entity* root = world.Create("root");
    AddLabelled<Probe>(root, "root");
    Entity* child = world.Create("child", root);
    AddLabelled<Probe>(child, "child");
    Entity* off = world.Create("off", root);
    off->SetActive(false);
    AddLabelled<Probe>(off, "off");
    world.Step();
    // Drops the lines of the start-up and the first frame, so that only the switching below is
    // compared.
    Journal().clear();

    root->SetActive(false);
    root->SetActive(false);  // no change, no callback
    EXPECT_EQ(Lines(), (Strings{"root.OnDisable", "child.OnDisable"}));
    Journal().clear();
    world.Step(2);
    EXPECT_TRUE(Lines().empty()) << "an inactive tree is not updated";

    root->SetActive(true);
    // Parents come before children, and the entity that is off itself stays out although its
    // parent is active again.
    EXPECT_EQ(Lines(), (Strings{"root.OnEnable", "child.OnEnable"}));
    EXPECT_EQ(CountOf("off.Awake"), 0) << "a component is woken on its entity's first activation";
    off->SetActive(true);
    // Awake shows up here, so it had not already run before the journal was cleared. Only this
    // entity's lines are picked out.
    EXPECT_EQ(Lines("off."), (Strings{"off.Awake", "off.OnEnable"}));
}

// Being disabled holds back OnEnable and Start but not Awake, which depends on the entity alone.
TEST_F(ActivationTest, AwakeWaitsForTheFirstActivationAndSkipsOnEnableForADisabledComponent) {
    Entity* e = world.Create("e");
    e->SetActive(false);
    Quiet* q = AddLabelled<Quiet>(e, "q");
    Quiet* r = AddLabelled<Quiet>(e, "r");
    r->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(q->isActiveAndEnabled());

    e->SetActive(true);
    world.Step();
    // Each component gets Awake and then its OnEnable before the next one is woken, while Start
    // comes after both components have been woken.
    EXPECT_EQ(Lines(), (Strings{"q.Awake", "q.OnEnable", "r.Awake", "q.Start"}));
    EXPECT_TRUE(q->isActiveAndEnabled());
    EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(ActivationTest, DisabledComponentGetsNoPerFrameCallbacks) {
    Probe* a = MakeProbe("a");
    world.Step(1, 0.02f);
    a->SetEnabled(false);
    // Repeating the same value must not cause a second OnDisable; the count below stays at 1.
    a->SetEnabled(false);
    world.Step(3, 0.02f);
    a->SetEnabled(true);
    world.Step(1, 0.02f);
    // Of the five frames, the first and the last run with the component enabled, which makes 2.
    // Each frame is 0.02 s long and brings one FixedUpdate.
    EXPECT_EQ(CountOf("a.Update"), 2);
    EXPECT_EQ(CountOf("a.FixedUpdate"), 2);
    EXPECT_EQ(CountOf("a.LateUpdate"), 2);
    EXPECT_EQ(CountOf("a.OnDisable"), 1);
    // Once on the first activation and once when enabled again.
    EXPECT_EQ(CountOf("a.OnEnable"), 2);
}

// Moving an entity can change its state in the hierarchy without touching its own switch, and the
// callbacks run within SetParent: no frame is stepped here. Awake is not repeated on the way back.
TEST_F(ActivationTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    Entity* parked = world.Create("parked");
    parked->SetActive(false);
    Probe* a = MakeProbe("a");
    a->entity().SetParent(parked);
    EXPECT_FALSE(a->entity().activeInHierarchy());
    a->entity().SetParent(nullptr);
    EXPECT_TRUE(a->entity().activeInHierarchy());
    EXPECT_EQ(Lines(), (Strings{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

// A callback may switch off its own entity while the components are still being woken. The rest of
// the walk must notice: the second component gets no Awake, and the first gets its OnDisable but
// no Start in the frame that follows.
TEST_F(ActivationTest, DeactivatingFromInsideOnEnableStopsTheWalk) {
    Entity* e = world.Create("e");
    e->SetActive(false);
    Probe* a = AddLabelled<Probe>(e, "a");
    AddLabelled<Probe>(e, "b");
    // The hook runs after the OnEnable line is noted, so OnDisable follows it in the journal.
    a->on["OnEnable"] = [](Probe& p) { p.entity().SetActive(false); };
    e->SetActive(true);
    world.Step();
    EXPECT_EQ(Lines(), (Strings{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(e->activeInHierarchy());
}

}  // namespace
}  // namespace rs::coretest

namespace rs::coretest {
namespace {

/// Notes each change it is told of, with the entity's flag as the callbacks will see it.
class Watcher final : public ActivationWatcher {
public:
    // Writes to the same journal as the probes, so the order of watcher and callbacks can be
    // compared. Slot 7 going inactive gives "watch.7.off".
    void ActiveInHierarchyChanged(std::uint32_t slot, bool active) override {
        Note("watch." + std::to_string(slot) + (active ? ".on" : ".off"));
    }
};

TEST_F(ActivationTest, AnActivationWatcherHearsEveryChangeOfActiveInHierarchyBeforeTheCallbacks) {
    Entity* root = world.Create("root");
    Entity* child = world.Create("child", root);
    AddLabelled<Probe>(child, "child");
    Watcher watcher;
    // The watcher sits on the child only, yet must also hear changes caused by the parent. The
    // number 7 is handed back with each call to tell which entity changed.
    child->SetActivationWatcher(&watcher, 7);
    world.Step();
    Journal().clear();

    root->SetActive(false);
    child->SetActive(false);  // already out of the hierarchy: no change
    // The child's own switch is off by now, so this changes nothing for it; the "on" lines come
    // from the next call.
    root->SetActive(true);
    child->SetActive(true);
    EXPECT_EQ(Lines(), (Strings{"watch.7.off", "child.OnDisable", "watch.7.on", "child.OnEnable"}));

    Journal().clear();
    Entity* copy = world.runtime().Instantiate(*child);
    // Would produce a watch line if the copy had taken the watcher over from the original.
    copy->SetActive(false);
    EXPECT_EQ(Lines("watch."), Strings{}) << "a copy is not watched";
    child->SetActivationWatcher(nullptr);  // the watcher goes before the world that tears the child down
}

}  // namespace
}  // namespace rs::coretest
