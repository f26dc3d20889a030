#pragma once
// Physics internals: the heap memory of the physics library. Box2D takes its memory through two hooks, defined
// with this class; it counts what it takes from the heap, and keeps freed blocks to hand out again.
//
// A world of a few thousand bodies outgrows the library's 100 KB stack
// allocator: every step then asks the heap for its island buffers, of nearly the same sizes, and frees them
// before the step ends. Kept blocks serve those requests, so a warm world steps without touching the heap.
// Blocks are kept by size class (powers of two), each class with room of its own: a world torn down hands back
// hundreds of 16 KB chunks at once, and they must not push out the smaller buffers another world's step needs.
#include <cstddef>
#include <cstdint>

namespace rs {

class Box2DHeap {
public:
    /// A block of at least `size` bytes: a kept one of its size class, or a new one from the heap (rounded up
    /// to a power of two, so that a buffer growing a little still fits its old block).
    static void* Allocate(std::size_t size);
    /// Keeps the block for a later request of its size class, or gives it back to the heap when the class
    /// already keeps kKeptPerClass.
    static void Free(void* block);
    /// Blocks taken from the heap since the program started.
    static std::uint64_t heapAllocations();
    /// Called with the size of each block taken from the heap, after it is counted (hunting an allocation: a
    /// program may print its call stack there); none by default, nullptr removes it.
    using HeapHook = void (*)(std::size_t size);
    static void SetHeapHook(HeapHook hook);

    /// Blocks kept at most in each size class: more than a step holds at once in one class.
    static constexpr std::size_t kKeptPerClass = 16;
};

}  // namespace rs
