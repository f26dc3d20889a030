// Templates: Instantiate makes a deep copy in the live scene (fields, children, active states), references inside
// the copied tree point at the copy, references out of it stay; the copy starts in the template's active state,
// so a pool (instantiate an active template, deactivate it) sees creation, enable and disable but no first update.
#include "CoreTestSupport.h"
#include "engine/core/Ref.h"

namespace rs::coretest {
namespace {

// Builds template trees in code, copies them with Instantiate and checks each copy by its fields
// and by the callbacks its probes write to the journal. Linker holds references of several kinds:
// to a child entity, to a component on it, to an entity outside the tree and to itself. For the
// copy's references to be redirected, the fixture's constructor hooks a visitor into Linker's type
// record, which passes each reference through VisitRef; the hook has to be in place before
// Instantiate runs. Frames are then stepped to see which callbacks follow.
class Linker : public Component {
public:
    Ref<Entity> inner;
    Ref<Probe> innerProbe;
    Ref<Entity> outside;
    Ref<Linker> self;
};

// Hands the visitor a local id that it may change in place, then points the reference at whatever
// id comes back. An id left unchanged binds to the same target again, which is how outside
// references stay as they are.
template <class T>
void VisitRef(Ref<T>& ref, RefVisitor& v) {
    ObjectId id = ref.id();
    v.Visit(id);
    ref.Rebind(id);
}

class InstantiateTest : public CoreTest {
protected:
    InstantiateTest() {
        // What the reflection registry does for a type with reference fields.
        ComponentTypeOf<Linker>().visitRefs = [](Component& c, RefVisitor& v) {
            // The cast holds because the hook sits in the type record of Linker itself, so the
            // component passed in is one.
            auto& l = static_cast<Linker&>(c);
            VisitRef(l.inner, v);
            VisitRef(l.innerProbe, v);
            VisitRef(l.outside, v);
            VisitRef(l.self, v);
        };
    }
    // The type record outlives the fixture, so the hook is taken out again and later tests find
    // the record without it.
    ~InstantiateTest() override { ComponentTypeOf<Linker>().visitRefs = nullptr; }

    /// Enemy (tag Enemy, layer 3, at (1,2), probe "t" value 7)
    ///   Gun   (at (0.5,0), probe "g")
    ///   Aura  (inactive)
    Entity* MakeTemplate() {
        // Without a parent argument this starts a new template root. Gun and Aura below pass the
        // root and become its children.
        Entity* root = rt().BeginTemplate("Enemy");
        root->SetTag("Enemy");
        root->SetLayer(3);
        root->transform().SetLocalPosition({1, 2});
        // Rotation and scale differ from a plain transform, so a copy that dropped them would fail
        // the comparison.
        root->transform().SetLocalRotation(30);
        root->transform().SetLocalScale({2, 2, 1});
        AddLabelled<Probe>(root, "t")->value = 7;
        Entity* gun = rt().BeginTemplate("Gun", root);
        gun->transform().SetLocalPosition({0.5f, 0});
        AddLabelled<Probe>(gun, "g");
        Entity* aura = rt().BeginTemplate("Aura", root);
        // Gives the tree one part that must stay asleep when the rest of the copy wakes up.
        aura->SetActive(false);
        AddLabelled<Quiet>(aura, "aura");
        return root;
    }
};

TEST_F(InstantiateTest, TemplatesNeverRun) {
    Entity* t = MakeTemplate();
    // Three whole frames pass without a journal line, although the root and Gun are active and
    // carry probes.
    world.Step(3);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(t->isTemplate());
    EXPECT_FALSE(t->isLive());
    EXPECT_EQ(t->scene(), &rt().templateScene());
}

TEST_F(InstantiateTest, CopyIsDeepAndKeepsFieldsChildrenAndActiveStates) {
    Entity* t = MakeTemplate();
    Entity* c = Instantiate(*t);
    ASSERT_NE(c, t);
    EXPECT_FALSE(c->isTemplate());
    EXPECT_TRUE(c->isLive());
    EXPECT_EQ(c->scene(), rt().activeScene());
    EXPECT_EQ(c->name(), "Enemy");
    EXPECT_EQ(c->tag(), "Enemy");
    EXPECT_EQ(c->layer(), 3);
    EXPECT_EQ(c->transform().localPosition(), (Vec3{1, 2}));
    EXPECT_FLOAT_EQ(c->transform().localRotation(), 30);
    EXPECT_EQ(c->transform().localScale(), (Vec3{2, 2, 1}));
    ASSERT_EQ(c->children().size(), 2u);
    Entity* gun = c->Find("Gun");
    Entity* aura = c->Find("Aura");
    ASSERT_TRUE(gun && aura);
    // Found by the same name in both trees, but the two must be different objects, or the children
    // would be shared.
    EXPECT_NE(gun, t->Find("Gun"));
    EXPECT_EQ(gun->transform().localPosition(), (Vec3{0.5f, 0}));
    EXPECT_TRUE(gun->activeInHierarchy());
    EXPECT_FALSE(aura->activeSelf());

    Probe* p = c->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, t->GetComponent<Probe>());
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ(p->label, "t");
    EXPECT_EQ(&p->entity(), c);
    // The active part woke up at once; the inactive child did not.
    EXPECT_EQ(Lines(), (Strings{"t.Awake", "t.OnEnable", "g.Awake", "g.OnEnable"}));
    // The copy is independent of the template.
    p->value = 1;
    // Changing the copy's value to 1 must leave the template's 7, which shows that the component's
    // fields are not shared.
    EXPECT_EQ(t->GetComponent<Probe>()->value, 7);
}

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointAtTheCopyAndOutsideOnesStay) {
    Entity* outside = world.Create("Outside");
    Entity* t = MakeTemplate();
    Linker* l = t->AddComponent<Linker>();
    // The references are set on the template before the copy is made, so they reach the copy only
    // through Instantiate and the visitor.
    l->inner = t->Find("Gun");
    l->innerProbe = t->Find("Gun")->GetComponent<Probe>();
    l->outside = outside;
    l->self = l;

    Entity* c = Instantiate(*t);
    Linker* cl = c->GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    // An entity, a component and the component holding the reference each map to their counterpart
    // in the copied tree. The outside entity has no counterpart, so the same object is expected.
    EXPECT_EQ(cl->inner.get(), c->Find("Gun"));
    EXPECT_EQ(cl->innerProbe.get(), c->Find("Gun")->GetComponent<Probe>());
    EXPECT_EQ(cl->outside.get(), outside);
    EXPECT_EQ(cl->self.get(), cl);
    // The template's own references are untouched.
    EXPECT_EQ(l->inner.get(), t->Find("Gun"));
    EXPECT_EQ(l->self.get(), l);
}

