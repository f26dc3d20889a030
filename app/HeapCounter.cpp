/*
 * Replaces the program's global operator new and delete, so that each call of new adds one to a
 * shared counter before malloc or aligned_alloc serves it. While a number of stacks is armed, the
 * same path also prints call stacks to standard error, and a hook does this for Box2D's
 * allocations without counting them here. The forms of new end in CountedAlloc and those of delete
 * in free, so the two sides must change together.
 */
#include "app/HeapCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string_view>

#include "engine/physics/Box2DHeap.h"

namespace {
std::atomic<std::uint64_t> g_ours{0};

std::atomic<int> g_traceLeft{0};
// Per thread, so that an allocation made inside Trace returns at once instead of recursing, while
// other threads can still be traced.
thread_local bool t_tracing = false;

void Trace(std::string_view title = "--- allocation ---\n") {
    if (g_traceLeft.load(std::memory_order_relaxed) <= 0 || t_tracing) return;
    t_tracing = true;  // backtrace itself may allocate
    g_traceLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    const int n = backtrace(frames, 24);
    (void)!write(2, title.data(), title.size());
    backtrace_symbols_fd(frames, n, 2);
    t_tracing = false;
}

void TraceBox2D(std::size_t size) {
    // The size in the title without allocating: digits written backwards into a fixed buffer.
    char title[64] = "--- allocation (Box2D, ";
    // Room enough: a 64-bit size has at most 20 digits, and 23 characters of opening, 20 digits
    // and 12 of ending make 55 of the title's 64.
    char digits[24];
    int n = 0;
    // The body runs before the test, so a size of 0 still gives one digit; 120 is stored as 0, 2,
    // 1 and copied out backwards.
    do {
        digits[n++] = static_cast<char>('0' + size % 10);
        size /= 10;
    } while (size > 0 && n < 24);
    std::size_t at = std::char_traits<char>::length(title);
    while (n > 0) title[at++] = digits[--n];
    for (const char c : std::string_view(" bytes) ---\n")) title[at++] = c;
    Trace(std::string_view(title, at));
}

void* CountedAlloc(std::size_t size, std::size_t align) {
    g_ours.fetch_add(1, std::memory_order_relaxed);
    Trace();
    // malloc(0) may return null, which would be taken for a failure below.
    if (size == 0) size = 1;
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 * 64
    // = 128.
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace app::HeapCounter {
std::uint64_t OurAllocations() { return g_ours.load(std::memory_order_relaxed); }
void TraceAllocations(int stacks) {
    g_traceLeft.store(stacks, std::memory_order_relaxed);
    rs::Box2DHeap::SetHeapHook(stacks > 0 ? &TraceBox2D : nullptr);
}
}  // namespace app::HeapCounter

void* operator new(std::size_t size) { return CountedAlloc(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return CountedAlloc(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
