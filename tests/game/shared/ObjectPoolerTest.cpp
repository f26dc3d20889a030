/*
 * Checks the pool that hands out inactive copies by tag, and the countdown that switches an entity
 * off again. A pool is filled when its entity becomes active; requests then search in a ring from
 * a per-tag cursor for a copy that is not active in the hierarchy. The caller has to activate what
 * it receives, since until then the copy still counts as free. The pool tests cover order,
 * expansion, registration and a long random comparison with a plain scan, and the TimeToLive tests
 * cover starting, pausing, restarting and cancelling the countdown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/testing/TestWorld.h"
#include "game/shared/ObjectPooler.h"
#include "game/shared/PoolFreeSlots.h"
#include "game/world/SpawnFromObjectPool.h"
#include "game/world/TimeToLive.h"

namespace corvid {
namespace {

/// Counts the callbacks a pooled copy sees.
class Lifecycle : public rs::Component {
public:
    int awakes = 0, enables = 0, disables = 0, starts = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Start() override { ++starts; }
};

class ObjectPoolerTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Entity* orb = nullptr;
    rs::Entity* spark = nullptr;

    ObjectPoolerTest() {
        orb = world.runtime().BeginTemplate("Orb");
        orb->AddComponent<Lifecycle>();
        spark = world.runtime().BeginTemplate("Spark");
    }

    /// A pool made from a scene list of one item.
    ObjectPooler* Pool(int amount, bool expand) {
        rs::Entity* e = world.Create("Pool");
        // The entity stays inactive while the item list is filled, because activating it is what
        // makes the copies. Tests can therefore use the copies as soon as this method returns.
        e->SetActive(false);
        auto* pool = e->AddComponent<ObjectPooler>();
        ObjectPoolItem item;
        item.tag = "Orb";
        item.objectToPool = orb;
        item.amountToPool = amount;
        item.shouldExpand = expand;
        pool->itemsToPool.push_back(item);
        e->SetActive(true);
        return pool;
    }
    // Gives a copy's place in the tag's list, or -1 when it is not there, so that ring order can
    // be checked as plain numbers.
    static int IndexOf(ObjectPooler& pool, rs::Entity* e) {
        const auto& all = pool.GetAllPooledObjects("Orb");
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].get() == e) return static_cast<int>(i);
        }
        return -1;
    }
};

// The template is active, so a copy is enabled once as it is made and then switched off by the
// pool. Start must still be outstanding after two steps, as the copies are inactive by then.
TEST_F(ObjectPoolerTest, CreationMakesInactiveChildrenThatSawAwakeEnableAndDisableButNoStart) {
    ObjectPooler* pool = Pool(3, true);
    EXPECT_EQ(ObjectPooler::SharedInstance, pool);
    const auto& all = pool->GetAllPooledObjects("Orb");
    ASSERT_EQ(all.size(), 3u);
    world.Step(2);
    for (const auto& copy : all) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), &pool->entity());
        const Lifecycle* l = copy->GetComponent<Lifecycle>();
        EXPECT_EQ(l->awakes, 1);
        EXPECT_EQ(l->enables, 1);
        EXPECT_EQ(l->disables, 1);
        EXPECT_EQ(l->starts, 0);
    }
    // The cursor begins at 0 and the search begins one past it, so the first copy handed out is
    // index 1, not index 0.
    EXPECT_EQ(pool->positions.at("Orb"), 0);
}

// An enemy template is kept inactive, so its copies are never enabled while the pool makes them: their animators
// build their tables then (a bad transition is reported at load), not when the battle first
// takes them, and taking them later builds nothing again.
TEST_F(ObjectPoolerTest, CopiesOfAnInactiveTemplateHaveTheirAnimatorsPreparedWhenMade) {
    auto controller = std::make_shared<rs::AnimatorController>();
    controller->name = "walker";
    rs::AnimatorState walk;
    walk.name = "walk";
    controller->states.push_back(walk);
    rs::AnimatorTransition hop;
    // No state is called "fly", so building the animator's tables logs a line that serves as the
    // trace of a build.
    hop.to = "fly";
    hop.trigger = "hop";
    controller->transitions.push_back(hop);
    orb->SetActive(false);
    orb->AddComponent<rs::Animator>()->controller = controller;
    ObjectPooler* pool = Pool(3, true);
    auto reports = [&] {
        return std::count_if(world.log().lines().begin(), world.log().lines().end(), [](const auto& line) {
            return line.text.find("transition target \"fly\"") != std::string::npos;
        });
    };
    // Counting right after the pool is made fixes the number of builds at load. The same count
    // after all three copies were activated and stepped shows that nothing was built again.
    const auto atLoad = reports();
    EXPECT_GE(atLoad, 1);
    for (int i = 0; i < 3; ++i) pool->GetPooledObject("Orb")->SetActive(true);
    world.Step(2);
    EXPECT_EQ(reports(), atLoad);
    EXPECT_EQ(pool->GetAllPooledObjects("Orb")[0]->GetComponent<rs::Animator>()->currentState(), "walk");
}

// None of the copies is activated here, so all stay free and only the cursor decides: from 0 it
// gives 1, 2, 0 and then 1 again.
TEST_F(ObjectPoolerTest, HandsOutCopiesInRingOrderStartingAfterTheCursor) {
    ObjectPooler* pool = Pool(3, true);
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) order.push_back(IndexOf(*pool, pool->GetPooledObject("Orb")));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(ObjectPoolerTest, SkipsActiveCopiesAndReturnsTheLastHandedOutWhenItIsTheOnlyFreeOne) {
    ObjectPooler* pool = Pool(3, true);
    const auto& all = pool->GetAllPooledObjects("Orb");
    rs::Entity* first = pool->GetPooledObject("Orb");  // index 1
    // With 2 and 0 in use and the cursor at 1, the search passes both and comes back to index 1,
    // the cursor's own place, which it must try last rather than leave out.
    all[2]->SetActive(true);
    all[0]->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject("Orb"), first);
    first->SetActive(true);
    // Now index 1 is in use and 2 is free again, so the next request must notice the copy that was
    // given back.
    all[2]->SetActive(false);
    EXPECT_EQ(IndexOf(*pool, pool->GetPooledObject("Orb")), 2);
}

// The pool finds its free copies without examining them all; what it hands out must still be, request after
// request, the copy a scan in ring order after the cursor finds, over lists long enough to span every level of
// its free set, with copies taken, given back, put under an inactive parent and destroyed by others.
TEST_F(ObjectPoolerTest, HandsOutWhatARingScanFindsWhateverTheCopiesDo) {
    ObjectPooler* pool = Pool(5000, true);
    // This reference is kept while the pool grows, so the size and the elements are read afresh at
    // each use.
    const auto& all = pool->GetAllPooledObjects("Orb");
    rs::Entity* shelf = world.Create("Shelf");
    shelf->SetActive(false);
    // The plain model to compare with: k runs from 1 to n, so the place after the cursor comes
    // first and the cursor's own place last. Destroyed copies read as null and are passed over.
    auto ringScan = [&]() -> rs::Entity* {
        const int n = static_cast<int>(all.size());
        const int cursor = pool->positions.at("Orb");
        for (int k = 1; k <= n; ++k) {
            rs::Entity* e = all[static_cast<std::size_t>((cursor + k) % n)].get();
            if (e && !e->activeInHierarchy()) return e;
        }
        return nullptr;
    };
    // A fixed starting value makes the sequence the same on every run, so a failing step number
    // can be reproduced. The upper bits are used because the low bits of such a generator repeat
    // quickly.
    std::uint64_t state = 12345;
    auto next = [&](std::uint64_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % bound;
    };
    for (int step = 0; step < 20000; ++step) {
        // Of ten equally likely actions, four take a copy, three give one back, one activates a
        // copy behind the pool's back, one moves a copy to or from the shelf and one may destroy.
        // Destruction also needs a step divisible by 50, so about 40 of the 20000 steps destroy
        // something.
        const std::uint64_t action = next(10);
        rs::Entity* some = all[next(all.size())].get();
        if (action < 4) {
            // The scan has to run before the request, because the request moves the cursor that
            // the scan starts from.
            rs::Entity* expected = ringScan();
            rs::Entity* got = pool->GetPooledObject("Orb");
            if (expected) {
                ASSERT_EQ(got, expected) << "step " << step;
            } else {
                ASSERT_NE(got, nullptr) << "an exhausted tag that may expand makes a copy";
            }
            got->SetActive(true);
        } else if (action < 7) {
            if (some) some->SetActive(false);
        } else if (action < 8) {
            if (some) some->SetActive(true);
        } else if (action < 9) {
            // Under an inactive parent a copy is free though it is active itself, and back it is in use again.
            if (some && some->activeSelf()) some->SetParent(some->parent() == shelf ? &pool->entity() : shelf);
        } else if (some && step % 50 == 0) {
            rs::Destroy(some);
            // Stepping the world here lets the destruction finish before the next action looks at
            // the list.
            world.Step(1);
        }
        if (step % 100 == 0) {
            // A walk over the copies in use meets every live copy active in the hierarchy, in list order, and
            // no free copy (a destroyed one it may still list is no copy in use).
            const PoolFreeSlots* free = pool->FreeSlots("Orb");
            ASSERT_NE(free, nullptr);
            std::vector<std::size_t> walked, scanned;
            // Each search resumes at i + 1, so no index can be met twice, and kNone ends the walk.
            for (std::size_t i = free->NextInUseFrom(0); i != PoolFreeSlots::kNone; i = free->NextInUseFrom(i + 1)) {
                ASSERT_LT(i, all.size());
                if (const rs::Entity* e = all[i].get(); e && e->activeInHierarchy()) walked.push_back(i);
                else ASSERT_EQ(e, nullptr) << "copy " << i << " is free but walked as in use, step " << step;
            }
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (const rs::Entity* e = all[i].get(); e && e->activeInHierarchy()) scanned.push_back(i);
            }
            ASSERT_EQ(walked, scanned) << "step " << step;
        }
    }
    EXPECT_EQ(pool->FreeSlots("Nothing"), nullptr);
}

TEST_F(ObjectPoolerTest, ExhaustedTagExpandsWithoutMovingTheCursorOrYieldsNone) {
    for (bool expand : {true, false}) {
        SCOPED_TRACE(expand ? "expands" : "fixed");
        ObjectPooler* pool = Pool(3, expand);
        const auto& all = pool->GetAllPooledObjects("Orb");
        // Three requests, each followed by activation, take 1, 2 and 0. This leaves the tag
        // exhausted with its cursor at 0.
        for (int i = 0; i < 3; ++i) pool->GetPooledObject("Orb")->SetActive(true);
        const int cursor = pool->positions.at("Orb");
        rs::Entity* extra = pool->GetPooledObject("Orb");
        if (expand) {
            ASSERT_NE(extra, nullptr);
            EXPECT_FALSE(extra->activeSelf());
            EXPECT_EQ(extra->parent(), &pool->entity());
            // The new copy is appended at index 3 and is still inactive. The cursor stays at 0, as
            // the copy was not found by the ring search.
            ASSERT_EQ(all.size(), 4u);
            EXPECT_EQ(all[3].get(), extra);
        } else {
            EXPECT_EQ(extra, nullptr);
            EXPECT_EQ(all.size(), 3u);
        }
        EXPECT_EQ(pool->positions.at("Orb"), cursor);
        // The pool goes before the second round creates its own, so the two never exist side by
        // side.
        rs::Destroy(&pool->entity());
        world.Step(1);
    }
}

// An amount of 1 is raised to 2. The second call for the same tag changes neither template, amount
// nor expansion flag, although it still lengthens itemsToPool from 2 entries to 3.
TEST_F(ObjectPoolerTest, AddObjectMakesAtLeastTwoCopiesAndTheFirstRegistrationWins) {
    ObjectPooler* pool = Pool(3, true);
    pool->AddObject("Boss", orb, 1);
    pool->AddObject("Boss", spark, 10, false);
    const auto& bosses = pool->GetAllPooledObjects("Boss");
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_EQ(bosses[0]->name(), "Orb");
    EXPECT_EQ(pool->itemDictionary.at("Boss").objectToPool.get(), orb);
    EXPECT_TRUE(pool->itemDictionary.at("Boss").shouldExpand);
    EXPECT_EQ(pool->itemsToPool.size(), 3u) << "both calls are appended to the list";
    EXPECT_EQ(pool->positions.at("Boss"), 0);
}

// An unknown tag gives null and an error naming the tag, and asking for its list gives an empty
// one, so callers may loop over it.
TEST_F(ObjectPoolerTest, UnknownTagIsLoggedAndServedNothing) {
    ObjectPooler* pool = Pool(2, true);
    EXPECT_EQ(pool->GetPooledObject("Ghost"), nullptr);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "\"Ghost\""));
    EXPECT_TRUE(pool->GetAllPooledObjects("Ghost").empty());
}

TEST_F(ObjectPoolerTest, SpawnFromObjectPoolPlacesAndActivatesACopy) {
    ObjectPooler* pool = Pool(2, true);
    rs::Entity* spawner = world.Create("Spawner");
    spawner->transform().SetPosition({3, 4, 0});
    spawner->AddComponent<SpawnFromObjectPool>()->Spawn("Orb");
    // Index 1 is the first copy a new pool hands out, so this is the one the spawner must have
    // placed and activated.
    rs::Entity* copy = pool->GetAllPooledObjects("Orb")[1].get();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform().position(), (rs::Vec3{3, 4, 0}));
}

class TimeToLiveTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Entity* e = nullptr;
    TimeToLive* ttl = nullptr;

    TimeToLiveTest() {
        e = world.Create("Flame");
        // Kept inactive so that the lifetime is set before any countdown begins; the tests start
        // it by activating the entity.
        e->SetActive(false);
        ttl = e->AddComponent<TimeToLive>();
        ttl->lifetime = 1.0f;
    }
    void Seconds(float s) { world.StepSeconds(s, 0.05f); }
};

// Only scaled time counts: 0.9 s, then 2 s at scale 0 that add nothing, then 0.2 s, which makes
// 1.1 s against a lifetime of 1 s.
TEST_F(TimeToLiveTest, DeactivatesAfterItsLifetimeOfScaledTime) {
    e->SetActive(true);
    Seconds(0.9f);
    EXPECT_TRUE(e->activeSelf());
    rs::Time::setTimeScale(0);
    Seconds(2);
    EXPECT_TRUE(e->activeSelf()) << "a paused game stops the countdown";
    rs::Time::setTimeScale(1);
    Seconds(0.2f);
    EXPECT_FALSE(e->activeSelf());
    EXPECT_FALSE(ttl->isCounting());
}

// The restart comes at 0.6 s. After 0.8 s more the new countdown is still short of 1 s, and a
// further 0.3 s takes it to 1.1 s. Each round ends inactive, which is the state the next one
// starts from.
TEST_F(TimeToLiveTest, ReactivationOrRefreshStartsAFreshFullCountdown) {
    for (bool viaRefresh : {false, true}) {
        SCOPED_TRACE(viaRefresh ? "Refresh" : "reactivation");
        e->SetActive(true);
        Seconds(0.6f);
        if (viaRefresh) {
            ttl->Refresh();
        } else {
            e->SetActive(false);
            e->SetActive(true);
        }
        Seconds(0.8f);  // 1.4 s after the first start
        EXPECT_TRUE(e->activeSelf());
        Seconds(0.3f);
        EXPECT_FALSE(e->activeSelf());
    }
}

// The second activation comes 0.9 s after the first. If the old countdown survived, it would
// switch the entity off 0.1 s later, within the 0.3 s that follow.
TEST_F(TimeToLiveTest, EarlyDeactivationCancelsThePendingOne) {
    e->SetActive(true);
    Seconds(0.5f);
    e->SetActive(false);
    EXPECT_FALSE(ttl->isCounting());
    Seconds(0.4f);
    e->SetActive(true);
    Seconds(0.3f);  // the first countdown would have ended by now
    EXPECT_TRUE(e->activeSelf());
    ttl->Refresh();
    e->SetActive(false);
    // Refreshing an inactive entity must do nothing quietly: no countdown and no warning in the
    // log.
    ttl->Refresh();  // inactive: nothing starts
    EXPECT_FALSE(ttl->isCounting());
    EXPECT_FALSE(world.log().Contains(rs::LogLevel::Warning, "could not start"));
}

}  // namespace
}  // namespace corvid
