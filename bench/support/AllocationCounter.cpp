#include "support/AllocationCounter.h"

#include "app/HeapCounter.h"

// The counting operator new is the game program's own (app/HeapCounter.cpp, linked into every benchmark).
namespace bench {
std::uint64_t AllocationCount() { return app::HeapCounter::Ours(); }
void TraceAllocations(int stacks) {
    if (app::HeapCounter::counting()) app::HeapCounter::TraceAllocations(stacks);
}
}  // namespace bench
