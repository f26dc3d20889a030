#pragma once
// What a component keeps only while it runs: registrations in a system's list, timers, caches, handles of its
// routines, pointers found on Start. Copying a component (a template instantiated, a pool filled) copies its
// registered fields and none of this, so the component's own copy constructor can stay the default one and
// its field list is written once, in the header:
//
//   class Gun : public rs::Component {
//   public:
//       float fireRate = 2;             // registered: a copy keeps it
//   private:
//       struct State {
//           bool isShooting = false;    // run-time: a copy starts from these initial values
//           float cooldown = 0;
//       };
//       rs::RuntimeState<State> _state;
//   };
//
// The members read as `_state.isShooting`. Or, keeping the members' own names (and public ones public), the
// struct stands before the class and the component derives from its RuntimeState:
//
//   struct GunRunTime {
//       IAimCursor* SC = nullptr;       // public run-time member
//   protected:
//       bool _isShooting = false;
//   };
//   class Gun : public rs::Component, public rs::RuntimeState<GunRunTime> { ... };
//
// A registered field cannot live there by mistake: its member pointer would name the struct, not the component,
// and the registration does not compile. A copy of a RuntimeState is a freshly made struct; assigning one keeps
// the target's own (so a component's assignment never carries run-time state either). A run-time member of a
// class type may also be wrapped on its own (`rs::RuntimeState<std::vector<Target>> _targets;`).
#include <type_traits>

namespace rs {

template <class T>
class RuntimeState : public T {
    static_assert(std::is_class_v<T>, "RuntimeState holds a struct of run-time members");

public:
    RuntimeState() = default;
    RuntimeState(const RuntimeState&) : T() {}
    RuntimeState& operator=(const RuntimeState&) { return *this; }
};

}  // namespace rs
