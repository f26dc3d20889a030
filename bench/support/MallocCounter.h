#pragma once
// Counts every call to malloc, calloc and realloc in the program, including those made inside shared libraries
// such as Box2D (which allocate with malloc, not operator new). Include this header in exactly one source file
// of a benchmark program. Our operator new (AllocationCounter) also goes through malloc, so the allocations made
// outside C++ new are MallocCount() - AllocationCount().
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace bench {
inline std::uint64_t g_mallocs = 0;
/// Calls to malloc, calloc and realloc since the program started.
inline std::uint64_t MallocCount() { return __atomic_load_n(&g_mallocs, __ATOMIC_RELAXED); }
}  // namespace bench

extern "C" {
void* malloc(std::size_t size) {
    __atomic_fetch_add(&bench::g_mallocs, 1, __ATOMIC_RELAXED);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    __atomic_fetch_add(&bench::g_mallocs, 1, __ATOMIC_RELAXED);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    __atomic_fetch_add(&bench::g_mallocs, 1, __ATOMIC_RELAXED);
    return __libc_realloc(p, size);
}
}
