// The event bus: who is called, in which order, and what happens when handlers change the bus while it posts.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/NotificationCenter.h"
#include "game/core/NotificationExtensions.h"

namespace {

struct Sender {
    int unused = 0;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    /// An observer that writes its id (and the depth of posts it is called in) to the journal, then runs its
    /// action.
    struct Probe {
        NotificationCenterTest* test;
        std::string id;
        std::function<void()> action;
        NotificationArg lastSender;
        NotificationArg lastArg;

        void OnNote(const NotificationArg& sender, const NotificationArg& e) {
            lastSender = sender;
            lastArg = e;
            test->journal.push_back(id + std::to_string(test->depth));
            if (action) action();
        }
        NotificationHandler Handler() { return NotificationHandler::Bind(this, &Probe::OnNote); }
    };

    void TearDown() override {
        for (Probe& p : probes) {
            for (NotificationArg key : {NotificationArg{}, NotificationArg(&a), NotificationArg(&b)}) {
                center().RemoveObserver(p.Handler(), name, key);
            }
        }
        center().Clean();
    }

    static NotificationCenter& center() { return NotificationCenter::instance(); }

    Probe& Make(std::string id) { return probes.emplace_back(Probe{this, std::move(id), {}, {}, {}}); }

    /// Posts the fixture's notification, counting the depth of nested posts.
    void Post(NotificationArg sender = {}, NotificationArg e = {}) {
        ++depth;
        PostNotification(sender, name, e);
        --depth;
    }
    /// The journal since the last call, joined: "A1 B1".
    std::string Calls() {
        std::string all;
        for (const auto& c : journal) all += (all.empty() ? "" : " ") + c;
        journal.clear();
        return all;
    }

