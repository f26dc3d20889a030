#pragma once
// Counts heap allocations made through the global operator new, so benchmarks can report allocations per
// operation. Linked only into benchmark programs, which replace the global operator new with a counting one.
#include <cstdint>

namespace bench {

/// Number of calls to the global operator new since the program started.
std::uint64_t AllocationCount();

}  // namespace bench
