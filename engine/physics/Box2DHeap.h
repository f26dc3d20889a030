#pragma once
// Physics internals: the heap memory of the physics library. Box2D takes its memory through two hooks, defined
// with this class; it counts what it takes from the heap, and keeps a few freed blocks to hand out again.
//
// A world of a few thousand bodies outgrows the library's 100 KB stack
// allocator: every step then asks the heap for its island buffers, of nearly the same sizes, and frees them
// before the step ends. Kept blocks serve those requests, so a warm world steps without touching the heap.
#include <cstddef>
#include <cstdint>

namespace rs {

class Box2DHeap {
public:
    /// A block of at least `size` bytes: a kept one that fits, or a new one from the heap (rounded up to a
    /// power of two, so that a buffer growing a little still fits its old block).
    static void* Allocate(std::size_t size);
    /// Keeps the block for a later request, or gives it (or a smaller kept one) back to the heap.
    static void Free(void* block);
    /// Blocks taken from the heap since the program started.
    static std::uint64_t heapAllocations();

    /// Blocks kept at most.
    static constexpr std::size_t kKeptBlocks = 32;
};

}  // namespace rs
