// Scenes: LoadScene replaces the current scene at the start of the next frame, LoadSceneAsync over frames with
// progress, entities kept across loads, activeSceneChanged (old, new), the quit signal raised once.
#include "CoreTestSupport.h"
#include "engine/core/Ref.h"

namespace rs::coretest {
namespace {

// Registers two small scenes, asks for loads in different ways, steps frames and reads from the
// journal in what order the old scene ends, the new one wakes and the change is announced. Scene A
// holds a probe entity "a" with a child "a-child", and B is built alike. A load made with
// LoadSceneNow is complete on return, while LoadScene and LoadSceneAsync need frames, so those
// tests call Step before they look. SceneChanged listens throughout and adds its own line to the
// same journal.
class SceneLoadTest : public CoreTest {
protected:
    SceneLoadTest() {
        for (const char* name : {"A", "B"}) {
            // Adding 32 turns an ASCII capital into its small letter, so 'A' (65) becomes 'a'
            // (97). The builder keeps its own copy of the label because it runs later, when a
            // scene is loaded.
            world.RegisterScene(name, [label = std::string(1, static_cast<char>(name[0] + 32))](Runtime& r, Scene& s) {
                Entity* e = r.BeginConstruction(label, nullptr, &s);
                AddLabelled<Probe>(e, label);
                // The child is made under e before construction is finished, so the one call on
                // the root below covers the whole tree.
                r.BeginConstruction(label + "-child", e);
                r.FinishConstruction(*e);
            });
        }
        rt().activeSceneChanged.AddListener(Event<Scene*, Scene*>::Handler::Bind(&SceneChanged));
    }
    static void SceneChanged(Scene* from, Scene* to) {
        // If the old scene still has root entities when the event comes, the line ends in " (not
        // empty)". An expected line without it thus also checks that the old scene was cleared
        // first.
        Note("changed " + from->name() + "->" + to->name() + (from->GetRootEntities().empty() ? "" : " (not empty)"));
    }
};

TEST_F(SceneLoadTest, LoadSceneNowBuildsTheScene) {
    ASSERT_TRUE(rt().LoadSceneNow("A"));
    EXPECT_EQ(rt().activeScene()->name(), "A");
    EXPECT_TRUE(rt().activeScene()->isLoaded());
    ASSERT_NE(rt().activeScene()->Find("a/a-child"), nullptr);
    // The scene before the first load has an empty name, hence "changed ->A". The event comes
    // after the new entities have woken.
    EXPECT_EQ(Lines(), (Strings{"a.Awake", "a.OnEnable", "changed ->A"}));
}

TEST_F(SceneLoadTest, LoadSceneReplacesTheCurrentOneAtTheStartOfTheNextFrame) {
    rt().LoadSceneNow("A");
    Ref<Entity> loose = world.Create("loose");  // made in code, belongs to A
    Entity* a = rt().activeScene()->Find("a");
    // The load is asked for in the middle of a frame, from inside an update, where replacing the
    // scene at once would pull away the entities being updated.
    a->GetComponent<Probe>()->on["Update"] = [this](Probe& p) {
        p.on.erase("Update");
        rt().LoadScene("B");
    };
    world.Step(1, 0.02f);
    world.Step(1, 0.02f);
    EXPECT_EQ(rt().activeScene()->name(), "B");
    // Made in code rather than by the scene's builder, yet it belonged to A and goes with it.
    EXPECT_FALSE(loose);
    EXPECT_EQ(Lines(), (Strings{"a.Awake", "a.OnEnable", "changed ->A",
                                // frame 1: the load is only requested
                                "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                // frame 2: the old scene goes first, then the new one runs the whole frame
                                "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "changed A->B", "b.Start",
                                "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(SceneLoadTest, AsyncLoadProgressesOverFrames) {
    rt().LoadSceneNow("A");
    Journal().clear();
    auto load = rt().LoadSceneAsync("B");
    EXPECT_EQ(load->progress, 0);
    EXPECT_FALSE(load->isDone);
    world.Step();
    // The first frame brings the load to 0.9 and no further, with A still active. The second frame
    // makes the switch and completes it.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(rt().activeScene()->name(), "A");
    world.Step();
    EXPECT_EQ(load->progress, 1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(rt().activeScene()->name(), "B");
    EXPECT_EQ(CountOf("changed A->B"), 1);
}

TEST_F(SceneLoadTest, AsyncLoadWithoutActivationHoldsAtNinetyPercent) {
    rt().LoadSceneNow("A");
    auto load = rt().LoadSceneAsync("B");
    load->allowSceneActivation = false;
    // Ten frames are far more than the two a load takes when activation is allowed, so it is the
    // flag that holds it back.
    world.Step(10);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(rt().activeScene()->name(), "A");
    load->allowSceneActivation = true;
    // One frame is enough after the flag is set, as everything before the activation is already
    // done.
    world.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1);
    EXPECT_EQ(rt().activeScene()->name(), "B");
}

TEST_F(SceneLoadTest, MissingSceneIsALogLineAndTheCurrentSceneStays) {
    rt().LoadSceneNow("A");
    EXPECT_FALSE(rt().LoadSceneNow("Nowhere"));
    rt().LoadScene("Nowhere");
    world.Step();
    auto load = rt().LoadSceneAsync("Nowhere");
    world.Step(2);
    // A load that fails still counts as done, so code waiting for it does not wait forever.
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(rt().activeScene()->name(), "A");
    // One line for each of the three ways to ask: LoadSceneNow, LoadScene and LoadSceneAsync.
    EXPECT_EQ(world.log().CountOf("Scene \"Nowhere\" could not be loaded."), 3u) << world.log().Text();
    EXPECT_EQ(CountOf("a.OnDestroy"), 0);
}

TEST_F(SceneLoadTest, DontDestroyOnLoadKeepsAnEntityTreeAcrossLoads) {
    rt().LoadSceneNow("A");
    Probe* kept = MakeProbe("kept");
    Probe* child = MakeProbe("keptChild", &kept->entity());
    // Placed under the scene's own entity "a", so it is not a root. The request to keep it is
    // turned down with a warning that names its path.
    Probe* refused = MakeProbe("refused", rt().activeScene()->Find("a"));
    rt().DontDestroyOnLoad(kept->entity());
    rt().DontDestroyOnLoad(refused->entity());
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "a/refused"));
    EXPECT_EQ(kept->entity().scene(), &rt().lastingScene());
    EXPECT_EQ(child->entity().scene(), &rt().lastingScene());
    Ref<Probe> keptRef = kept, childRef = child, refusedRef = refused;
    rt().LoadScene("B");
    world.Step();
    // Two loads in a row end the scene the entities came from and the one after it, so being kept
    // must last beyond a single load.
    rt().LoadScene("A");
    world.Step();
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(refusedRef);
    // The kept entity is not switched off and on by a load. It simply goes on, with one update in
    // each of the two frames.
    EXPECT_EQ(CountOf("kept.OnDisable"), 0);
    EXPECT_EQ(CountOf("kept.Update"), 2);
    EXPECT_EQ(CountOf("keptChild.Update"), 2);
}

TEST_F(SceneLoadTest, ReparentingUnderAKeptEntityMovesTheWholeSubtree) {
    rt().LoadSceneNow("A");
    Entity* kept = world.Create("kept");
    rt().DontDestroyOnLoad(*kept);
    Entity* moved = world.Create("moved");
    Entity* inner = world.Create("inner", moved);
    // A child belongs to the scene of its parent, so moving under the kept entity changes the
    // scene of "moved" and of "inner" below it.
    moved->SetParent(kept);
    EXPECT_EQ(moved->scene(), &rt().lastingScene());
    EXPECT_EQ(inner->scene(), &rt().lastingScene());
    rt().LoadScene("B");
    world.Step();
    EXPECT_EQ(inner->scene(), &rt().lastingScene());
    // Losing its parent makes "inner" a root of the lasting scene. It does not move over to the
    // active scene B.
    inner->SetParent(nullptr);
    const auto roots = rt().lastingScene().GetRootEntities();
    EXPECT_NE(std::find(roots.begin(), roots.end(), inner), roots.end());
}

TEST_F(SceneLoadTest, QuittingIsRaisedOnce) {
    static int raised;
    // The counter is static so that the handler without captures can reach it, and it is set back
    // here because a repeated run would go on from the old count.
    raised = 0;
    rt().quitting.AddListener(Event<>::Handler::Bind(+[] { ++raised; }));
    EXPECT_FALSE(rt().quitRequested());
    rt().Quit();
    EXPECT_TRUE(rt().quitRequested());
    rt().RaiseQuitting();
    // The second call must do nothing, which is why the counter stays at 1.
    rt().RaiseQuitting();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace rs::coretest
