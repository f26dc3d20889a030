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

/// Capacities from 64 bytes (class 0) up to 2^31, the most the library's 32-bit sizes ask for.
constexpr std::size_t kSmallest = 64;
constexpr std::size_t kClasses = 26;

std::size_t CapacityFor(std::size_t size) { return std::bit_ceil(size < kSmallest ? kSmallest : size); }

/// The class of a power-of-two capacity, or kClasses when it is too large to keep.
std::size_t ClassOf(std::size_t capacity) {
    const auto c = static_cast<std::size_t>(std::bit_width(capacity) - std::bit_width(kSmallest));
    return c < kClasses ? c : kClasses;
}

struct Kept {
    std::mutex mutex;
    std::array<std::array<Header*, Box2DHeap::kKeptPerClass>, kClasses> blocks{};
    std::array<std::size_t, kClasses> count{};
    ~Kept() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            for (std::size_t i = 0; i < count[c]; ++i) std::free(blocks[c][i]);
        }
    }
};

Kept& KeptBlocks() {
    static Kept kept;
    return kept;
}

std::atomic<std::uint64_t> g_heapAllocations{0};
std::atomic<Box2DHeap::HeapHook> g_hook{nullptr};
}  // namespace

void* Box2DHeap::Allocate(std::size_t size) {
    const std::size_t capacity = CapacityFor(size);
    if (const std::size_t c = ClassOf(capacity); c < kClasses) {
        Kept& kept = KeptBlocks();
        const std::lock_guard lock(kept.mutex);
        if (kept.count[c] > 0) return kept.blocks[c][--kept.count[c]] + 1;
    }
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
    if (!h) throw std::bad_alloc();
    h->capacity = capacity;
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (HeapHook hook = g_hook.load(std::memory_order_relaxed)) hook(size);
    return h + 1;
}

void Box2DHeap::Free(void* block) {
    if (!block) return;
    Header* h = static_cast<Header*>(block) - 1;
    if (const std::size_t c = ClassOf(h->capacity); c < kClasses) {
        Kept& kept = KeptBlocks();
        const std::lock_guard lock(kept.mutex);
        if (kept.count[c] < kKeptPerClass) {
            kept.blocks[c][kept.count[c]++] = h;
            return;
        }
    }
    std::free(h);
}

std::uint64_t Box2DHeap::heapAllocations() { return g_heapAllocations.load(std::memory_order_relaxed); }

void Box2DHeap::SetHeapHook(HeapHook hook) { g_hook.store(hook, std::memory_order_relaxed); }

}  // namespace rs