    // Each test has a notification name of its own: the bus is shared by the whole process.
    const std::string name = std::string("Test.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::string> journal;
    int depth = 0;
    std::deque<Probe> probes;
    Sender a, b;
};

TEST_F(NotificationCenterTest, RegisteringTheSameHandlerTwiceKeepsOneAndAFreshHandlerRemovesIt) {
    Probe& p = Make("P");
    AddObserver(this, p.Handler(), name);
    AddObserver(this, p.Handler(), name);
    EXPECT_EQ(center().ObserverCount(name), 1u);
    Post(&a);
    EXPECT_EQ(Calls(), "P1");

    // The same handler under a sender key is a registration of its own.
    AddObserver(this, p.Handler(), name, &a);
    Post(&a);
    EXPECT_EQ(Calls(), "P1 P1");

    RemoveObserver(this, p.Handler(), name);
    RemoveObserver(this, p.Handler(), name, &a);
    Post(&a);
    EXPECT_EQ(Calls(), "");
}

TEST_F(NotificationCenterTest, SenderObserversHearOnlyTheirSenderAndAnySenderObserversHearAll) {
    Probe& ofA = Make("A");
    Probe& any = Make("Any");
    AddObserver(this, ofA.Handler(), name, &a);
    AddObserver(this, any.Handler(), name);

    const struct {
        const char* what;
        NotificationArg sender;
        const char* calls;
    } cases[] = {
        {"from A", &a, "A1 Any1"},
        {"from B", &b, "Any1"},
        {"without a sender", {}, "Any1"},
    };
    for (const auto& c : cases) {
        Post(c.sender);
        EXPECT_EQ(Calls(), c.calls) << c.what;
    }
}

TEST_F(NotificationCenterTest, HandlersGetTheSenderAndTheArgument) {
    Probe& p = Make("P");
    AddObserver(this, p.Handler(), name);
    int payload = 7;
    Post(&a, &payload);
    EXPECT_EQ(p.lastSender.As<Sender>(), &a);
    EXPECT_EQ(p.lastArg.As<int>(), &payload);
    Post();
    EXPECT_FALSE(p.lastSender);
    EXPECT_FALSE(p.lastArg);
}

TEST_F(NotificationCenterTest, SenderObserversRunBeforeAnySenderObserversEachInRegistrationOrder) {
    AddObserver(this, Make("Any1_").Handler(), name);
    AddObserver(this, Make("A1_").Handler(), name, &a);
    AddObserver(this, Make("Any2_").Handler(), name);
    AddObserver(this, Make("A2_").Handler(), name, &a);
    Post(&a);
    EXPECT_EQ(Calls(), "A1_1 A2_1 Any1_1 Any2_1");
}

TEST_F(NotificationCenterTest, AHandlerRemovedDuringAPostStillRunsInThatPostButNotTheNext) {
    Probe& first = Make("First");
    Probe& second = Make("Second");
    first.action = [&] { RemoveObserver(this, second.Handler(), name); };
    AddObserver(this, first.Handler(), name);
    AddObserver(this, second.Handler(), name);
    Post();
    EXPECT_EQ(Calls(), "First1 Second1");
    Post();
    EXPECT_EQ(Calls(), "First1");
}

TEST_F(NotificationCenterTest, AHandlerThatRemovesItselfDoesNotStopTheOthers) {
    Probe& first = Make("First");
    Probe& second = Make("Second");
    first.action = [&] { RemoveObserver(this, first.Handler(), name); };
    AddObserver(this, first.Handler(), name);
    AddObserver(this, second.Handler(), name);
    Post();
    EXPECT_EQ(Calls(), "First1 Second1");
    Post();
    EXPECT_EQ(Calls(), "Second1");
}

TEST_F(NotificationCenterTest, AHandlerAddedDuringAPostRunsFromTheNextPostOn) {
    Probe& first = Make("First");
    Probe& late = Make("Late");
    first.action = [&] { AddObserver(this, late.Handler(), name); };
    AddObserver(this, first.Handler(), name);
    Post();
    EXPECT_EQ(Calls(), "First1");
    Post();
    EXPECT_EQ(Calls(), "First1 Late1");
}

// After a nested post of the same name has ended, the list is no longer marked as being walked: a handler the
// outer post adds then lands in the very list it walks, and is called by it.
TEST_F(NotificationCenterTest, AfterANestedPostAnAdditionReachesTheOuterPost) {
    Probe& first = Make("A");
    Probe& second = Make("B");
    Probe& late = Make("C");
    first.action = [&] {
        if (depth != 1) return;
        Post();
        AddObserver(this, late.Handler(), name);
    };
    AddObserver(this, first.Handler(), name);
    AddObserver(this, second.Handler(), name);
    Post();
    EXPECT_EQ(Calls(), "A1 A2 B2 B1 C1");
}

// Likewise a removal after a nested post acts on the walked list: when a handler removes itself, the outer
// post's index passes over the handler that moved into its place.
TEST_F(NotificationCenterTest, AfterANestedPostARemovalMakesTheOuterPostPassOverTheNextHandler) {
    Probe& first = Make("A");
    Probe& second = Make("B");
    Probe& third = Make("C");
    first.action = [&] {
        if (depth != 1) return;
        Post();
        RemoveObserver(this, first.Handler(), name);
    };
    AddObserver(this, first.Handler(), name);
    AddObserver(this, second.Handler(), name);
    AddObserver(this, third.Handler(), name);
    Post();
    EXPECT_EQ(Calls(), "A1 A2 B2 C2 C1") << "B1 is passed over";
    Post();
    EXPECT_EQ(Calls(), "B1 C1");
}

TEST_F(NotificationCenterTest, DeeplyNestedPostsWithChangesAtEveryLevelDoNotFault) {
    // An enemy's death that kills further enemies: every level posts again and changes the list.
    Probe& chain = Make("K");
    chain.action = [&] {
        if (depth < 6) {
            Probe& extra = Make("X");
            AddObserver(this, extra.Handler(), name);
            Post();
            RemoveObserver(this, extra.Handler(), name);
        }
    };
    AddObserver(this, chain.Handler(), name);
    Post();
    EXPECT_EQ(center().ObserverCount(name), 1u);
    const std::string calls = Calls();
    EXPECT_EQ(calls.substr(0, 6), "K1 K2 ");
    EXPECT_NE(calls.find("K6"), std::string::npos);
}

// A change of battle state inside a post, round after round: the state that hears the post tells another name
// (a nested post of another list), then leaves both names and the next state takes its place. The lists
// replaced while they are walked serve later copies; every round must still follow the rules above, and no
// list may show another list's handlers.
TEST_F(NotificationCenterTest, StateChangesInsidePostsRoundAfterRoundKeepEachListItsOwn) {
    const std::string other = name + ".Other";
    Probe& hud = Make("H");
    Probe& watcher = Make("O");
    Probe* states[2] = {&Make("A"), &Make("B")};
    int current = 0;
    for (Probe* state : states) {
        state->action = [&, state] {
            if (depth != 1 || state != states[current]) return;
            ++depth;
            PostNotification(NotificationArg{}, other);
            --depth;
            Probe* next = states[1 - current];
            RemoveObserver(this, state->Handler(), name);
            RemoveObserver(this, state->Handler(), other);
            AddObserver(this, next->Handler(), name);
            AddObserver(this, next->Handler(), other);
            current = 1 - current;
        };
    }
    AddObserver(this, hud.Handler(), name);
    AddObserver(this, states[0]->Handler(), name);
    AddObserver(this, states[0]->Handler(), other);
    AddObserver(this, watcher.Handler(), other);
    Post();
    EXPECT_EQ(Calls(), "H1 A1 A2 O2") << "the state that left is not called again by the post it left in";
    for (int round = 1; round <= 12; ++round) {
        const std::string state = round % 2 == 1 ? "B" : "A";
        Post();
        EXPECT_EQ(Calls(), "H1 " + state + "1 O2 " + state + "2") << "round " << round;
        EXPECT_EQ(center().ObserverCount(name), 2u) << "round " << round;
        EXPECT_EQ(center().ObserverCount(other), 2u) << "round " << round;
    }
    for (Probe* state : {states[0], states[1], &watcher}) RemoveObserver(this, state->Handler(), other);
}

TEST_F(NotificationCenterTest, EmptiedEntriesStayUntilClean) {
    Probe& any = Make("Any");
    Probe& ofA = Make("A");
    Probe& ofB = Make("B");
    AddObserver(this, any.Handler(), name);
    AddObserver(this, ofA.Handler(), name, &a);
    AddObserver(this, ofB.Handler(), name, &b);
    RemoveObserver(this, any.Handler(), name);
    RemoveObserver(this, ofA.Handler(), name, &a);
    EXPECT_TRUE(center().HasEntry(name, {}));
    EXPECT_TRUE(center().HasEntry(name, &a));

    center().Clean();
    EXPECT_FALSE(center().HasEntry(name, {}));
    EXPECT_FALSE(center().HasEntry(name, &a));
    EXPECT_TRUE(center().HasEntry(name, &b));

    RemoveObserver(this, ofB.Handler(), name, &b);
    EXPECT_TRUE(center().HasEntry(name));
    center().Clean();
    EXPECT_FALSE(center().HasEntry(name));
}

TEST_F(NotificationCenterTest, CleaningTheTableFromInsideAPostIsSafe) {
    Probe& ofA = Make("A");
    Probe& any = Make("Any");
    ofA.action = [&] {
        RemoveObserver(this, ofA.Handler(), name, &a);
        center().Clean();
    };
    AddObserver(this, ofA.Handler(), name, &a);
    AddObserver(this, any.Handler(), name);
    Post(&a);
    EXPECT_EQ(Calls(), "A1 Any1");
    EXPECT_FALSE(center().HasEntry(name, &a));

    // The last handler of the name goes the same way: the post ends without the name in the table.
    any.action = [&] {
        RemoveObserver(this, any.Handler(), name);
        center().Clean();
    };
    Post(&a);
    EXPECT_EQ(Calls(), "Any1");
    EXPECT_FALSE(center().HasEntry(name));
}

TEST_F(NotificationCenterTest, MisuseIsLoggedAndRefused) {
    rs::testing::LogCapture log;
    Probe& p = Make("P");
    const NotificationHandler none;
    const struct {
        const char* what;
        std::function<void()> call;
        std::string error;
    } cases[] = {
        {"add without handler", [&] { AddObserver(this, none, name); },
         "Can't add a null event handler for notification, " + name},
        {"add without name", [&] { AddObserver(this, p.Handler(), ""); }, "Can't observe an unnamed notification"},
        {"remove without handler", [&] { RemoveObserver(this, none, name); },
         "Can't remove a null event handler for notification, " + name},
        {"remove without name", [&] { RemoveObserver(this, p.Handler(), ""); },
         "A notification name is required to stop observation"},
        {"post without name", [&] { PostNotification(this, ""); }, "A notification name is required"},
    };
    for (const auto& c : cases) {
        log.Clear();
        c.call();
        ASSERT_EQ(log.lines().size(), 1u) << c.what << "\n" << log.Text();
        EXPECT_EQ(log.lines()[0].level, rs::LogLevel::Error) << c.what;
        EXPECT_EQ(log.lines()[0].text, c.error) << c.what;
    }
    EXPECT_FALSE(center().HasEntry(name));
    EXPECT_FALSE(center().HasEntry(""));
}

TEST_F(NotificationCenterTest, RemovingWhatIsNotThereAndPostingToNobodyAreSilent) {
    rs::testing::LogCapture log;
    Probe& p = Make("P");
    Probe& other = Make("Other");
    AddObserver(this, p.Handler(), name);
    RemoveObserver(this, other.Handler(), name);        // not registered
    RemoveObserver(this, p.Handler(), name, &a);        // sender never observed
    RemoveObserver(this, p.Handler(), name + ".None");  // name never observed
    PostNotification(this, name + ".None");
    EXPECT_TRUE(log.lines().empty()) << log.Text();
    EXPECT_EQ(center().ObserverCount(name), 1u);
}

// --- object references ---

struct Front {
    virtual ~Front() = default;
    int front = 0;
};
struct Back {
    virtual ~Back() = default;
    int back = 0;
};
struct Both : Front, Back {};

TEST_F(NotificationCenterTest, ASenderIsTheSameObjectWhicheverBaseItIsNamedBy) {
    Both both;
    Probe& p = Make("P");
    AddObserver(this, p.Handler(), name, static_cast<Front*>(&both));
    Post(static_cast<Back*>(&both));
    EXPECT_EQ(Calls(), "P1");
    EXPECT_EQ(p.lastSender.As<Both>(), &both);
    EXPECT_EQ(p.lastSender.As<Back>(), static_cast<Back*>(&both));
    RemoveObserver(this, p.Handler(), name, &both);
    EXPECT_EQ(center().ObserverCount(name, &both), 0u);
}

struct Marker : rs::Component {};
struct OtherMarker : rs::Component {};

TEST(NotificationArgTest, GivesOutTheObjectOnlyAsWhatItIs) {
    rs::testing::TestWorld world;
    rs::Entity* e = world.Create("E");
    Marker* marker = e->AddComponent<Marker>();
    const NotificationArg asComponent(static_cast<rs::Component*>(marker));
    EXPECT_EQ(asComponent.As<Marker>(), marker);
    EXPECT_EQ(asComponent.As<rs::Object>(), marker);
    EXPECT_EQ(asComponent.As<OtherMarker>(), nullptr);
    EXPECT_EQ(asComponent.As<rs::Entity>(), nullptr);
    EXPECT_EQ(asComponent.As<int>(), nullptr);

    const Marker* readOnly = marker;
    const NotificationArg constArg(readOnly);
    EXPECT_EQ(constArg.As<Marker>(), nullptr);
    EXPECT_EQ(constArg.As<const Marker>(), marker);

    EXPECT_EQ(NotificationArg(e).As<rs::Entity>(), e);
    EXPECT_EQ(NotificationArg(nullptr).As<Marker>(), nullptr);
}

// An observer destroyed without removing itself must not be called into.
struct ForgetfulObserver : rs::Component {
    static inline int calls = 0;
    void OnNote(const NotificationArg&, const NotificationArg&) { ++calls; }
};

TEST(NotificationCenterLifetimeTest, AHandlerOfADestroyedComponentIsSkipped) {
    const std::string name = "Test.DestroyedObserver";
    rs::testing::TestWorld world;
    auto* observer = world.Create("Observer")->AddComponent<ForgetfulObserver>();
    const auto handler = NotificationHandler::Bind(observer, &ForgetfulObserver::OnNote);
    AddObserver(observer, handler, name);
    ForgetfulObserver::calls = 0;
    PostNotification(nullptr, name);
    EXPECT_EQ(ForgetfulObserver::calls, 1);

    rs::Destroy(&observer->entity());
    world.Step();
    PostNotification(nullptr, name);
    EXPECT_EQ(ForgetfulObserver::calls, 1);

    NotificationCenter::instance().RemoveObserver(handler, name);
    NotificationCenter::instance().Clean();
}

}  // namespace