TEST_F(InstantiateTest, PooledCopyGetsCreationEnableAndDisableButNoFirstUpdate) {
    Entity* t = rt().BeginTemplate("Bullet");
    AddLabelled<Probe>(t, "b");
    Entity* c = Instantiate(*t);
    // Awake and OnEnable have already run inside Instantiate, while Start waits for a frame.
    // Switching the copy off before the first step therefore keeps Start and the updates from
    // running during the three frames that follow.
    c->SetActive(false);
    world.Step(3, 0.02f);
    EXPECT_EQ(Lines(), (Strings{"b.Awake", "b.OnEnable", "b.OnDisable"}));

    // Taking the entity out of the pool enables it again without a second Awake. Start was still
    // owed and comes now, ahead of the first updates.
    c->SetActive(true);
    world.Step(1, 0.02f);
    EXPECT_EQ(Lines(), (Strings{"b.Awake", "b.OnEnable", "b.OnDisable", "b.OnEnable", "b.Start", "b.FixedUpdate",
                                "b.Update", "b.LateUpdate"}));
}

TEST_F(InstantiateTest, InactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
    Entity* t = rt().BeginTemplate("Pickup");
    t->SetActive(false);
    AddLabelled<Probe>(t, "k");
    Entity* c = Instantiate(*t);
    EXPECT_FALSE(c->activeSelf());
    world.Step(2);
    EXPECT_TRUE(Lines().empty());
    // Activation does what Instantiate does for an active template: Awake and OnEnable come first,
    // and the next frame brings Start and the updates.
    c->SetActive(true);
    world.Step(1, 0.02f);
    EXPECT_EQ(Lines(), (Strings{"k.Awake", "k.OnEnable", "k.Start", "k.FixedUpdate", "k.Update", "k.LateUpdate"}));
}

TEST_F(InstantiateTest, PlacementAndParent) {
    Entity* t = MakeTemplate();
    Entity* holder = world.Create("Holder");
    holder->transform().SetLocalPosition({10, 0});

    // The position and rotation given here replace the template's own (1,2) and 30.
    Entity* top = Instantiate(*t, Vec3{3, 4}, 90);
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_EQ(top->transform().position(), (Vec3{3, 4}));
    EXPECT_FLOAT_EQ(top->transform().rotation(), 90);

    Entity* under = Instantiate(*t, holder);
    EXPECT_EQ(under->parent(), holder);
    EXPECT_EQ(under->transform().localPosition(), (Vec3{1, 2}));
    // With only a parent given, the template's position counts as local to the holder: (10,0) plus
    // (1,2) gives (11,2).
    EXPECT_EQ(under->transform().position(), (Vec3{11, 2}));
    EXPECT_EQ(under->scene(), holder->scene());
}

TEST_F(InstantiateTest, CopyOfALiveEntityIsFreshAndLive) {
    Probe* a = MakeProbe("a");
    a->value = 5;
    world.Step(2);
    // Drops the lines of the original's own start, so what follows is the copy's start and one
    // frame of both.
    Journal().clear();
    Entity* c = Instantiate(a->entity());
    world.Step(1, 0.02f);
    EXPECT_EQ(c->GetComponent<Probe>()->value, 5);
    // Both probes carry the label "a", so each update line appears twice. Awake, OnEnable and
    // Start appear once, for the copy alone, as the original had been through them before.
    EXPECT_EQ(Lines(), (Strings{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update",
                                "a.Update", "a.LateUpdate", "a.LateUpdate"}));
}

}  // namespace
}  // namespace rs::coretest
