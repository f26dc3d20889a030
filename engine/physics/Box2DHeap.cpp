#include "engine/physics/Box2DHeap.h"

#include <box2d/box2d.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>

// The library's own versions of these hooks call malloc and free; the program's definitions take their place.
void* b2Alloc_Default(int32 size) { return rs::Box2DHeap::Allocate(static_cast<std::size_t>(size > 0 ? size : 0)); }

void b2Free_Default(void* mem) { rs::Box2DHeap::Free(mem); }

namespace rs {
namespace {
/// Before every block: how many bytes it can hold.
struct alignas(std::max_align_t) Header {
    std::size_t capacity;
};

struct Kept {
    std::mutex mutex;
    std::array<Header*, Box2DHeap::kKeptBlocks> blocks{};
    std::size_t count = 0;
    ~Kept() {
        for (std::size_t i = 0; i < count; ++i) std::free(blocks[i]);
    }
};

Kept& KeptBlocks() {
    static Kept kept;
    return kept;
}

std::atomic<std::uint64_t> g_heapAllocations{0};
}  // namespace

void* Box2DHeap::Allocate(std::size_t size) {
    Kept& kept = KeptBlocks();
    {
        const std::lock_guard lock(kept.mutex);
        // The smallest kept block that fits, if it is no more than twice the size asked: a big block is left
        // for the big request that will come again.
        std::size_t best = kept.count;
        for (std::size_t i = 0; i < kept.count; ++i) {
            const std::size_t capacity = kept.blocks[i]->capacity;
            if (capacity < size || capacity / 2 > size) continue;
            if (best == kept.count || capacity < kept.blocks[best]->capacity) best = i;
        }
        if (best != kept.count) {
            Header* h = kept.blocks[best];
            kept.blocks[best] = kept.blocks[--kept.count];
            return h + 1;
        }
    }
    const std::size_t capacity = std::bit_ceil(size < 64 ? std::size_t{64} : size);
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
    if (!h) throw std::bad_alloc();
    h->capacity = capacity;
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return h + 1;
}

void Box2DHeap::Free(void* block) {
    if (!block) return;
    Header* h = static_cast<Header*>(block) - 1;
    Kept& kept = KeptBlocks();
    const std::lock_guard lock(kept.mutex);
    if (kept.count < kept.blocks.size()) {
        kept.blocks[kept.count++] = h;
        return;
    }
    // Full: the smallest of the kept blocks and this one goes back to the heap.
    std::size_t smallest = 0;
    for (std::size_t i = 1; i < kept.count; ++i) {
        if (kept.blocks[i]->capacity < kept.blocks[smallest]->capacity) smallest = i;
    }
    if (kept.blocks[smallest]->capacity < h->capacity) std::swap(kept.blocks[smallest], h);
    std::free(h);
}

std::uint64_t Box2DHeap::heapAllocations() { return g_heapAllocations.load(std::memory_order_relaxed); }

}  // namespace rs
