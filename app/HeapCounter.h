#pragma once
// Counts our heap allocations (every call of the global operator new: the game, the engine and the standard
// library), so that a real run can say whether a frame allocated. The counting operator new lives in
// HeapCounter.cpp, which only the game program and the benchmarks link; elsewhere (the tests, which keep their
// sanitizers' own operator new) counting() is false and the counts read 0. Counting costs one relaxed atomic add
// per allocation. The physics library's allocations are counted apart (Physics2D::heapAllocations).
#include <cstdint>

namespace app::HeapCounter {

/// Calls of the global operator new since the program started.
[[gnu::weak]] std::uint64_t OurAllocations();
/// While armed, the next `stacks` allocations (ours and the physics library's, told apart by their titles) print
/// their call stacks to standard error (hunting an allocation in a loop that should have none). Disarmed by
/// default.
[[gnu::weak]] void TraceAllocations(int stacks);

/// Whether this program counts (links HeapCounter.cpp).
inline bool counting() { return &OurAllocations != nullptr; }
/// OurAllocations(), or 0 when the program does not count.
inline std::uint64_t Ours() { return counting() ? OurAllocations() : 0; }

}  // namespace app::HeapCounter
