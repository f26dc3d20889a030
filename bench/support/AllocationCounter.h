#pragma once
// Counts heap allocations made through the global operator new, so benchmarks can report allocations per
// operation. Benchmark programs link the game program's counting operator new (app/HeapCounter).
#include <cstdint>

namespace bench {

/// Number of calls to the global operator new since the program started.
std::uint64_t AllocationCount();
/// While armed, the first `stacks` allocations print their call stacks to standard error (hunting an
/// allocation in a loop that should have none). Disarmed by default.
void TraceAllocations(int stacks);

}  // namespace bench
