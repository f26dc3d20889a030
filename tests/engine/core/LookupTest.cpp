// Look-ups of components by type (a base type finds derived ones) on an entity, its ancestors and its
// descendants, with and without inactive entities; and the two tag checks.
#include "CoreTestSupport.h"

namespace rs::coretest {
namespace {

// Sets up small entity trees carrying almost empty component types and asks for components by
// exact type, by base type and by an interface. Derived, Base and Component form a chain for the
// base type look-ups, while TaggedBase adds a second base beside it. Marker stores the name of its
// entity, so a search through parents or children can be checked by where it ended. Searches skip
// inactive entities unless told otherwise, and the trees switch single entities off to show this.
// The last test leaves components aside and compares tags.
class Base : public Component {};
class Derived : public Base {};
class Marker : public Component {
public:
    std::string where;
};

/// An interface a component may carry beside Component.
class Tagged {
public:
    virtual ~Tagged() = default;
};
// With two bases, the Tagged part may lie at another address than the Component part. A look-up by
// Tagged must therefore convert the pointer and not merely reinterpret it.
class TaggedBase : public Base, public Tagged {};

class LookupTest : public CoreTest {
protected:
    Marker* Mark(Entity* e) {
        Marker* m = e->AddComponent<Marker>();
        // Copies the entity's name, so a Marker found later tells which entity it sits on.
        m->where = e->name();
        return m;
    }
};

TEST_F(LookupTest, GetComponentByBaseType) {
    Entity* e = world.Create("e");
    Quiet* q = e->AddComponent<Quiet>();
    Derived* d = e->AddComponent<Derived>();
    Derived* d2 = e->AddComponent<Derived>();
    // Quiet was added first but is not a Base, so the search passes over it and gives the first of
    // the two Derived.
    EXPECT_EQ(e->GetComponent<Base>(), d);
    EXPECT_EQ(e->GetComponent<Derived>(), d);
    // Every component is a Component, so the first one added is the answer.
    EXPECT_EQ(e->GetComponent<Component>(), q);
    EXPECT_EQ(q->GetComponent<Base>(), d);
    EXPECT_EQ(e->GetComponent<Marker>(), nullptr);
    std::vector<Base*> all;
    e->GetComponents(all);
    EXPECT_EQ(all, (std::vector<Base*>{d, d2}));
    // No frame is stepped after this, so the component has not been removed yet. The look-up must
    // skip it all the same and give the second one.
    Destroy(d);
    EXPECT_EQ(e->GetComponent<Base>(), d2) << "a component being destroyed is skipped";
}

TEST_F(LookupTest, RepeatedLookupsKeepTheirAnswersPerTypePair) {
    // The answer to "is this type that one?" is remembered per pair; asking in every order must not mix them up.
    Entity* plain = world.Create("plain");
    Entity* derived = world.Create("derived");
    Entity* tagged = world.Create("tagged");
    Base* b = plain->AddComponent<Base>();
    Derived* d = derived->AddComponent<Derived>();
    TaggedBase* t = tagged->AddComponent<TaggedBase>();
    // The first round makes each type pair known and the second asks again, so a remembered answer
    // stored under the wrong pair would show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(plain->GetComponent<Derived>(), nullptr) << "a base is not a derived type";
        EXPECT_EQ(plain->GetComponent<Base>(), b);
        EXPECT_EQ(derived->GetComponent<Base>(), d);
        EXPECT_EQ(derived->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(tagged->GetComponent<Tagged>(), static_cast<Tagged*>(t)) << "an interface beside Component";
        EXPECT_EQ(tagged->GetComponent<Base>(), t);
        EXPECT_EQ(tagged->GetComponent<Derived>(), nullptr);
    }
}

TEST_F(LookupTest, GetComponentInParent) {
    struct Case {
        bool grandparentActive, parentActive, includeInactive;
        const char* found;  // "" for none
    };
    // In the fourth row only the grandparent is switched off, yet nothing is found: an inactive
    // ancestor makes the parent inactive in the hierarchy although its own flag is on. The second
    // row passes over the inactive parent and goes on up to the grandparent.
    for (const Case& c :
         {Case{true, true, false, "parent"}, Case{true, false, false, "grandparent"}, Case{true, false, true, "parent"},
          Case{false, true, false, ""}, Case{false, true, true, "parent"}}) {
        Entity* gp = world.Create("grandparent");
        Entity* parent = world.Create("parent", gp);
        Entity* child = world.Create("child", parent);
        Mark(gp);
        Mark(parent);
        parent->SetActive(c.parentActive);
        gp->SetActive(c.grandparentActive);
        Marker* m = child->GetComponentInParent<Marker>(c.includeInactive);
        EXPECT_EQ(m ? m->where : "", c.found) << c.grandparentActive << c.parentActive << c.includeInactive;
        // Clears the tree before the next row. The step is needed because destruction comes at the
        // end of the frame.
        Destroy(gp);
        world.Step();
    }
}

TEST_F(LookupTest, GetComponentInParentFindsSelfFirst) {
    Entity* parent = world.Create("parent");
    Entity* child = world.Create("child", parent);
    Mark(parent);
    Marker* own = Mark(child);
    // Both entities carry a Marker, so the parent's would be the answer if the search began one
    // level up.
    EXPECT_EQ(child->GetComponentInParent<Marker>(), own);
    EXPECT_EQ(own->GetComponentInParent<Marker>(), own);
}

TEST_F(LookupTest, GetComponentInChildrenDepthFirstSkippingInactive) {
    // root -> x -> x1 (Marker), root -> y (Marker), root -> off (inactive) -> deep (Marker)
    Entity* root = world.Create("root");
    Entity* x = world.Create("x", root);
    Mark(world.Create("x1", x));
    Mark(world.Create("y", root));
    Entity* off = world.Create("off", root);
    Mark(world.Create("deep", off));
    off->SetActive(false);
    // A component without a Marker of its own, used to show that asking through a component
    // searches from its entity.
    Quiet* q = root->AddComponent<Quiet>();

    // Depth first: x and everything below it come before y, so x1 is found although y is closer to
    // the root.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->where, "x1");
    EXPECT_EQ(q->GetComponentInChildren<Marker>()->where, "x1");
    // The inactive entity finds nothing below itself even when it is the one asked.
    EXPECT_EQ(off->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(off->GetComponentInChildren<Marker>(true)->where, "deep");

    std::vector<Marker*> active, all;
    root->GetComponentsInChildren(active);
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(active.size(), 2u);
    EXPECT_EQ(all.size(), 3u);
    // The child "off" was made last, so its subtree is searched last and "deep" ends the list.
    EXPECT_EQ(all.back()->where, "deep");

    Marker* own = Mark(root);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), own) << "the entity itself first";
    root->SetActive(false);
    // Switching the root off makes the whole tree inactive, so x1 and y are no longer found
    // either.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), own);
}

TEST_F(LookupTest, TemplatesAreSearchedThoughTheyNeverRun) {
    Entity* t = rt().BeginTemplate("T");
    Entity* child = rt().BeginTemplate("C", t);
    Marker* m = Mark(child);
    // Found without asking for inactive entities: a template is not live, yet its parts count as
    // active here.
    EXPECT_EQ(t->GetComponentInChildren<Marker>(), m);
    EXPECT_EQ(child->GetComponentInParent<Marker>(), m);
}

TEST_F(LookupTest, TagComparesWholeAndContainsAnyPart) {
    struct Case {
        const char* tag;
        const char* probe;
        bool equal, contains;
    };
    // Containment goes one way: "ChampionEnemy" contains "Enemy" but not the reverse. Both checks
    // are case-sensitive, so "enemy" against "Enemy" fails both.
    const Case cases[] = {
        {"ChampionEnemy", "Enemy", false, true},
        {"Enemy", "Enemy", true, true},
        {"Enemy", "ChampionEnemy", false, false},
        {"enemy", "Enemy", false, false},
        {"Untagged", "", false, true},
    };
    Entity* e = world.Create("e");
    for (const Case& c : cases) {
        e->SetTag(c.tag);
        EXPECT_EQ(e->CompareTag(c.probe), c.equal) << c.tag << " / " << c.probe;
        EXPECT_EQ(e->TagContains(c.probe), c.contains) << c.tag << " / " << c.probe;
    }
}

}  // namespace
}  // namespace rs::coretest
