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
// The members read as `_state.isShooting`. A copy of a RuntimeState is a freshly made State; assigning one
// keeps the target's own (so a component's assignment never carries run-time state either).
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
