#pragma once
// Counts heap allocations made through the global operator new, so benchmarks can report allocations per
// operation. Linked only into benchmark programs, which replace the global operator new with a counting one.
#include <cstdint>

namespace bench {

/// Number of calls to the global operator new since the program started.
std::uint64_t AllocationCount();
/// While armed, the first `stacks` allocations print their call stacks to standard error (hunting an
/// allocation in a loop that should have none). Disarmed by default.
void TraceAllocations(int stacks);

}  // namespace bench
