// Transforms: world position, rotation (degrees about the depth axis) and scale through a parent chain, SetParent
// keeping the world placement, TransformPoint / InverseTransformPoint round trips.
#include "CoreTestSupport.h"

namespace rs::coretest {
namespace {

constexpr float kEps = 1e-4f;

// Compares component by component within kEps, for values that went through sines, cosines and
// float products. Tests that need equal bits use EXPECT_EQ on the whole vector instead.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

struct Local {
    Vec3 position;
    float rotation;
    Vec3 scale;
};

class TransformTest : public CoreTest {
protected:
    /// A chain root -> ... -> leaf with the given local placements; returns the leaf.
    Entity* Chain(std::initializer_list<Local> links) {
        // Null makes the first link a top-level entity; after that each new link becomes the child
        // of the one before. An empty list would return null.
        Entity* at = nullptr;
        for (const Local& l : links) {
            at = world.Create("link", at);
            at->transform().SetLocalPosition(l.position);
            at->transform().SetLocalRotation(l.rotation);
            at->transform().SetLocalScale(l.scale);
        }
        return at;
    }
};

TEST_F(TransformTest, WorldPlacementThroughAParentChain) {
    struct Case {
        const char* what;
        std::initializer_list<Local> chain;
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    const Vec3 one{1, 1, 1};
    // Rotations add up along the chain, and a child's position is scaled, then turned, then moved
    // by its parent. In the last case (1,0) scaled by 2 is (2,0), turned by 90 is (0,2), and moved
    // by (10,0) is (10,2), with a rotation of 90 + 45 = 135.
    const Case cases[] = {
        {"top level", {{{3, 4, 1}, 30, {2, 3, 1}}}, {3, 4, 1}, 30, {2, 3, 1}},
        {"moved parent", {{{10, 0}, 0, one}, {{1, 2}, 0, one}}, {11, 2}, 0, one},
        {"turned parent", {{{10, 0}, 90, one}, {{1, 0}, 0, one}}, {10, 1}, 90, one},
        {"scaled and turned parent", {{{10, 0}, 90, {2, 2, 1}}, {{1, 0}, 45, one}}, {10, 2}, 135, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        Entity* leaf = Chain(c.chain);
        ExpectNear(leaf->transform().position(), c.position, c.what);
        EXPECT_NEAR(leaf->transform().rotation(), c.rotation, kEps) << c.what;
        ExpectNear(leaf->transform().lossyScale(), c.scale, c.what);
    }
}

TEST_F(TransformTest, WorldPoseGivesTheSameBitsAsTheOneValueFunctions) {
    // Odd turns and uneven scales, so that any other order of the float steps shows in the last bits; and a
    // chain deeper than the pose's own walk goes.
    Entity* shallow = Chain({{{1.3f, -2.7f, 0.1f}, 33.3f, {1.7f, 0.3f, 1}},
                             {{0.37f, 5.1f}, -71.9f, {0.9f, 2.3f, 1.1f}},
                             {{-4.2f, 0.11f, 3}, 12.7f, {3.1f, 0.7f, 1}}});
    // Every link has its own turn and a slightly uneven scale, so rounding builds up over 40
    // levels and a different order of multiplication would not give equal bits.
    Entity* deep = nullptr;
    for (int i = 0; i < 40; ++i) {
        deep = world.Create("link", deep);
        deep->transform().SetLocalPosition({0.1f * static_cast<float>(i), 0.3f, 0});
        deep->transform().SetLocalRotation(7.1f * static_cast<float>(i));
        deep->transform().SetLocalScale({1.01f, 0.99f, 1});
    }
    // The last entity has no parent, which covers the case where there is no chain to walk. The
    // comparisons below are exact on purpose: worldPose() must agree with the three single getters
    // to the bit, not just within kEps.
    for (Entity* e : {shallow, deep, world.Create("alone")}) {
        const Transform& t = e->transform();
        const Transform::WorldPose pose = t.worldPose();
        EXPECT_EQ(pose.position, t.position());
        EXPECT_EQ(pose.rotation, t.rotation());
        EXPECT_EQ(pose.scale, t.lossyScale());
    }
}

TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    // root -> mid -> leaf, and an other tree to move things under. Each case reads the leaf first (so its world
    // values, and those above it, are kept), changes something, and checks every entity against the values
    // worked out afresh up the hierarchy, to the last bit.
    struct Case {
        const char* what;
        void (*change)(Entity& root, Entity& mid, Entity& leaf, Entity& other);
        // False for a change that is meant to leave the leaf where it was. It turns off only the
        // check that the leaf moved; the comparison with the fresh values still runs.
        bool leafMoves = true;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case. They
    // cover local setters, world setters and new parents, at the leaf itself and at the levels
    // above it.
    const Case cases[] = {
        {"root moved",
         [](Entity& r, Entity&, Entity&, Entity&) {
             r.transform().SetLocalPosition({5, -3, 0});
         }},
        {"root turned", [](Entity& r, Entity&, Entity&, Entity&) { r.transform().SetLocalRotation(71.3f); }},
        {"root scaled",
         [](Entity& r, Entity&, Entity&, Entity&) {
             r.transform().SetLocalScale({0.5f, 3, 1});
         }},
        {"mid moved in world space",
         [](Entity&, Entity& m, Entity&, Entity&) {
             m.transform().SetPosition({9, 9});
         }},
        {"mid turned in world space", [](Entity&, Entity& m, Entity&, Entity&) { m.transform().SetRotation(-12); }},
        {"leaf moved",
         [](Entity&, Entity&, Entity& l, Entity&) {
             l.transform().SetLocalPosition({0, 7, 1});
         }},
        {"mid under the other, local kept", [](Entity&, Entity& m, Entity&, Entity& o) { m.SetParent(&o, false); }},
        {"mid under the other, world kept", [](Entity&, Entity& m, Entity&, Entity& o) { m.SetParent(&o, true); },
         false},
        {"root under the other", [](Entity& r, Entity&, Entity&, Entity& o) { r.SetParent(&o, false); }},
        {"leaf to the top level", [](Entity&, Entity&, Entity& l, Entity&) { l.SetParent(nullptr, false); }},
    };
    // Works out the pose with keeping switched off, then switches it on again. The flag is static
    // and so shared by every transform, which means that leaving it off would make all later reads
    // in the test run skip the kept values.
    auto afresh = [](const Transform& t) {
        Transform::keepWorldPose = false;
        const Transform::WorldPose pose = t.worldPose();
        Transform::keepWorldPose = true;
        return pose;
    };
    // Compares what the ordinary getters return, which may come from kept values, with the freshly
    // worked out pose. Equality is exact, so a stale value shows even when it is off by a tiny
    // amount.
    auto expectSame = [&](const Entity& e, const std::string& what) {
        const Transform::WorldPose truth = afresh(e.transform());
        EXPECT_EQ(e.transform().position(), truth.position) << what;
        EXPECT_EQ(e.transform().rotation(), truth.rotation) << what;
        EXPECT_EQ(e.transform().lossyScale(), truth.scale) << what;
    };
    // If keeping were off here, both sides of the comparison would be worked out afresh and the
    // test would pass without testing anything.
    ASSERT_TRUE(Transform::keepWorldPose);
    for (const Case& c : cases) {
        // Every case builds its own trees, because the changes before it have moved or re-parented
        // theirs. The old trees stay in the world but are not looked at again.
        Entity* leaf = Chain({{{1.3f, -2.7f}, 33.3f, {1.7f, 0.3f, 1}},
                              {{0.37f, 5.1f}, -71.9f, {0.9f, 2.3f, 1.1f}},
                              {{-4.2f, 0.11f, 3}, 12.7f, {3.1f, 0.7f, 1}}});
        Entity* mid = leaf->parent();
        Entity* root = mid->parent();
        Entity* other = Chain({{{-6, 2}, 140, {2, 2, 1}}});
        // This read has to come before the change: it is what makes the leaf and its ancestors
        // hold kept values that the change must then make invalid.
        const Vec3 before = leaf->transform().position();
        c.change(*root, *mid, *leaf, *other);
        for (const Entity* e : {root, mid, leaf, other}) expectSame(*e, c.what);
        if (c.leafMoves) {
            // Guards against a change that does nothing. Kept and fresh values would then agree
            // trivially, and the loop above could not tell.
            EXPECT_NE(leaf->transform().position(), before) << c.what << ": the leaf kept its old place";
        }
    }
}

TEST_F(TransformTest, KeptPosesOfManySiblingsFollowMovesAfterChildrenComeAndGo) {
    // A parent with many children, some read (their poses kept) and some not, goes through a run of changes: it
    // moves again and again with different children read in between, children move on their own, leave for
    // another parent and are destroyed while their poses are kept. After every step each entity's world values
    // must be those worked out afresh, to the last bit.
    Entity* root = Chain({{{2.5f, -1.5f}, 17, {1.5f, 0.5f, 1}}});
    Entity* other = Chain({{{-3, 4}, -40, {0.8f, 1.2f, 1}}});
    std::vector<Entity*> kids, grandkids;
    // Each child gets one grandchild, so that a pose is kept two levels below the root and a move
    // of the root has to reach through the child to it.
    for (int i = 0; i < 8; ++i) {
        Entity* kid = world.Create("kid", root);
        kid->transform().SetLocalPosition({0.3f * static_cast<float>(i), -0.7f, 0});
        kid->transform().SetLocalRotation(11.0f * static_cast<float>(i));
        Entity* grandkid = world.Create("grandkid", kid);
        grandkid->transform().SetLocalPosition({1, 0.25f * static_cast<float>(i), 0});
        kids.push_back(kid);
        grandkids.push_back(grandkid);
    }
    auto afresh = [](const Transform& t) {
        Transform::keepWorldPose = false;
        const Transform::WorldPose pose = t.worldPose();
        Transform::keepWorldPose = true;
        return pose;
    };
    // Collects the entities by walking down from the scene's top-level ones with an explicit
    // stack, so children that changed parent or went to the top level are still found, and
    // destroyed ones drop out. Position and rotation are then compared exactly.
    auto expectAllSame = [&](const std::string& what) {
        std::vector<Entity*> all{root, other};
        for (Entity* e : world.runtime().activeScene()->rootEntities()) {
            std::vector<Entity*> stack{e};
            while (!stack.empty()) {
                Entity* at = stack.back();
                stack.pop_back();
                all.push_back(at);
                for (Entity* c : at->children()) stack.push_back(c);
            }
        }
        for (const Entity* e : all) {
            const Transform::WorldPose truth = afresh(e->transform());
            EXPECT_EQ(e->transform().position(), truth.position) << what << ": " << e->name();
            EXPECT_EQ(e->transform().rotation(), truth.rotation) << what << ": " << e->name();
        }
    };
    // Reading a grandchild's world position needs the poses of its parent and of the root, so one
    // read fills the kept values along that whole branch. The result itself is not wanted.
    auto read = [&](std::initializer_list<int> which) {
        for (int i : which) (void)grandkids[static_cast<std::size_t>(i)]->transform().position();
    };
    ASSERT_TRUE(Transform::keepWorldPose);
    // Before this first move just three of the eight branches have been read, so the root has both
    // kept and unread children when it changes.
    read({0, 3, 7});
    root->transform().SetLocalPosition({4, 4, 0});
    expectAllSame("moved with the first, middle and last read");
    read({1, 2, 3});
    root->transform().SetLocalRotation(-63);
    expectAllSame("turned with other children read");
    read({0, 1, 2, 3, 4, 5, 6, 7});
    kids[4]->transform().SetLocalPosition({-2, 2, 0});  // leaves the list from its middle
    root->transform().SetLocalPosition({-1, 0.5f, 0});
    expectAllSame("a kept child moved on its own, then the parent");
    read({0, 1, 2, 3, 4, 5, 6, 7});
    kids[2]->SetParent(other, true);  // kept, then under another parent
    root->transform().SetLocalScale({2, 2, 1});
    expectAllSame("a kept child left for another parent");
    // The child that left must now follow its new parent. If it were still tied to the old one,
    // this move would leave its kept pose stale.
    other->transform().SetLocalPosition({7, -7, 0});
    expectAllSame("its new parent moved");
    read({0, 1, 3, 4, 5, 6, 7});
    Destroy(kids[5]);  // kept when it goes
    // The step lets the destruction take effect before the root moves. From here on neither
    // kids[5] nor its grandchild may be used, which is why the next read leaves out 5.
    world.Step();
    root->transform().SetLocalPosition({0, 9, 0});
    expectAllSame("a kept child destroyed, then the parent moved");
    read({0, 6, 7});
    // The child keeps its world placement and no longer depends on the root, so turning the root
    // must leave it alone, while its own move must still renew its pose and that of its
    // grandchild.
    kids[6]->SetParent(nullptr, true);  // to the top level while kept
    root->transform().SetLocalRotation(5);
    kids[6]->transform().SetLocalPosition({1, 1, 0});
    expectAllSame("a kept child taken to the top level");
}

TEST_F(TransformTest, ThreeLinkChainMatchesTheComposedMaps) {
    // root at (1,1), turned 90, scaled 2; mid at (1,0) in root, turned -90, scaled 0.5; leaf at (0,2,3) in mid.
    Entity* leaf = Chain({{{1, 1}, 90, {2, 2, 1}}, {{1, 0}, -90, {0.5f, 0.5f, 1}}, {{0, 2, 3}, 10, {3, 1, 1}}});
    // mid frame: (0,2) scaled 0.5 -> (0,1), turned -90 -> (1,0), + (1,0) -> (2,0) in root;
    // root frame: scaled 2 -> (4,0), turned 90 -> (0,4), + (1,1) -> (1,5).
    ExpectNear(leaf->transform().position(), {1, 5, 3}, "leaf");
    // The turns add up to 90 - 90 + 10 = 10 degrees, so the right axis is (cos 10, sin 10).
    Vec2 right = leaf->transform().right();
    EXPECT_NEAR(right.x, std::cos(10 * kDegToRad), kEps);
    EXPECT_NEAR(right.y, std::sin(10 * kDegToRad), kEps);
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
    Entity* leaf = Chain({{{1, 1}, 90, {2, 2, 1}}, {{1, 0}, -35, {0.5f, 4, 1}}, {{0, 2, 3}, 10, {3, 1, 2}}});
    // Each point is taken both ways round, once as a local and once as a world point. No scale in
    // the chain is 0, as a zero scale would have no inverse.
    for (Vec3 p : {Vec3{0, 0}, Vec3{1, 0}, Vec3{-2.5f, 7, 1}, Vec3{100, -3, -2}}) {
        ExpectNear(leaf->transform().InverseTransformPoint(leaf->transform().TransformPoint(p)), p, "local");
        ExpectNear(leaf->transform().TransformPoint(leaf->transform().InverseTransformPoint(p)), p, "world");
    }
    // The local origin maps to the entity's own position, which ties TransformPoint to position()
    // and not just to its inverse.
    ExpectNear(leaf->transform().TransformPoint({}), leaf->transform().position(), "origin");
}

TEST_F(TransformTest, SetPositionAndRotationInWorldSpace) {
    Entity* leaf = Chain({{{10, 0}, 90, {2, 2, 1}}, {{1, 0}, 0, {1, 1, 1}}});
    // For this world position the local one has to be (-2, 3.5): scaled by 2 it is (-4, 7), turned
    // by 90 it is (-7, -4), and (10, 0) added gives (3, -4).
    leaf->transform().SetPosition({3, -4, 1});
    leaf->transform().SetRotation(15);
    ExpectNear(leaf->transform().position(), {3, -4, 1}, "world position set");
    EXPECT_NEAR(leaf->transform().rotation(), 15, kEps);
    // The parent contributes 90 degrees, so a world rotation of 15 needs a local one of 15 - 90 =
    // -75.
    EXPECT_NEAR(leaf->transform().localRotation(), -75, kEps);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    for (bool worldStays : {true, false}) {
        Entity* parent = Chain({{{10, 0}, 90, {2, 2, 1}}});
        Entity* e = Chain({{{3, 4}, 30, {4, 2, 1}}});
        // Taken before the new parent is set. Keeping the world placement must still change the
        // version, although position, rotation and scale look the same from outside.
        const auto v0 = e->transform().version();
        e->SetParent(parent, worldStays);
        EXPECT_EQ(e->parent(), parent);
        ASSERT_EQ(parent->children().size(), 1u);
        if (worldStays) {
            ExpectNear(e->transform().position(), {3, 4}, "kept world position");
            EXPECT_NEAR(e->transform().rotation(), 30, kEps);
            ExpectNear(e->transform().lossyScale(), {4, 2, 1}, "kept world scale");
            EXPECT_NE(e->transform().version(), v0);
        } else {
            ExpectNear(e->transform().localPosition(), {3, 4}, "kept local position");
            // (3,4) scaled by 2 is (6,8), turned by 90 is (-8,6), and moved by (10,0) is (2,6).
            ExpectNear(e->transform().position(), {10 - 8, 6}, "moved with the parent");
        }
        e->SetParent(nullptr, worldStays);
        EXPECT_EQ(e->parent(), nullptr);
        EXPECT_TRUE(parent->children().empty());
        // An entity without a parent must be listed among the scene's roots again; a null parent()
        // alone would not show that.
        const auto roots = rt().activeScene()->GetRootEntities();
        EXPECT_NE(std::find(roots.begin(), roots.end(), e), roots.end());
    }
}

// A child that leaves (the first, one in the middle, the last) takes only itself out; the rest keep their order,
// both under a parent and among the scene's roots.
TEST_F(TransformTest, AChildThatLeavesLeavesItsSiblingsInOrder) {
    for (const std::size_t leaving : {std::size_t{0}, std::size_t{2}, std::size_t{4}}) {
        SCOPED_TRACE(leaving);
        Entity* parent = world.Create("parent");
        Entity* other = world.Create("other");
        std::vector<Entity*> kids;
        for (int i = 0; i < 5; ++i) kids.push_back(world.Create("kid", parent));
        kids[leaving]->SetParent(other);
        // The expected list is the old one with a single element erased. Comparing whole vectors
        // checks the order as well as the contents, so filling the gap with the last child would
        // fail.
        std::vector<Entity*> expected = kids;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(leaving));
        EXPECT_EQ(parent->children(), expected);
        ASSERT_EQ(other->children().size(), 1u);
        const auto rootsBefore = rt().activeScene()->GetRootEntities();
        const std::size_t at =
            static_cast<std::size_t>(std::find(rootsBefore.begin(), rootsBefore.end(), parent) - rootsBefore.begin());
        // If parent were not among the roots, the index would equal the size and the erase below
        // would be given the end iterator, which is undefined behaviour.
        ASSERT_LT(at, rootsBefore.size());
        parent->SetParent(other);
        std::vector<Entity*> roots = rootsBefore;
        roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(at));
        EXPECT_EQ(rt().activeScene()->GetRootEntities(), roots);
    }
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    Entity* a = world.Create("a");
    Entity* b = world.Create("b", a);
    Entity* c = world.Create("c", b);
    // Both calls ask for a cycle, first under its own grandchild and then under itself. They must
    // leave the hierarchy as it was, with a still at the top level.
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->Path(), "a/b/c");
    // The path given to Find starts below the entity it is called on, so a's own name is not part
    // of it, unlike in Path().
    EXPECT_EQ(a->Find("b/c"), c);
    EXPECT_EQ(a->Find("b/x"), nullptr);
}

}  // namespace
}  // namespace rs::coretest
