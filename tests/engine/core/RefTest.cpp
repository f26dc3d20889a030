// References read as none once their target is destroyed (at the end of the frame, not before), stay valid for a
// deactivated (pooled) entity, and are never revived by an object that reuses the slot.
#include "CoreTestSupport.h"
#include "engine/core/Ref.h"

namespace rs::coretest {
namespace {

using RefTest = CoreTest;

// Each round destroys something else: the entity, only its component, or the parent of the entity
// watched. The references must hold until the step and read none after it, except that an entity
// outlives the loss of its component.
TEST_F(RefTest, ReadsNoneAfterDestructionAtTheEndOfTheFrameNotBefore) {
    enum class What { Entity, Component, ChildOfDestroyed };
    for (What what : {What::Entity, What::Component, What::ChildOfDestroyed}) {
        Probe* a = MakeProbe("a");
        Probe* child = MakeProbe("child", &a->entity());
        // In the last case both references watch the child while its parent is destroyed, so they
        // can end only because destruction reaches down the tree.
        Ref<Entity> entityRef = what == What::ChildOfDestroyed ? &child->entity() : &a->entity();
        Ref<Probe> probeRef = what == What::ChildOfDestroyed ? child : a;
        // The cast gives both branches of the conditional a common type, as a probe pointer and an
        // entity pointer have none of their own.
        Destroy(what == What::Component ? static_cast<Object*>(a) : &a->entity());
        EXPECT_TRUE(probeRef);
        EXPECT_TRUE(entityRef);
        EXPECT_EQ(probeRef.get(), what == What::ChildOfDestroyed ? child : a);
        world.Step();
        EXPECT_FALSE(probeRef) << static_cast<int>(what);
        EXPECT_EQ(probeRef.get(), nullptr);
        EXPECT_TRUE(probeRef == nullptr);
        EXPECT_EQ(static_cast<bool>(entityRef), what == What::Component) << static_cast<int>(what);
        // Only the component case leaves the entity alive. It is removed here so that the next
        // round starts without it.
        if (entityRef) Destroy(entityRef.get());
        world.Step();
    }
}

TEST_F(RefTest, DeactivatedEntityStaysReferenced) {
    Probe* a = MakeProbe("a");
    Ref<Entity> e = &a->entity();
    Ref<Probe> p = a;
    a->entity().SetActive(false);
    world.Step(3);
    EXPECT_TRUE(e);
    EXPECT_TRUE(p);
    // The object can still be read through the reference after three inactive frames, which is
    // what a pool depends on.
    EXPECT_EQ(p->label, "a");
    EXPECT_FALSE(e->activeSelf());
}

TEST_F(RefTest, ReusedSlotDoesNotReviveAnOldReference) {
    Probe* a = MakeProbe("a");
    Ref<Entity> old = &a->entity();
    // Kept apart because the object that could tell its slot is gone after the step.
    const ObjectId oldId = old.id();
    Destroy(&a->entity());
    world.Step();
    ASSERT_FALSE(old);

    // Make objects until one takes the freed slot.
    Entity* reuser = nullptr;
    // The freed slot need not be handed out first, so up to eight objects are made until one lands
    // in it.
    for (int i = 0; i < 8 && !reuser; ++i) {
        Entity* e = world.Create("new");
        if (e->id().slot == oldId.slot) reuser = e;
    }
    ASSERT_NE(reuser, nullptr) << "the slot was not reused; the test shows nothing";
    // Same slot, different id: the slot alone does not identify an object. This is why looking up
    // the old id gives none instead of the newcomer.
    EXPECT_NE(reuser->id(), oldId);
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(Object::Find(oldId), nullptr);
    EXPECT_EQ(Object::Find(reuser->id()), reuser);
}

TEST_F(RefTest, EmptyAndConvertedReferences) {
    Ref<Probe> none;
    Ref<Probe> null = nullptr;
    EXPECT_FALSE(none);
    EXPECT_FALSE(null);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_TRUE(none == null);

    Probe* a = MakeProbe("a");
    Ref<Probe> p = a;
    // A reference to a derived type converts to one of its base type and reads the same object.
    Ref<Component> asBase = p;
    EXPECT_EQ(asBase.get(), static_cast<Component*>(a));
    EXPECT_TRUE(p == a);
    Probe* raw = p;
    EXPECT_EQ(raw, a);
    p.Reset();
    EXPECT_FALSE(p);
    // The converted reference is independent, so resetting p leaves it bound to the probe.
    EXPECT_TRUE(asBase);
}

}  // namespace
}  // namespace rs::coretest

namespace rs::coretest {
namespace {

TEST_F(RefTest, ComparesByWhatItReads) {
    Probe* a = MakeProbe("a");
    Ref<Probe> p = a;
    EXPECT_TRUE(p == a);
    // The raw pointer may stand on either side of the comparison.
    EXPECT_TRUE(a == p);
    EXPECT_TRUE(p == Ref<Probe>(a));
    EXPECT_FALSE(p == nullptr);
    Destroy(&a->entity());
    world.Step();
    EXPECT_TRUE(p == nullptr);
    EXPECT_TRUE(p == Ref<Probe>()) << "a reference to a destroyed object reads none, like an empty one";
}

}  // namespace
}  // namespace rs::coretest
