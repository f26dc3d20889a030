// State machines: the order of Exit and Enter, reuse of states, and changes asked for during a transition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/testing/TestWorld.h"
#include "game/core/NotificationExtensions.h"
#include "game/core/State.h"
#include "game/core/StateMachine.h"

namespace {

// Collects what its states report, in call order. The states find it with GetComponent, so machine
// and states must sit on the same entity.
struct Machine : StateMachine {
    std::vector<std::string> journal;
    // Joins the entries with single spaces and empties the journal, so each call tells only what
    // happened since the last one. Tests also call it just to discard earlier entries.
    std::string Journal() {
        std::string all;
        for (const auto& j : journal) all += (all.empty() ? "" : " ") + j;
        journal.clear();
        return all;
    }
};

/// Writes every call to its machine's journal, marking an Enter that runs while it is already current.
template <const char* Name>
struct Recorded : State {
    Machine& machine() const { return *GetComponent<Machine>(); }
    void Enter() override {
        // The mark is added when the machine does not report this state as current. The tests
        // expect a plain "EnterIdle", so the machine has to set its current state before it calls
        // Enter.
        machine().journal.push_back(std::string("Enter") + Name + (machine().CurrentState() == this ? "" : "(!)"));
        // The base call leads to AddListeners, and the one in Exit to RemoveListeners. Writing the
        // entry first is what gives the order "EnterIdle AddIdle".
        State::Enter();
    }
    void Exit() override {
        machine().journal.push_back(std::string("Exit") + Name);
        State::Exit();
    }
    void AddListeners() override { machine().journal.push_back(std::string("Add") + Name); }
    void RemoveListeners() override { machine().journal.push_back(std::string("Remove") + Name); }
};
// The names are arrays with static storage because a string literal cannot be passed directly as a
// template argument.
constexpr char kIdle[] = "Idle";
constexpr char kRun[] = "Run";
struct IdleState : Recorded<kIdle> {};
struct RunState : Recorded<kRun> {};

/// Tries to move on from inside its own Enter.
struct HastyState : State {
    void Enter() override { GetComponent<Machine>()->ChangeState<IdleState>(); }
};
/// Tries to redirect the machine from inside its own Exit.
struct StubbornState : State {
    void Exit() override { GetComponent<Machine>()->ChangeState<IdleState>(); }
};

class StateMachineTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    // Members are initialised in the order they are declared, so the world must stay above the
    // entity and the entity above the machine.
    rs::Entity* entity = world.Create("Controller");
    Machine* machine = entity->AddComponent<Machine>();
};

TEST_F(StateMachineTest, AChangeExitsTheOldStateThenEntersTheNewOne) {
    machine->ChangeState<IdleState>();
    EXPECT_EQ(machine->Journal(), "EnterIdle AddIdle");
    machine->ChangeState<RunState>();
    EXPECT_EQ(machine->Journal(), "ExitIdle RemoveIdle EnterRun AddRun");
    EXPECT_EQ(machine->CurrentState(), entity->GetComponent<RunState>());
    // Setting null exits the current state and enters nothing, which leaves the machine without a
    // state.
    machine->SetCurrentState(nullptr);
    EXPECT_EQ(machine->Journal(), "ExitRun RemoveRun");
    EXPECT_EQ(machine->CurrentState(), nullptr);
}

TEST_F(StateMachineTest, StatesAreAddedOnFirstUseAndReused) {
    EXPECT_EQ(entity->GetComponent<IdleState>(), nullptr);
    // Asking for a state adds its component but does not enter it; the later changes must find
    // this same object.
    IdleState* idle = machine->GetState<IdleState>();
    EXPECT_EQ(entity->GetComponent<IdleState>(), idle);
    machine->ChangeState<IdleState>();
    machine->ChangeState<RunState>();
    machine->ChangeState<IdleState>();
    EXPECT_EQ(machine->CurrentState(), idle);
    // The machine and one component for each of the two states: entering IdleState a second time
    // added nothing.
    EXPECT_EQ(entity->components().size(), 3u);
}

TEST_F(StateMachineTest, AChangeToTheCurrentStateDoesNothing) {
    machine->ChangeState<IdleState>();
    machine->Journal();
    machine->ChangeState<IdleState>();
    EXPECT_EQ(machine->Journal(), "");
}

TEST_F(StateMachineTest, AChangeAskedForDuringATransitionIsDropped) {
    machine->ChangeState<HastyState>();
    EXPECT_EQ(machine->CurrentState(), entity->GetComponent<HastyState>()) << "stays in the state being entered";
    // HastyState itself writes nothing, so any entry here would mean that IdleState had been
    // entered after all.
    EXPECT_EQ(machine->Journal(), "");

    machine->ChangeState<StubbornState>();
    // Leaving StubbornState asks for IdleState while the change to RunState is under way. The
    // outer change must still finish, with no trace of IdleState in the journal.
    machine->ChangeState<RunState>();
    EXPECT_EQ(machine->CurrentState(), entity->GetComponent<RunState>()) << "a change from Exit is dropped too";
    EXPECT_EQ(machine->Journal(), "EnterRun AddRun");

    // Guards against a machine that stays locked after dropping a request: this ordinary change
    // would then be dropped too.
    machine->ChangeState<IdleState>();
    EXPECT_EQ(machine->CurrentState(), entity->GetComponent<IdleState>()) << "later changes go through";
}

TEST_F(StateMachineTest, ADestroyedCurrentStateReadsAsNone) {
    machine->ChangeState<IdleState>();
    rs::Destroy(machine->GetState<IdleState>());
    world.Step();
    EXPECT_EQ(machine->CurrentState(), nullptr);
    // Discards what entering and destroying IdleState wrote, so that the next reading covers the
    // change to RunState alone.
    machine->Journal();
    machine->ChangeState<RunState>();
    EXPECT_EQ(machine->Journal(), "EnterRun AddRun") << "nothing is exited";
}

/// Observes a notification while it is current, as the battle states do.
struct ListeningState : State {
    static inline const std::string Event = "Test.ListeningStateEvent";
    int heard = 0;
    void OnEvent(const NotificationArg&, const NotificationArg&) { ++heard; }
    // Every call binds a new handler to the same object and method. Removal has to recognise it as
    // equal to the one that was added, or the observer count would not fall to 0.
    NotificationHandler Handler() { return NotificationHandler::Bind(this, &ListeningState::OnEvent); }
    void AddListeners() override { AddObserver(this, Handler(), Event); }
    void RemoveListeners() override { RemoveObserver(this, Handler(), Event); }
};

TEST_F(StateMachineTest, AStateListensWhileCurrentAndStopsWhenExitedOrDestroyed) {
    auto& center = NotificationCenter::instance();
    ListeningState* listening = machine->GetState<ListeningState>();
    machine->ChangeState<ListeningState>();
    PostNotification(nullptr, ListeningState::Event);
    EXPECT_EQ(listening->heard, 1);

    machine->ChangeState<IdleState>();
    EXPECT_EQ(center.ObserverCount(ListeningState::Event), 0u);

    machine->ChangeState<ListeningState>();
    EXPECT_EQ(center.ObserverCount(ListeningState::Event), 1u);
    // The state is still current and nothing has exited it, so its observer can only be removed by
    // the destruction itself.
    rs::Destroy(entity);
    world.Step();
    EXPECT_EQ(center.ObserverCount(ListeningState::Event), 0u) << "removed on destruction";
    center.Clean();
}

}  // namespace
