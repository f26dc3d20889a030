// The physics library's heap: the blocks a crowded step frees are kept by size class for the next step.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/Box2DHeap.h"

namespace rs {
namespace {

TEST(Box2DHeap, AWorldTornDownKeepsNoBufferOfAnotherFromItsClass) {
    // A crowded step's buffer, kept after the step.
    void* buffer = Box2DHeap::Allocate(4000);
    Box2DHeap::Free(buffer);
    // Another world is torn down beside it (the title's when the battle loads, the bare yardstick's in the
    // battle benchmark): its block allocator hands back its 16 KB chunks all at once.
    std::vector<void*> chunks;
    for (int i = 0; i < 200; ++i) chunks.push_back(Box2DHeap::Allocate(16384));
    for (void* chunk : chunks) Box2DHeap::Free(chunk);
    const std::uint64_t before = Box2DHeap::heapAllocations();
    void* again = Box2DHeap::Allocate(4000);
    EXPECT_EQ(Box2DHeap::heapAllocations(), before) << "the next step's buffer still comes from a kept block";
    Box2DHeap::Free(again);
}

TEST(Box2DHeap, BlocksAreKeptBySizeClassAndServeEverySizeOfTheirClass) {
    // Within a class (here 4097..8192 bytes) any request takes a kept block, the last one kept first.
    void* a = Box2DHeap::Allocate(5000);
    Box2DHeap::Free(a);
    const std::uint64_t before = Box2DHeap::heapAllocations();
    void* b = Box2DHeap::Allocate(8192);
    EXPECT_EQ(b, a);
    EXPECT_EQ(Box2DHeap::heapAllocations(), before);
    Box2DHeap::Free(b);
    // More freed at once than a class keeps: the rest go back to the heap, and the class serves what it kept.
    void* many[Box2DHeap::kKeptPerClass + 4];
    for (void*& p : many) p = Box2DHeap::Allocate(6000);
    for (void* p : many) Box2DHeap::Free(p);
    const std::uint64_t kept = Box2DHeap::heapAllocations();
    for (std::size_t i = 0; i < Box2DHeap::kKeptPerClass; ++i) many[i] = Box2DHeap::Allocate(6000);
    EXPECT_EQ(Box2DHeap::heapAllocations(), kept);
    for (std::size_t i = 0; i < Box2DHeap::kKeptPerClass; ++i) Box2DHeap::Free(many[i]);
}

}  // namespace
}  // namespace rs
