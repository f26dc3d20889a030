// Event<...>: entries compared by receiver and operation (binding twice leaves one, a fresh delegate removes the
// one bound before); removal and addition during an invoke; destroyed receivers not called; copies keep only the
// data bindings (PersistentCall), which are called first.
#include "CoreTestSupport.h"
#include "engine/core/Event.h"

namespace rs::coretest {
namespace {

using IntEvent = Event<int>;
using Handler = IntEvent::Handler;

// A receiver whose handlers each write one journal line made of label, handler name and argument,
// so OnA(3) on a listener labelled "l" writes "l.A3". The tests read from those lines who was
// called, in what order and with what value. It is a component so that its entity can be destroyed
// while an event still holds entries bound to it.
class Listener : public Component {
public:
    std::string label = "l";
    void OnA(int v) { Note(label + ".A" + std::to_string(v)); }
    void OnB(int v) { Note(label + ".B" + std::to_string(v)); }
    // Reached through the MethodInfo from HitMethod, not through Bind, so a ".Hit" line shows that
    // a data binding ran.
    void Hit(int v) { Note(label + ".Hit" + std::to_string(v)); }
    void Ping() { Note(label + ".Ping"); }
};

void FreeOne(int v) { Note("free1." + std::to_string(v)); }
void FreeTwo(int v) { Note("free2." + std::to_string(v)); }

// The same lambda expression, whatever it captures.
Handler Noter(Listener* l, int tag) {
    // One lambda expression has one closure type, so two calls with different tags give delegates
    // that differ only in what they captured. The tests use this to show that captures play no
    // part in the comparison.
    return Handler::BindLambda(
        l, [l, tag](int v) { Note(l->label + ".lambda" + std::to_string(tag) + "." + std::to_string(v)); });
}

class EventTest : public CoreTest {
protected:
    Listener* MakeListener(const std::string& label) {
        // The label is set after the component is attached, which is early enough because only the
        // handlers read it.
        Listener* l = world.Create(label)->AddComponent<Listener>();
        l->label = label;
        return l;
    }
};

TEST_F(EventTest, DelegatesCompareByReceiverAndOperation) {
    Listener* l = MakeListener("l");
    Listener* m = MakeListener("m");
    // Same receiver as Noter(l, 1) but a different lambda expression, hence a different closure
    // type, so the two must compare unequal.
    auto other = Handler::BindLambda(l, [](int) {});
    struct Case {
        const char* what;
        Handler a, b;
        bool equal;
    };
    const Case cases[] = {
        {"same receiver, same method", Handler::Bind(l, &Listener::OnA), Handler::Bind(l, &Listener::OnA), true},
        {"same receiver, other method", Handler::Bind(l, &Listener::OnA), Handler::Bind(l, &Listener::OnB), false},
        {"other receiver, same method", Handler::Bind(l, &Listener::OnA), Handler::Bind(m, &Listener::OnA), false},
        {"same free function", Handler::Bind(&FreeOne), Handler::Bind(&FreeOne), true},
        {"other free function", Handler::Bind(&FreeOne), Handler::Bind(&FreeTwo), false},
        {"same lambda, other capture", Noter(l, 1), Noter(l, 2), true},
        {"same lambda, other receiver", Noter(l, 1), Noter(m, 1), false},
        {"other lambda", Noter(l, 1), other, false},
        {"method against lambda", Handler::Bind(l, &Listener::OnA), Noter(l, 1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;
}

TEST_F(EventTest, SameHandlerTwiceLeavesOne) {
    Listener* l = MakeListener("l");
    IntEvent e;
    e.AddListener(l, &Listener::OnA);
    e.AddListener(l, &Listener::OnA);
    e.AddListener(Noter(l, 1));
    e.AddListener(Noter(l, 2));  // the same lambda: replaces nothing, adds nothing
    // Four additions leave two entries: the second OnA equals the first, and Noter(l, 2) equals
    // Noter(l, 1).
    EXPECT_EQ(e.ListenerCount(), 2u);
    e.Invoke(3);
    // The line says lambda1, not lambda2: on a duplicate the entry bound first stays, with its own
    // capture.
    EXPECT_EQ(Lines(), (Strings{"l.A3", "l.lambda1.3"}));
}

TEST_F(EventTest, FreshDelegateRemovesTheOneBoundBefore) {
    Listener* l = MakeListener("l");
    IntEvent e;
    e.AddListener(Handler::Bind(l, &Listener::OnA));
    e.AddListener(Handler::Bind(l, &Listener::OnB));
    e.AddListener(Noter(l, 1));
    e.RemoveListener(Handler::Bind(l, &Listener::OnA));  // made afresh
    e.RemoveListener(Noter(l, 9));                       // made afresh, other capture
    e.RemoveListener(Handler::Bind(&FreeOne));           // never bound: no-op
    // Three were added and two removed. Noter(l, 9) matched the entry made with tag 1, so only OnB
    // is left.
    EXPECT_EQ(e.ListenerCount(), 1u);
    e.Invoke(1);
    EXPECT_EQ(Lines(), (Strings{"l.B1"}));
}

TEST_F(EventTest, RemovedDuringInvokeStillRunsThisTimeNotNextTime) {
    Listener* l = MakeListener("l");
    IntEvent e;
    struct Ctx {
        IntEvent* e;
        Listener* l;
    };
    // Static because the handler below is turned into a plain function pointer by the unary plus,
    // and only a lambda without captures allows that. A static local can be named inside it
    // without being captured.
    static Ctx ctx;
    // Assigned on every run rather than initialized: a static is initialized once, and a repeated
    // run would keep the address of an event that is gone.
    ctx = {&e, l};
    e.AddListener(l, &Listener::OnA);
    e.AddListener(Handler::Bind(+[](int) {
        ctx.e->RemoveListener(ctx.l, &Listener::OnA);  // already called this time
        ctx.e->RemoveListener(ctx.l, &Listener::OnB);  // not yet called this time
        Note("remover");
    }));
    e.AddListener(l, &Listener::OnB);
    // The first invoke works through the entries it began with, so OnB still writes "l.B1" after
    // its removal. The second finds only the remover, whose removals then match nothing.
    e.Invoke(1);
    EXPECT_EQ(e.ListenerCount(), 1u);
    e.Invoke(2);
    EXPECT_EQ(Lines(), (Strings{"l.A1", "remover", "l.B1", "remover"}));
}

TEST_F(EventTest, HandlerRemovingItselfRunsOnce) {
    IntEvent e;
    static IntEvent* self;
    // Set anew on each run, as the event is a local of this test.
    self = &e;
    // Static so that the body can name its own function pointer without a capture. The handler
    // needs that pointer to build a delegate equal to its own entry.
    static void (*once)(int) = [](int v) {
        self->RemoveListener(Handler::Bind(once));
        // Written after the removal, so "once1" also shows that the handler runs to its end once
        // its entry is gone.
        Note("once" + std::to_string(v));
    };
    e.AddListener(Handler::Bind(once));
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(Lines(), (Strings{"once1"}));
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST_F(EventTest, AddedDuringInvokeRunsFromTheNextInvoke) {
    Listener* l = MakeListener("l");
    IntEvent e;
    static IntEvent* ev;
    static Listener* li;
    ev = &e;
    li = l;
    e.AddListener(Handler::Bind(+[](int) {
        ev->AddListener(li, &Listener::OnA);  // the second time: already there, stays one
        Note("adder");
    }));
    // In the first invoke OnA is added but not called, so there is no "l.A1". In the second it is
    // already an entry and writes "l.A2" after the adder.
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(Lines(), (Strings{"adder", "adder", "l.A2"}));
    EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST_F(EventTest, RemovedAndAddedAgainDuringInvokeStays) {
    Listener* l = MakeListener("l");
    IntEvent e;
    static IntEvent* ev;
    static Listener* li;
    ev = &e;
    li = l;
    // Registered before OnA, so OnA has not been called yet when it is taken out and put back. It
    // must then run once per invoke: neither lost because of the removal nor called twice because
    // of the addition.
    e.AddListener(Handler::Bind(+[](int) {
        ev->RemoveListener(li, &Listener::OnA);
        ev->AddListener(li, &Listener::OnA);
    }));
    e.AddListener(l, &Listener::OnA);
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(Lines(), (Strings{"l.A1", "l.A2"}));
    EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST_F(EventTest, NestedInvokeCallsOnlyTheEntriesPresentWhenItStarted) {
    Listener* l = MakeListener("l");
    IntEvent e;
    static IntEvent* ev;
    static Listener* li;
    ev = &e;
    li = l;
    e.AddListener(Handler::Bind(+[](int v) {
        Note("outer" + std::to_string(v));
        // Ends the recursion: the nested invoke passes 2, so the handler returns here the second
        // time. Without this check it would invoke itself without end.
        if (v != 1) return;
        ev->RemoveListener(li, &Listener::OnB);  // removed before the nested invoke starts
        ev->AddListener(li, &Listener::OnA);     // added before the nested invoke starts
        ev->Invoke(2);
    }));
    e.AddListener(l, &Listener::OnB);
    e.Invoke(1);
    // Nested invoke(2): the first handler and OnA, not the removed OnB; then the outer invoke goes on with OnB
    // (present when it started) and not OnA (added meanwhile).
    EXPECT_EQ(Lines(), (Strings{"outer1", "outer2", "l.A2", "l.B1"}));
    // Emptied so that the last check sees only the third invoke, which shows the lasting result:
    // OnB gone, OnA in.
    Journal().clear();
    e.Invoke(3);
    EXPECT_EQ(Lines(), (Strings{"outer3", "l.A3"}));
}

TEST_F(EventTest, RemoveAllListenersDuringInvoke) {
    Listener* l = MakeListener("l");
    IntEvent e;
    static IntEvent* ev;
    ev = &e;
    // The handler removes its own entry along with the others. OnA still writes "l.A1", as it was
    // present when the invoke began, and the second invoke has nobody to call.
    e.AddListener(Handler::Bind(+[](int) { ev->RemoveAllListeners(); }));
    e.AddListener(l, &Listener::OnA);
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(Lines(), (Strings{"l.A1"}));
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST_F(EventTest, DestroyedReceiversAreNotCalled) {
    Listener* l = MakeListener("l");
    Listener* m = MakeListener("m");
    IntEvent e;
    e.AddListener(l, &Listener::OnA);
    e.AddListener(Noter(l, 1));
    e.AddListener(m, &Listener::OnA);
    // Two of the three entries, the method and the lambda, are bound to this one receiver, and
    // both must fall silent with it.
    Destroy(&l->entity());
    e.Invoke(1);  // destruction comes at the end of the frame
    world.Step();
    e.Invoke(2);
    // The first invoke reaches all three entries because the receiver still exists until the step.
    // After it only m answers.
    EXPECT_EQ(Lines(), (Strings{"l.A1", "l.lambda1.1", "m.A1", "m.A2"}));
}

// Describes Hit for a data binding. The target must be a Listener, as the cast does not check it,
// and the argument must hold an int, or std::get throws.
MethodInfo HitMethod() {
    return {"Hit", ValueKind::Int,
            [](Object& target, const Value& arg) { static_cast<Listener&>(target).Hit(std::get<int>(arg)); }};
}
// ValueKind::None marks a method without a parameter, so the thunk ignores the value it is handed.
MethodInfo PingMethod() {
    return {"Ping", ValueKind::None, [](Object& target, const Value&) { static_cast<Listener&>(target).Ping(); }};
}

TEST_F(EventTest, DataBindingsRunFirstAndPassTheBoundOrTheEventsArgument) {
    Listener* l = MakeListener("l");
    // Declared before the event because the bindings store the addresses of these objects, which
    // must live as long as the event may use them.
    const MethodInfo hit = HitMethod(), ping = PingMethod();
    IntEvent e;
    e.AddListener(l, &Listener::OnA);
    e.persistentCalls().push_back({l, &hit, Value{}, "l.Hit"});       // takes the event's argument
    e.persistentCalls().push_back({l, &hit, Value{1}, "l.Hit"});      // bound argument
    e.persistentCalls().push_back({l, &ping, Value{}, "l.Ping"});     // no parameter
    e.persistentCalls().push_back({nullptr, &hit, Value{}, "none"});  // missing target: skipped
    e.Invoke(5);
    // OnA was added first yet comes last. The two Hit bindings differ only in their value: the
    // empty one passes on the event's 5, the other its own 1.
    EXPECT_EQ(Lines(), (Strings{"l.Hit5", "l.Hit1", "l.Ping", "l.A5"}));
}

TEST_F(EventTest, CopiesKeepOnlyTheDataBindings) {
    Listener* l = MakeListener("l");
    Listener* m = MakeListener("m");
    const MethodInfo hit = HitMethod();
    IntEvent e;
    e.AddListener(m, &Listener::OnA);
    e.persistentCalls().push_back({l, &hit, Value{}, "l.Hit"});
    // Copy construction takes over the binding to l but not the run-time listener on m, so
    // invoking the copy gives "l.Hit2" and no "m.A2".
    IntEvent copy = e;
    IntEvent assigned;
    assigned.AddListener(m, &Listener::OnB);
    // Assignment brings in the binding from e, while OnB, added to the target beforehand, stays
    // and OnA is not taken over. Invoking with 3 therefore gives "l.Hit3", then "m.B3".
    assigned = e;
    EXPECT_EQ(copy.ListenerCount(), 0u);
    EXPECT_EQ(copy.persistentCalls().size(), 1u);
    copy.Invoke(2);
    assigned.Invoke(3);  // assignment keeps its own run-time listeners
    EXPECT_EQ(Lines(), (Strings{"l.Hit2", "l.Hit3", "m.B3"}));
}

TEST_F(EventTest, DataBindingToADestroyedTargetIsSkipped) {
    Listener* l = MakeListener("l");
    const MethodInfo hit = HitMethod();
    Event<> e;
    // The event has no argument to pass on, so the int that Hit needs is bound here. With a living
    // target the invoke would write "l.Hit4".
    e.persistentCalls().push_back({l, &hit, Value{4}, "l.Hit"});
    Destroy(&l->entity());
    world.Step();
    e.Invoke();
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace rs::coretest
